#include "ui/popups/WinSquare.h"

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

REGISTER_COMPONENT(WinSquare, [](auto& f) { f.Field("Value", &WinSquare::Value); });

void WinSquare::Collide() {
    engine::Transform* t = transform();
    // A pulse cut short by the next one starts again from where it is.
    _pulse.Kill();
    engine::Ref<WinSquare> self(this);
    _pulse = engine::Tweens::Scale(t, PulseScale, PulseSeconds).OnComplete([self] {
        if (WinSquare* me = self.Get()) me->_pulse = engine::Tweens::Scale(me->transform(), 1.f, PulseSeconds);
    });
}
