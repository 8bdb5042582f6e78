#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/SingletonGame.h"

namespace engine {
class Text;
}  // namespace engine

class ThirdPersonCamera;

// Cycles the follow camera through a list of distances and remembers the choice.
class UI_ButtonCameraView : public SingletonGame<UI_ButtonCameraView> {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> TxtDistance;
    std::vector<float> CameraDistanceList;

    ThirdPersonCamera* Cam() const { return _cam.Get(); }
    void Awake() override;
    void Init();
    void OnClick();

private:
    engine::Routine CameraRoutine();
    void ApplyDistance();

    engine::Ref<ThirdPersonCamera> _cam;
    int32_t _index = 0;
};
