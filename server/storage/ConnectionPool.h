// A small pool of database connections shared by the request threads: a request borrows one (opening a new
// one while fewer than the maximum are open, else waiting for one to come back) and the lease hands it
// back, unless the connection broke, in which case it is closed and a later request opens a fresh one.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ht::lab {

template <typename Connection>
class ConnectionPool {
public:
    using Open = std::function<std::unique_ptr<Connection>()>;
    using Usable = std::function<bool(const Connection&)>;

    ConnectionPool(
        unsigned maxConnections, Open open, Usable usable = [](const Connection&) { return true; })
        : max_(maxConnections == 0 ? 1 : maxConnections), open_(std::move(open)), usable_(std::move(usable)) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(&pool), connection_(std::move(connection)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (connection_) pool_->Return(std::move(connection_));
        }
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    // A connection opened before the pool is used (to migrate the schema), counted as one of the pool's.
    void Adopt(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        ++count_;
        idle_.push_back(std::move(connection));
    }

    Lease Borrow() {
        std::unique_lock lock(mutex_);
        if (idle_.empty() && count_ < max_) {
            ++count_;
            lock.unlock();
            try {
                return Lease(*this, open_());
            } catch (...) {
                std::lock_guard relock(mutex_);
                --count_;
                free_.notify_one();
                throw;
            }
        }
        free_.wait(lock, [&] { return !idle_.empty() || count_ < max_; });
        if (idle_.empty()) {
            lock.unlock();
            return Borrow();  // a broken connection was closed: open a fresh one in its place
        }
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }

private:
    void Return(std::unique_ptr<Connection> connection) {
        bool keep = usable_(*connection);
        if (!keep) connection.reset();
        std::lock_guard lock(mutex_);
        if (keep) {
            idle_.push_back(std::move(connection));
        } else {
            --count_;
        }
        free_.notify_one();
    }

    unsigned max_;
    Open open_;
    Usable usable_;
    std::mutex mutex_;
    std::condition_variable free_;
    std::vector<std::unique_ptr<Connection>> idle_;
    unsigned count_ = 0;
};

}  // namespace ht::lab
