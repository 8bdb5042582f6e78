#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween of its own transform set up in a scene or template, e.g. an arrow swung back and forth:
//   {"type": "TweenAnimation", "Type": "LocalMove", "EndValue": [300, 0, 0], "Duration": 1.2,
//    "Ease": "InOutSine", "Loops": -1, "Loop": "Yoyo"}
// Type: Move, LocalMove, Scale, Rotate, LocalRotate. Mode (rotations): Fast, FastBeyond360,
// WorldAxisAdd, LocalAxisAdd. Loop: Restart, Yoyo, Incremental. It starts on Start when AutoPlay
// is set, pauses while disabled and stops where it is when the component is destroyed.
class TweenAnimation final : public Component {
public:
    std::string Type = "LocalMove";
    Vector3 EndValue{0, 0, 0};
    float Duration = 1;
    float Delay = 0;
    std::string Ease = "OutQuad";
    int Loops = 1;
    std::string Loop = "Restart";
    std::string Mode = "Fast";
    bool Relative = false;
    bool UnscaledTime = false;
    bool AutoPlay = true;

    // (Re)starts the tween from where the transform is now; false (with an error) for settings it
    // cannot use.
    bool Play();
    void Kill(bool complete = false) { _tween.Kill(complete); }
    const engine::Tween& CurrentTween() const { return _tween; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Tween _tween;
};

}  // namespace engine
