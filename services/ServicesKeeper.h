#pragma once
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Keeps the ads, analytics and attribution services of the first scene alive for the whole run,
// so an ad shown just before a scene load is still reported, the capping interval runs on, and
// the app-open ad still hears the return from the background. Goes first on the services object:
// a copy brought in by a later scene switches its object off before any other service on it wakes.
class ServicesKeeper : public MonoBase {
public:
    void Awake() override;

    // The services object kept across loads, or null before the first one woke.
    static engine::GameObject* Kept();

private:
    static inline engine::Ref<ServicesKeeper> _kept;
};
