#pragma once
// Notifications with any number of subscribers. Handlers are called in
// subscription order; a handler may subscribe or unsubscribe during a call
// without disturbing the call in progress.

#include <functional>
#include <utility>
#include <vector>

// A parameterless action that may be absent; it is invoked only when present.
using Callback = std::function<void()>;

inline void Invoke(const Callback& callback) {
    if (callback) callback();
}

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns a token for Unsubscribe.
    int Subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Unsubscribe(int token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.id == token; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        // Iterate over a snapshot: handlers may change the list.
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};
