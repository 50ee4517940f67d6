/*
 * Builds the answer by appending to the caller's string, from the board to its rows to their
 * names. Nothing clears that string, so text already in it stays in front. Keys are written as
 * literals, so their sorted order is kept by hand.
 */
#include "server/BoardAnswer.h"

#include <nlohmann/json.hpp>

#include "platform/text/Utf8.h"

namespace Tonvale::Leaderboard::Server {

namespace {

void AppendText(std::string_view text, std::string& out) {
    if (!Engine::IsValidUtf8(text)) {
        // Rare (a name stored by hand): the library's replacement characters, as before.
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The library's dump has already written the quotes, so adding more would break the JSON.
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Going byte by byte is enough: in valid UTF-8 the bytes of a multi-byte letter are all 0x80
    // or above and never match an escape case.
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendRow(const BoardRow& row, std::string& out) {
    out += "{\"detail\":{\"name\":";
    AppendText(row.name, out);
    out += "},\"rank\":";
    out += std::to_string(row.rank);
    out += ",\"score\":";
    out += std::to_string(row.score);
    out += '}';
}

}  // namespace

void AppendBoardAnswer(const BoardView& board, std::string& out) {
    out += '{';
    // An empty list still gives "listuser":[], while no list drops the key. The comma after it is
    // valid because "total" always follows.
    if (board.hasList) {
        out += "\"listuser\":[";
        for (size_t i = 0; i < board.list.size(); ++i) {
            if (i > 0) out += ',';
            AppendRow(board.list[i], out);
        }
        out += "],";
    }
    out += "\"total\":";
    out += std::to_string(board.total);
    out += ",\"user\":";
    AppendRow(board.user, out);
    out += '}';
}

}  // namespace Tonvale::Leaderboard::Server
