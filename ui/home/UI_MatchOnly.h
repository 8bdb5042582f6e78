#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/MonoBase.h"

// Match widgets kept in their own template that show exactly while the HUD's in-match widgets do.
class UI_MatchOnly : public MonoBase {
public:
    engine::Ref<engine::GameObject> Content;

    void LateUpdate() override;
};
