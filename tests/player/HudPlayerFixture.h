#pragma once
#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "PlayerFixture.h"
#include "ui/hud/UI_Hud.h"

// The real HUD template over a character on the floor, driven by the mouse as a person would.
class HudPlayerFixture : public PlayerFixture {
protected:
    using Mode = GameEnum::ControllerType;

    void Start(std::optional<Mode> chosen) {
        P_Controller::ChosenMode = chosen;
        VexSave::SetFirstTutorial();  // no first-match card over the controls
        engine::GameObject* original = engine::Resources::Load("UI/UI_Hud");
        ASSERT_NE(original, nullptr);
        hud = engine::Instantiate(original)->GetComponent<UI_Hud>();
        ASSERT_NE(hud, nullptr);
        player = SpawnPlayer("Dad");
        ASSERT_NE(player, nullptr);
        hud->ShowUi(true);
        Step(2);
    }
    // Where a widget is on the screen, in pixels (y up).
    static engine::Rect ScreenRect(const engine::Component* widget) {
        const auto* rt = widget->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rt->GetCanvas();
        const engine::Rect r = rt->WorldRect();
        const engine::Vector2 lo = canvas->CanvasToScreen({r.XMin(), r.YMin()});
        const engine::Vector2 hi = canvas->CanvasToScreen({r.XMax(), r.YMax()});
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    UI_Hud* hud = nullptr;
    P_Controller* player = nullptr;
};
