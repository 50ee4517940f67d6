#pragma once
// The JSON answer to a board request, written straight into text: the same bytes as the JSON
// library's compact form of {"user": row, "total": n, "listuser": [rows]} (keys in its sorted
// order), without building a document for every answer.
#include <string>

#include "server/BoardStore.h"

namespace Tonvale::Leaderboard::Server {

// A row is {"detail": {"name": ...}, "rank": ..., "score": ...}; "listuser" only with a list.
void AppendBoardAnswer(const BoardView& board, std::string& out);

}  // namespace Tonvale::Leaderboard::Server
