#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"
#include "framework/MonoBase.h"

// The arrow swung over the WinSquares of the results popup; it takes the multiplier of the last
// square it entered.
class WinArrow : public MonoBase {
public:
    engine::Ref<engine::TweenAnimation> Tween;  // the swing, set up in the template

    int Value() const { return _value; }
    // Leaves the arrow where it is; Value keeps the last square's multiplier.
    void StopTween();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    int _value = 1;
    bool _isStopped = false;
};
