// Thin RAII over the SQLite C API: one connection with a cache of prepared statements, statements that only
// take bound parameters, and IMMEDIATE write transactions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ScopedTransaction.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ht::lab {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }
    bool IsConstraint() const;  // a UNIQUE or other constraint was violated

private:
    int code_;
};

// A prepared statement borrowed from the connection's cache; reset and unbound when it goes out of scope.
class SqliteQuery {
public:
    SqliteQuery(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteQuery& Bind(int index, int64_t value);
    SqliteQuery& Bind(int index, std::string_view value);

    bool Step();     // true while a row is available
    void Run();      // steps once, for statements without rows
    int64_t Int(int column) const;
    std::string Text(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_;
};

class SqliteConnection {
public:
    SqliteConnection(const std::string& path, int busyTimeoutMs);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // `sql` must be a string constant: its address keys the statement cache.
    SqliteQuery Query(const char* sql);
    void Execute(const char* sql);  // one or more statements, no parameters
    int64_t LastInsertId() const;
    int Changes() const;

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// BEGIN IMMEDIATE on construction: takes the write lock at once, so two writers never deadlock upgrading a
// read lock. Rolls back unless Commit() was called.
class WriteTransaction : public ScopedTransaction<SqliteConnection, SqliteError> {
public:
    explicit WriteTransaction(SqliteConnection& connection) : ScopedTransaction(connection, "BEGIN IMMEDIATE") {}
};

}  // namespace ht::lab
