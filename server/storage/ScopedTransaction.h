// A transaction that rolls back unless committed, for either store's connection: `begin` on construction
// (the store's own BEGIN), ROLLBACK on destruction unless Commit() was called. A failed rollback is ignored:
// the database has rolled back by itself by then (SQLite after some errors, PostgreSQL on a lost connection).
#pragma once

namespace ht::lab {

template <typename Connection, typename Error>
class ScopedTransaction {
public:
    ScopedTransaction(Connection& connection, const char* begin) : connection_(connection) {
        connection_.Execute(begin);
    }
    ~ScopedTransaction() {
        if (done_) return;
        try {
            connection_.Execute("ROLLBACK");
        } catch (const Error&) {
        }
    }
    ScopedTransaction(const ScopedTransaction&) = delete;
    ScopedTransaction& operator=(const ScopedTransaction&) = delete;

    void Commit() {
        connection_.Execute("COMMIT");
        done_ = true;
    }

private:
    Connection& connection_;
    bool done_ = false;
};

}  // namespace ht::lab
