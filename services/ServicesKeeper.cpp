/*
 * The first keeper to wake claims the static reference and survives scene loads; while it lives,
 * any other keeper that wakes finds the reference taken and removes its own object.
 */
#include "services/ServicesKeeper.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(ServicesKeeper);

void ServicesKeeper::Awake() {
    MonoBase::Awake();
    if (ServicesKeeper* kept = _kept.Get(); kept && kept != this) {
        // The services are running already: this copy's components never wake.
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    _kept.Reset(this);
    engine::DontDestroyOnLoad(gameObject());
}

engine::GameObject* ServicesKeeper::Kept() {
    ServicesKeeper* kept = _kept.Get();
    return kept ? kept->gameObject() : nullptr;
}
