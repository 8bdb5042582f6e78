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
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdScreen.h"
#include "game/Constants.h"
#include "app/autopilot/Autopilot.h"
#include "game/match/GameManager.h"

namespace {

constexpr const char* SplashScene = "SplashScene";
constexpr double MaxSplashSeconds = 30.;   // the splash waits 7 s at most
constexpr double MaxMatchSeconds = 3600.;  // game time a match may take, popups and videos included
constexpr double MaxAdSeconds = 120.;      // a full-screen ad left on screen at the end
constexpr int EventFrames = 3;             // an ad's events reach the game within a few frames

std::string ResultLine(const AutopilotResult& r) {
    nlohmann::ordered_json line;
    line["play_id"] = r.PlayId;
    line["map"] = r.Map;
    line["rule"] = r.Rule;
    line["character"] = r.Character;
    line["outcome"] = r.IsWin ? "win" : "lose";
    line["seconds"] = std::round(static_cast<double>(r.Seconds) * 10.0) / 10.0;
    line["cause"] = r.IsWin ? "" : r.Cause;
    line["caught"] = r.Caught;
    line["found"] = r.Caught;
    line["total"] = r.Hiders;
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

// The last results popup may have asked for an interstitial: it plays to its end before the run
// stops, as it would for a player, so the logs hold its display, its revenue and its close.
void FinishFullScreenAd(double frame) {
    for (int i = 0; i < EventFrames; ++i) engine::PlayerLoop::Step(frame);
    const double start = engine::Time::UnscaledTimeAsDouble();
    while (engine::sdk::AdScreen::IsBusy() && engine::Time::UnscaledTimeAsDouble() - start < MaxAdSeconds)
        engine::PlayerLoop::Step(frame);
    for (int i = 0; i < EventFrames; ++i) engine::PlayerLoop::Step(frame);
}

// Scene loads seen by the runner; the listener outlives the run, so it holds this by pointer.
struct Loads {
    int GameScenes = 0;
};

}  // namespace

struct AutoplaySession::State {
    AutoplayOptions Options;
    std::shared_ptr<Loads> SceneLoads = std::make_shared<Loads>();
    engine::Ref<Autopilot> Pilot;
    std::shared_ptr<AutopilotResult> Last;  // the running match, as its autopilot last reported it
    int SeenLoads = 0, Printed = 0;
    double SceneStart = 0;

    void NewPilot() {
        Autopilot* p = engine::GameObject::Create("Autopilot")->AddComponent<Autopilot>();
        p->Answers = Options.Answers;
        Last = std::make_shared<AutopilotResult>();
        p->Report = Last;
        Pilot = p;
        SceneStart = engine::Time::UnscaledTimeAsDouble();
    }
    bool IsDone() const { return Options.Matches > 0 && Printed >= Options.Matches; }
};

AutoplaySession::AutoplaySession(AutoplayOptions options) : _state(std::make_unique<State>()) {
    _state->Options = std::move(options);
}

AutoplaySession::~AutoplaySession() = default;

bool AutoplaySession::Start() {
    State& s = *_state;
    engine::SceneManager::AddSceneLoadedListener(
        [weak = std::weak_ptr<Loads>(s.SceneLoads), role = s.Options.Role](const engine::Scene& scene) {
            auto l = weak.lock();
            if (!l || scene.Name != Constants::GameScene) return;
            // Bought before the first tap, so the wheel already stops on it.
            if (role && l->GameScenes == 0 && GameManager::HasInstance()) {
                GameManager* manager = GameManager::Instance();
                manager->ChooseRoleType = role->CharacterType;
                manager->ChooseRoleLevelConfig = role;
            }
            ++l->GameScenes;
        });

    // The splash loads the record and then the game scene; without one the session does both.
    const bool splash = engine::SceneManager::SceneExists(SplashScene);
    if (!splash) VexSave::Init();
    const char* first = splash ? SplashScene : Constants::GameScene;
    if (!engine::SceneManager::LoadSceneNow(first)) {
        engine::Log::Error("Autoplay: cannot load the scene \"", first, "\"");
        return false;
    }
    s.SceneStart = engine::Time::UnscaledTimeAsDouble();
    if (!splash) s.NewPilot();
    return true;
}

std::optional<int> AutoplaySession::AfterFrame() {
    State& s = *_state;
    if (s.IsDone()) return 0;
    if (Autopilot* p = s.Pilot.Get()) {
        if (p->IsStalled()) {
            engine::Log::Error("Autoplay: match ", s.Printed + 1, " stalled: ", p->StallReason());
            return 1;
        }
    }
    if (s.SceneLoads->GameScenes != s.SeenLoads) {
        s.SeenLoads = s.SceneLoads->GameScenes;
        if (s.Last && s.Last->IsResultShown) {
            // A printed match is one the store holds: a kill right after the line loses nothing.
            engine::PlayerPrefs::Save();
            std::cout << ResultLine(*s.Last) << std::endl;
            ++s.Printed;
        } else if (s.Last) {
            engine::Log::Warning("Autoplay: \"", Constants::GameScene, "\" reloaded before the results; match not counted");
        }
        if (s.IsDone()) return 0;
        s.NewPilot();
        return std::nullopt;
    }
    const double waited = engine::Time::UnscaledTimeAsDouble() - s.SceneStart;
    if (!s.Pilot && waited > MaxSplashSeconds) {
        engine::Log::Error("Autoplay: \"", Constants::GameScene, "\" did not load within ", MaxSplashSeconds, " s");
        return 1;
    }
    if (s.Pilot && waited > MaxMatchSeconds) {
        engine::Log::Error("Autoplay: match ", s.Printed + 1, " did not end within ", MaxMatchSeconds, " s");
        return 1;
    }
    return std::nullopt;
}

int RunAutoplay(const AutoplayOptions& options) {
    AutoplayOptions headless = options;
    if (headless.Matches <= 0) headless.Matches = 1;
    const double frame = headless.FrameSeconds > 0 ? headless.FrameSeconds : 1.0 / 60.0;
    AutoplaySession session(headless);
    if (!session.Start()) return 1;
    while (true) {
        if (engine::Application::IsQuitRequested()) return 0;
        engine::PlayerLoop::Step(frame);
        if (std::optional<int> code = session.AfterFrame()) {
            if (*code == 0) FinishFullScreenAd(frame);
            return *code;
        }
    }
}
