// A small typed multicast event. Handlers are called in subscription order; a handler may unsubscribe itself or
// others while the event is being raised (removed handlers are skipped).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Add(Handler h) {
        handlers_.push_back({++lastToken_, std::move(h)});
        return lastToken_;
    }
    void Remove(Token t) {
        for (auto& e : handlers_)
            if (e.token == t) e.handler = nullptr;
    }
    bool empty() const {
        for (auto& e : handlers_)
            if (e.handler) return false;
        return true;
    }
    void Clear() { handlers_.clear(); }
    void Raise(Args... args) {
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].handler) {
                Handler h = handlers_[i].handler;  // copy: the handler may remove itself
                h(args...);
            }
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace engine
