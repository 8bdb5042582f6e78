/*
 * Gives the character tests the same start each time: fresh saved data, a fixed random seed, no
 * input, no controller overrides and an 80 m square floor. TearDown clears the static hooks, the
 * mode and the input again, because they would otherwise outlive the test. The static helpers
 * spawn a character, reach its walker, let time pass in frames and tap a key. SpawnPlayer relies
 * on SetUp, which sets the folder the templates are loaded from.
 */
#pragma once
#include <string>

#include "data/VexSave.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/KinematicWalker.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Instantiate.h"
#include "game/player/P_Callback.h"
#include "game/player/P_Controller.h"
#include "support/EngineFixture.h"

// The real character templates on a flat floor, a fresh in-memory record, no input pressed.
class PlayerFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        // Closed before the record is set up, so that nothing stored by an earlier test is carried
        // into it.
        engine::PlayerPrefs::Close();
        VexSave::Init();
        engine::Random::InitState(7);
        engine::Input::ResetForTests();
        P_Controller::InputFactory = nullptr;
        P_Controller::ChosenMode.reset();
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The box is 1 m thick, so with its centre at -0.5 the top lies at y = 0, where characters
        // are placed.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->Size = {80, 1, 80};
        floor->SetStatic(true);
    }
    void TearDown() override {
        P_Callback::ShowLosePopup = nullptr;
        P_Controller::InputFactory = nullptr;
        P_Controller::ChosenMode.reset();
        engine::Input::ResetForTests();
        EngineFixture::TearDown();
        engine::PlayerPrefs::Close();
    }

    // A copy of the template "Characters/P_<type>" standing at `at`, started and settled.
    static P_Controller* SpawnPlayer(const std::string& type = "Dad", const engine::Vector3& at = {0, 0, 0}) {
        engine::GameObject* original = engine::Resources::Load("Characters/P_" + type);
        EXPECT_NE(original, nullptr) << type;
        if (!original) return nullptr;
        engine::GameObject* go = engine::Instantiate(original, at, engine::Quat::Identity);
        Step(3);
        return go->GetComponent<P_Controller>();
    }
    static engine::KinematicWalker* Walker(P_Controller* p) { return p->Character.Get(); }
    // Counts 60 frames to the second and rounds to the nearest one: 0.7 s gives 42. Without the
    // added 0.5, a product just below a whole number would lose a frame.
    static void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // One frame with `key` going down (and up again afterwards).
    static void Tap(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        Step();
        // No frame follows the release, so the game sees it only when the caller steps again.
        engine::Input::SetKey(key, false);
    }
};
