#include "ui/popups/WinArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/Tags.h"
#include "ui/popups/WinSquare.h"

REGISTER_COMPONENT(WinArrow, [](auto& f) { f.Field("Tween", &WinArrow::Tween); });

void WinArrow::StopTween() {
    _isStopped = true;
    if (engine::TweenAnimation* tween = Tween.Get()) {
        // Killed first: the component itself goes only at the end of the frame.
        tween->Kill();
        engine::Destroy(tween);
    }
}

void WinArrow::OnTriggerEnter2D(engine::Collider2D* other) {
    // A stopped arrow has been paid on; its value must not change any more.
    if (_isStopped || !other) return;
    engine::GameObject* go = other->gameObject();
    if (go->Tag() != Tags::WinSquare) return;
    WinSquare* square = go->GetComponent<WinSquare>();
    if (!square) return;
    square->Collide();
    _value = square->Value;
}
