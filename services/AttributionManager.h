#pragma once
#include <string>

#include "engine/core/MonoBehaviour.h"

// Starts the attribution SDK with its ad-revenue module; the events are sent by AdsManager.
class AttributionManager : public engine::MonoBehaviour {
public:
    std::string Key;  // developer key; empty takes the one in the SDK settings
    std::string IOSAppID;

    void Start() override;
};
