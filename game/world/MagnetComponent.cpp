#include "game/world/MagnetComponent.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/P_Controller.h"

REGISTER_COMPONENT(MagnetComponent, [](auto& f) {
    f.Field("SpeedFly", &MagnetComponent::SpeedFly);
});

void MagnetComponent::Update() {
    if (!_isMagnet || !P_Controller::HasInstance()) return;
    engine::Transform* target = P_Controller::Instance()->TargetPoint.Get();
    if (!target) return;
    // MoveTowards lands exactly on the point when it is nearer than one step.
    transform()->SetPosition(engine::Vec::MoveTowards(transform()->Position(), target->Position(),
                                                      SpeedFly * engine::Time::DeltaTime()));
}
