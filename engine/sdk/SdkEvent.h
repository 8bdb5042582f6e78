#pragma once
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::sdk {

// An event of an outside SDK. It may be raised from another thread, so subscribing and raising
// are locked; handlers run outside the lock and may unsubscribe themselves.
template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        std::lock_guard lock(_mutex);
        int id = _nextId++;
        if (handler) _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }
    void Invoke(Args... args) const {
        std::vector<std::pair<int, Handler>> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _handlers;
        }
        for (auto& [id, handler] : snapshot) handler(args...);
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<int, Handler>> _handlers;
    int _nextId = 1;
};

}  // namespace engine::sdk
