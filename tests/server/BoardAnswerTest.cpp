// The board answer written as text holds the same bytes as the JSON library's document of it, for
// names that need escaping, that are not UTF-8, and for each view's shape.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/BoardAnswer.h"

namespace {

using namespace Tonvale::Leaderboard::Server;

nlohmann::json RowJson(const BoardRow& row) {
    return {{"rank", row.rank}, {"score", row.score}, {"detail", {{"name", row.name}}}};
}

std::string AsDocument(const BoardView& board) {
    nlohmann::json body = {{"user", RowJson(board.user)}, {"total", board.total}};
    if (board.hasList) {
        nlohmann::json list = nlohmann::json::array();
        for (const BoardRow& row : board.list) list.push_back(RowJson(row));
        body["listuser"] = std::move(list);
    }
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(BoardAnswer, WritesWhatTheJsonDocumentWould) {
    const std::vector<std::string> names = {
        "Ann",
        "quote \" and \\ backslash",
        std::string("controls \b\f\n\r\t \x01 \x1f \x7f \0 end", 26),
        "Nguy\xE1\xBB\x85n \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xB5",  // Vietnamese, CJK, an emoji
        "",
        "broken \xC3",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        "beyond \xF4\x90\x80\x80",
        "stray \x80 byte",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        BoardView top;
        top.user = {12, name, 500};
        top.total = 1000000;
        top.hasList = true;
        top.list = {{1, name, 999999}, {2, "b", 999998}, {2, "c", 999998}};
        BoardView user;
        user.user = {3, name, 0};
        user.total = 3;
        BoardView empty = top;
        empty.list.clear();
        for (const BoardView* board : {&top, &user, &empty}) {
            std::string written;
            AppendBoardAnswer(*board, written);
            EXPECT_EQ(written, AsDocument(*board));
        }
    }
}

}  // namespace
