/*
 * Gives popup tests a quiet engine with a fixed frame length, captured log lines and small
 * builders for canvases and widgets. Setup kills leftover tweens and empties the log before
 * attaching the sink; teardown detaches the sink and restores tweens, time scale and input before
 * the base fixture shuts down. Derived fixtures must call SetUp here first, then build their
 * objects and advance time with Frames.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

// Frames of 1/16 s keep tween progress exact in binary; popups here take four of them.
inline constexpr double Tick = 1.0 / 16.0;
inline constexpr float PopupTime = 0.25f;
inline constexpr int FramesPerTween = 4;

class PopupFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Tweens::KillAll();
        Logged().clear();
        engine::Log::SetSink(Capture);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Tweens::KillAll();
        engine::Time::SetTimeScale(1);
        engine::Input::ResetForTests();
        EngineFixture::TearDown();
    }

    static void Frames(int count) { Step(count, Tick); }

    static std::vector<std::string>& Logged() {
        // Static because the sink is a plain static function with no fixture to reach. The list
        // therefore outlives each test, which is why SetUp clears it.
        static std::vector<std::string> lines;
        return lines;
    }
    static bool LoggedContaining(std::string_view part) {
        for (const std::string& line : Logged())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // A screen canvas of 1280 x 720 canvas units, centred on the screen.
    static engine::Canvas* MakeCanvas() {
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->ReferenceResolution = {1280, 720};
        return canvas;
    }
    static engine::GameObject* MakeWidget(const std::string& name, engine::Transform* parent, bool active = true,
                                          engine::Vector2 size = {100, 100}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        go->AddComponent<engine::RectTransform>()->SizeDelta = size;
        go->AddComponent<engine::Image>();
        go->SetActive(active);
        return go;
    }

private:
    static void Capture(engine::LogLevel level, std::string_view text) {
        // Lower levels are dropped, so a test can expect an empty list although the engine logged
        // ordinary messages.
        if (level >= engine::LogLevel::Warning) Logged().emplace_back(text);
    }
};
