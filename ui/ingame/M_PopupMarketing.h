#pragma once

#include "engine/core/Ref.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// Capture aid: P opens a popup that starts a random level of one of four maps.
class M_PopupMarketing : public SingletonGame<M_PopupMarketing> {
public:
    engine::Ref<::PopupBase> PopupBase;

    void Awake() override;
    void Update() override;
    void Show();
    void Hide();
    void OnClickMap1();
    void OnClickMap2();
    void OnClickMap3();
    void OnClickMap4();

private:
    void PlayRandomLevelOfMap(int mapId);
};
