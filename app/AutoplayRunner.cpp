#include "app/AutoplayRunner.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/Constants.h"
#include "game/autopilot/Autopilot.h"
#include "game/match/Mission.h"
#include "game/player/P_Callback.h"
#include "ui/hud/PendingPopups.h"

namespace {

// After the outcome, the end-of-match popup would open: a win 4 s later (win sequence), a loss 2 s later.
constexpr float MaxPopupWait = 8.f;

struct PopupSeams {
    bool Requested = false;
};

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
    if (r.IsStalled) line["stalled"] = true;
    return line.dump();
}

}  // namespace

int RunAutoplay(int matches, double frameSeconds) {
    if (matches <= 0) matches = 1;
    VexSave::Init();

    // pending: end-of-match popups. Until PopupWin/PopupRate/PopupLose/PopupTimeUp exist, the
    // autopilot run stands in for them: the time-up offer is declined, and the match is closed the
    // way the end-of-match popup closes it (PassLevel, then "GameScene" again). The popup issue
    // replaces this block.
    PopupSeams seams;
    auto saveWin = Mission::ShowWinPopup, saveRate = Mission::ShowRatePopup;
    auto saveLose = P_Callback::ShowLosePopup;
    auto saveTimeUp = PendingPopups::ShowTimeUp;
    Mission::ShowWinPopup = [&seams](GameEnum::EndGameType) { seams.Requested = true; };
    Mission::ShowRatePopup = [&seams](GameEnum::EndGameType) { seams.Requested = true; };
    P_Callback::ShowLosePopup = [&seams] { seams.Requested = true; };
    PendingPopups::ShowTimeUp = [&seams] {
        if (auto* pilot = engine::FindObjectOfType<Autopilot>()) pilot->NotifyTimeUp();
        seams.Requested = true;
    };
    auto restore = [&] {
        Mission::ShowWinPopup = saveWin;
        Mission::ShowRatePopup = saveRate;
        P_Callback::ShowLosePopup = saveLose;
        PendingPopups::ShowTimeUp = saveTimeUp;
    };

    int exitCode = 0;
    for (int match = 0; match < matches && !engine::Application::IsQuitRequested(); ++match) {
        if (!engine::SceneManager::LoadSceneNow(Constants::GameScene)) {
            engine::Log::Error("Autoplay: cannot load the scene \"", Constants::GameScene, "\"");
            exitCode = 1;
            break;
        }
        seams.Requested = false;
        Autopilot* pilot = engine::GameObject::Create("Autopilot")->AddComponent<Autopilot>();
        engine::Ref<Autopilot> pilotRef = pilot;
        // The autopilot ends every match itself (stalled at worst); this only guards against a
        // scene that stops stepping its components.
        const long maxFrames = static_cast<long>((pilot->MaxWaitForMatch + 3600.0) / frameSeconds);
        long frame = 0;
        while (frame++ < maxFrames) {
            engine::PlayerLoop::Step(frameSeconds);
            Autopilot* p = pilotRef.Get();
            if (!p) break;
            if (p->IsFinished() && (seams.Requested || p->SecondsSinceFinish() >= MaxPopupWait)) break;
        }
        Autopilot* p = pilotRef.Get();
        if (!p || !p->IsFinished()) {
            engine::Log::Error("Autoplay: match ", match, " did not finish");
            exitCode = 1;
            break;
        }
        std::cout << ResultLine(p->Result()) << std::endl;
        // pending: end-of-match popups — what leaving the popup does.
        if (Mission::HasInstance()) Mission::Instance()->PassLevel();
    }
    restore();
    return exitCode;
}
