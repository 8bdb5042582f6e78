#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/sdk/SdkEvent.h"

// Handlers a component has added to SDK events, taken off together (on destroy, or before the
// set-up that added them runs again). Clear is the owner's to call: at exit the SDKs' events
// may be gone before the owner.
class SdkSubscriptions {
public:
    SdkSubscriptions() = default;
    SdkSubscriptions(const SdkSubscriptions&) = delete;
    SdkSubscriptions& operator=(const SdkSubscriptions&) = delete;

    template <typename... Args, typename Handler>
    void Add(engine::sdk::SdkEvent<Args...>& event, Handler handler) {
        int id = event.Add(std::move(handler));
        _removals.push_back([&event, id] { event.Remove(id); });
    }
    void Clear() {
        for (auto& remove : _removals) remove();
        _removals.clear();
    }
    size_t Count() const { return _removals.size(); }

private:
    std::vector<std::function<void()>> _removals;
};
