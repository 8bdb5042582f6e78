#include "app/AutoplayRunner.h"

#include <cmath>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/GameModels.h"
#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "app/autopilot/Autopilot.h"

namespace {

constexpr const char* SplashScene = "SplashScene";
constexpr double MaxSplashSeconds = 30.;       // the splash waits 7 s at most
constexpr double MaxMatchSeconds = 3600.;      // game time a match may take, popups and videos included

std::string ResultLine(const AutopilotResult& r) {
    nlohmann::ordered_json line;
    line["play_id"] = r.PlayId;
    line["map"] = r.Map;
    line["rule"] = r.Rule;
    line["character"] = r.Character;
    line["outcome"] = r.IsWin ? "win" : "lose";
    line["seconds"] = std::round(static_cast<double>(r.Seconds) * 10.0) / 10.0;
    line["caught"] = r.Caught;
    line["items"] = r.Items;
    line["deaths"] = r.Deaths;
    line["revives"] = r.Revives;
    line["time_ups"] = r.TimeUps;
    line["extra_time"] = r.ExtraTimes;
    if (r.RatedStars >= 0) line["rated"] = r.RatedStars;
    line["result_video"] = r.IsResultVideo;
    line["gold"] = GameModels::GetData().Gold;
    line["diamond"] = GameModels::GetData().Diamond;
    return line.dump();
}

// Scene loads seen by the runner; the listener outlives the run, so it holds this by pointer.
struct Loads {
    int GameScenes = 0;
};

}  // namespace

int RunAutoplay(const AutoplayOptions& options) {
    const int matches = options.Matches > 0 ? options.Matches : 1;
    const double frame = options.FrameSeconds > 0 ? options.FrameSeconds : 1.0 / 60.0;
    auto loads = std::make_shared<Loads>();
    engine::SceneManager::AddSceneLoadedListener([weak = std::weak_ptr<Loads>(loads)](const engine::Scene& scene) {
        if (auto l = weak.lock(); l && scene.Name == Constants::GameScene) ++l->GameScenes;
    });

    // The splash loads the record and then the game scene; without one the runner does both.
    const bool splash = engine::SceneManager::SceneExists(SplashScene);
    if (!splash) VexSave::Init();
    const char* first = splash ? SplashScene : Constants::GameScene;
    if (!engine::SceneManager::LoadSceneNow(first)) {
        engine::Log::Error("Autoplay: cannot load the scene \"", first, "\"");
        return 1;
    }

    engine::Ref<Autopilot> pilot;
    std::shared_ptr<AutopilotResult> last;  // the running match, as its autopilot last reported it
    int seenLoads = 0, printed = 0;
    double sceneStart = engine::Time::UnscaledTimeAsDouble();
    auto newPilot = [&] {
        Autopilot* p = engine::GameObject::Create("Autopilot")->AddComponent<Autopilot>();
        p->Answers = options.Answers;
        last = std::make_shared<AutopilotResult>();
        p->Report = last;
        pilot = p;
        sceneStart = engine::Time::UnscaledTimeAsDouble();
    };
    if (!splash) newPilot();

    while (printed < matches) {
        if (engine::Application::IsQuitRequested()) return 0;
        engine::PlayerLoop::Step(frame);
        if (Autopilot* p = pilot.Get()) {
            if (p->IsStalled()) {
                engine::Log::Error("Autoplay: match ", printed + 1, " stalled: ", p->StallReason());
                return 1;
            }
        }
        if (loads->GameScenes != seenLoads) {
            seenLoads = loads->GameScenes;
            if (last && last->IsResultShown) {
                std::cout << ResultLine(*last) << std::endl;
                ++printed;
            } else if (last) {
                engine::Log::Warning("Autoplay: \"", Constants::GameScene, "\" reloaded before the results; match not counted");
            }
            if (printed < matches) newPilot();
            continue;
        }
        const double waited = engine::Time::UnscaledTimeAsDouble() - sceneStart;
        if (!pilot && waited > MaxSplashSeconds) {
            engine::Log::Error("Autoplay: \"", Constants::GameScene, "\" did not load within ", MaxSplashSeconds, " s");
            return 1;
        }
        if (pilot && waited > MaxMatchSeconds) {
            engine::Log::Error("Autoplay: match ", printed + 1, " did not end within ", MaxMatchSeconds, " s");
            return 1;
        }
    }
    return 0;
}
