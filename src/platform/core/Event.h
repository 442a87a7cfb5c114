// A list of subscribers raised in order. A subscriber may remove itself, or add another, while it is being
// raised: removed ones that have not run yet are skipped, added ones run from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ht {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Subscribe(Handler handler) {
        const Id id = ++lastId_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }

    void Unsubscribe(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

    void Raise(Args... args) {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->live) e->handler(args...);
    }

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Id lastId_ = 0;
};

}  // namespace ht
