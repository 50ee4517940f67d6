#pragma once
// Prepared statements, kept and reused, and a transaction that rolls back unless committed. Values
// are always bound, never pasted into the SQL text.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Tonvale::Leaderboard::Server {

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text);
    Statement& Bind(int index, std::int64_t value);
    // True while a row is there; Failed() tells an error from the end.
    bool Step();
    bool Run() {
        Step();
        return ok_;
    }
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool Failed() const { return !ok_; }
    // Ready to run again, with nothing bound.
    void Reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

// One prepared statement per SQL text (named constants: the text's address is the key). Use()
// hands it out ready and resets it when the handle goes, so no cursor outlives its use.
class StatementCache {
public:
    class Used {
    public:
        explicit Used(Statement& statement) : statement_(statement) {}
        ~Used() { statement_.Reset(); }
        Used(const Used&) = delete;
        Used& operator=(const Used&) = delete;
        Statement* operator->() const { return &statement_; }
        Statement& operator*() const { return statement_; }

    private:
        Statement& statement_;
    };

    explicit StatementCache(sqlite3* db) : db_(db) {}
    Used Use(const char* sql);

private:
    sqlite3* db_;
    std::unordered_map<const char*, std::unique_ptr<Statement>> statements_;
};

bool Exec(sqlite3* db, const char* sql);

class Transaction {
public:
    enum class Kind { Read, Write };
    // A write transaction takes the file's write lock at once; a read one sees one snapshot.
    explicit Transaction(sqlite3* db, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Begun() const { return begun_; }
    bool Commit();

private:
    sqlite3* db_;
    bool begun_ = false;
};

}  // namespace Tonvale::Leaderboard::Server
