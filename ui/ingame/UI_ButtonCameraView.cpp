/*
 * Steps through a list of camera distances, one per click, and keeps the chosen index in the save.
 * Init waits a moment, fetches the player's camera and applies the saved index. A click advances
 * the index, saves it, reads it back through the same range check and applies it.
 */
#include "ui/ingame/UI_ButtonCameraView.h"

#include "data/VexSave.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/P_Controller.h"
#include "game/player/ThirdPersonCamera.h"
#include "ui/hud/ButtonHook.h"

REGISTER_COMPONENT(UI_ButtonCameraView, [](auto& f) {
    f.Field("Panel", &UI_ButtonCameraView::Panel);
    f.Field("TxtDistance", &UI_ButtonCameraView::TxtDistance);
    f.Field("CameraDistanceList", &UI_ButtonCameraView::CameraDistanceList);
});

namespace {

// A saved index the list no longer has (a scene with fewer distances) falls back to the first.
int SavedIndex(const std::vector<float>& list) {
    int index = VexSave::GetSettingCameraDistanceIndex();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        // Index 0 gets here only when the list is empty, and that case is not logged.
        if (index != 0) engine::Log::Warning("camera distance index ", index, " is outside the list of ", list.size());
        return 0;
    }
    return index;
}

}  // namespace

void UI_ButtonCameraView::Awake() {
    MonoBase::Awake();
    HookClick(gameObject(), this, &UI_ButtonCameraView::OnClick);
}

void UI_ButtonCameraView::Init() {
    StopCoroutine("CameraRoutine");
    StartCoroutine("CameraRoutine", CameraRoutine());
}

void UI_ButtonCameraView::OnClick() {
    ++_index;
    // With three distances the index runs 0, 1, 2 and then 0 again.
    if (_index >= static_cast<int>(CameraDistanceList.size())) _index = 0;
    VexSave::SetCameraDistanceIndex(_index);
    _index = SavedIndex(CameraDistanceList);
    ApplyDistance();
}

void UI_ButtonCameraView::ApplyDistance() {
    // The range test matters for an empty list, where the index is 0 but there is no element to
    // read.
    if (ThirdPersonCamera* cam = _cam.Get(); cam && _index < static_cast<int>(CameraDistanceList.size()))
        cam->SetDistance(CameraDistanceList[static_cast<size_t>(_index)]);
    // The text is the position in the list, not the distance, and the first position shows
    // nothing.
    if (TxtDistance) TxtDistance->SetText(_index == 0 ? std::string() : std::to_string(_index));
}

engine::Routine UI_ButtonCameraView::CameraRoutine() {
    // The player and its camera exist a moment after the match starts.
    co_await engine::WaitForSeconds{0.03f};
    if (P_Controller::HasInstance()) _cam = P_Controller::Instance()->CharacterCamera;
    _index = SavedIndex(CameraDistanceList);
    ApplyDistance();
}
