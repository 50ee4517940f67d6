/*
 * Wraps prepared SQLite statements so that an error sticks: once a prepare, bind or step fails,
 * ok_ stays false and later binds and steps do nothing until Reset, so callers can chain calls and
 * check once. StatementCache prepares a text on first use and lends it out through a handle that
 * resets it.
 */
#include "server/SqliteStatements.h"

#include <sqlite3.h>

namespace Tonvale::Leaderboard::Server {

Statement::Statement(sqlite3* db, const char* sql) {
    ok_ = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, const std::string& text) {
    ok_ = ok_ &&
          sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    ok_ = ok_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
    return *this;
}

bool Statement::Step() {
    if (!ok_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE is the normal end and keeps ok_ true; any other code here, such as SQLITE_BUSY,
    // makes Failed() true.
    ok_ = rc == SQLITE_DONE;
    return false;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps bound values, so without this a parameter left unbound next time would
    // carry the old one.
    sqlite3_clear_bindings(stmt_);
    ok_ = stmt_ != nullptr;
}

StatementCache::Used StatementCache::Use(const char* sql) {
    std::unique_ptr<Statement>& statement = statements_[sql];
    if (!statement) statement = std::make_unique<Statement>(db_, sql);
    return Used(*statement);
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

Transaction::Transaction(sqlite3* db, Kind kind) : db_(db) {
    begun_ = Exec(db_, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (begun_) Exec(db_, "ROLLBACK");
}

bool Transaction::Commit() {
    // A failed COMMIT leaves begun_ set, so the destructor still rolls back.
    if (!begun_ || !Exec(db_, "COMMIT")) return false;
    begun_ = false;
    return true;
}

}  // namespace Tonvale::Leaderboard::Server
