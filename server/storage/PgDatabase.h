// Thin RAII over libpq: one connection with its prepared statements, parameters always bound (text, or
// binary for picture bytes), and the SQLSTATE of a failure kept so that callers can retry a lost race.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ScopedTransaction.h"

struct pg_conn;
struct pg_result;

namespace ht::lab {

// "postgresql://..." or "postgres://...": the addresses that choose the PostgreSQL store.
bool IsPostgresUrl(std::string_view text);
// The address with any password replaced by "***" (in the user part and in a "password=" parameter), for logs.
std::string RedactPassword(std::string_view url);

class PgError : public std::runtime_error {
public:
    PgError(std::string state, const std::string& message) : std::runtime_error(message), state_(std::move(state)) {}
    const std::string& State() const { return state_; }  // SQLSTATE, empty when the connection failed
    bool IsUniqueViolation() const { return state_ == "23505"; }
    bool IsRetryable() const;  // a serialization failure or a deadlock: the transaction may simply run again
    // Whether the failure came before the work could change anything (reads, and the BEGIN of a
    // transaction), so that it may run again on another connection.
    bool BeforeAnyChange() const { return !changing_; }
    void SetChanging() { changing_ = true; }

private:
    std::string state_;
    bool changing_ = false;
};

// One bound parameter: its text (or bytes, when binary) must outlive the call.
struct PgParam {
    PgParam(std::string_view text) : value(text) {}
    PgParam(const std::string& text) : value(text) {}
    PgParam(const char* text) : value(text) {}
    PgParam(int64_t number) : owned(std::to_string(number)), value(owned) {}
    PgParam(int number) : PgParam(static_cast<int64_t>(number)) {}
    static PgParam Bytes(std::string_view bytes) {
        PgParam param(bytes);
        param.binary = true;
        return param;
    }
    PgParam(const PgParam& other)
        : owned(other.owned),
          value(other.value.data() == other.owned.data() ? owned : other.value),
          binary(other.binary) {}
    PgParam& operator=(const PgParam&) = delete;

    std::string owned;
    std::string_view value;
    bool binary = false;
};

class PgResult {
public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int Rows() const;
    int Columns() const;
    int64_t Affected() const;  // rows an INSERT, UPDATE or DELETE touched
    int64_t Int(int row, int column) const;
    std::string Text(int row, int column) const;  // also the raw bytes of a binary result

private:
    pg_result* result_;
};

class PgConnection {
public:
    explicit PgConnection(const std::string& url);  // throws PgError, whose message never holds the password
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // `sql` must be a string constant: its address keys the prepared statements. A binary result gives
    // bytea columns as raw bytes.
    PgResult Query(const char* sql, const std::vector<PgParam>& params = {}, bool binaryResult = false);
    void Execute(const char* sql);  // one or more statements, no parameters
    bool Healthy() const;           // false once the server closed the connection

private:
    pg_conn* conn_ = nullptr;
    std::unordered_map<const char*, std::string> prepared_;
};

// BEGIN (or the given BEGIN ...) on construction, ROLLBACK unless Commit() was called.
class PgTransaction : public ScopedTransaction<PgConnection, PgError> {
public:
    explicit PgTransaction(PgConnection& connection, const char* begin = "BEGIN")
        : ScopedTransaction(connection, begin) {}
};

}  // namespace ht::lab
