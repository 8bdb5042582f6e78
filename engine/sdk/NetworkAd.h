#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/AdNetworkError.h"
#include "engine/sdk/NetworkAdEvents.h"

namespace engine::sdk {

enum class ScreenOrientation { Portrait,
                               Landscape };

// One loaded full-screen ad of the ad network; app-open ads and interstitials behave alike.
class NetworkAd : public std::enable_shared_from_this<NetworkAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<NetworkAd> ad, std::optional<AdNetworkError> error)>;

    NetworkAd(std::string kind, std::string adUnit, int id);

    NetworkAdEvents Events;

    bool CanShowAd() const;
    void Show();
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    std::string GetResponseInfo() const;
    const std::string& AdUnit() const { return _adUnit; }

    // Loads for `adUnit`; the completion gets the ad or an error (from another thread when the
    // settings ask for background callbacks).
    static void Load(const std::string& kind, const std::string& adUnit, LoadCallback completion);

private:
    std::string _kind;
    std::string _adUnit;
    int _id;
    bool _shown = false;
    bool _destroyed = false;
};

}  // namespace engine::sdk
