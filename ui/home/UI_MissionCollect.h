#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SingletonGame.h"

// The collect-mission banner: what to collect on the tutorial levels, and how many so far.
class UI_MissionCollect : public SingletonGame<UI_MissionCollect> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> TxtMission;
    engine::Ref<engine::Text> TxtNumberCollect;
    std::string UiAtlas = "UI";

    int MaxItem = 0;
    int CurrentItem = 0;

    void Start() override;
    void Init();
    void SetNumberItem(int maxItem);
    void UpdateNumberItem();
};
