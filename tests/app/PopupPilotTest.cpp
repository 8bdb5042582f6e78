/*
 * Drives the popup autopilot against a small scene of bare popups and checks which buttons it
 * presses and what it counts. Each test opens popups through their PopupBase, steps engine and
 * pilot together with Run, then compares the Presses log with the expected buttons. The buttons do
 * nothing but log unless a test adds a listener, so a popup stays open until a test or such a
 * listener closes it. After a close, a few more frames are run so the pilot can notice it and
 * settle its counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Button.h"
#include "framework/PopupBase.h"
#include "app/autopilot/PopupPilot.h"
#include "support/EngineFixture.h"

namespace {

using Kind = PopupPilot::Kind;

// A popup as the game scene holds it: root with its PopupBase, buttons below a hidden panel.
std::string PopupJson(const std::string& name, const std::vector<std::string>& buttons) {
    // Buttons start inactive, as does the panel, so a test decides which ones show and when. The
    // names are pasted into the JSON unescaped and must hold no quotes or backslashes.
    std::string children;
    for (const std::string& b : buttons) {
        if (!children.empty()) children += ",";
        children += R"({"name": ")" + b + R"(", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button"}]})";
    }
    // PanelMain is given as a path from the root, so the reference has to carry the popup's own
    // name.
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [{"type": "Canvas"},
        {"type": "PopupBase", "PanelMain": {"ref": ")" +
           name + R"(/PanelMain"}}],
      "children": [{"name": "PanelMain", "active": false, "components": [{"type": "RectTransform"}],
        "children": [{"name": "Content", "components": [{"type": "RectTransform"}], "children": [)" +
           children + "]}]}]}";
}

class PopupPilotTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The ad screen is static state, so an ad left by an earlier test could otherwise still be
        // up.
        engine::sdk::AdScreen::Reset();
        WriteAsset("scenes/Popups.json", "{\"objects\": [" + PopupJson("PopupLose", {"ButtonWatch", "ButtonNoThanks"}) + "," +
                                             PopupJson("PopupTimeUp", {"ButtonWatch", "ButtonNoThanks"}) + "," +
                                             PopupJson("PopupWin", {"ButtonReward", "ButtonNoThanks"}) + "," +
                                             PopupJson("PopupRate", {"Star1", "Star2", "Star3", "Star4", "Star5", "ButtonExit"}) + "," +
                                             PopupJson("PopupInputName", {"ButtonConfirm", "ButtonClose"}) + "," +
                                             PopupJson("PopupDailyReward", {"ButtonClose"}) + "]}");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Popups"));
        for (const char* popup : {"PopupLose", "PopupTimeUp", "PopupWin", "PopupRate", "PopupInputName", "PopupDailyReward"}) {
            engine::Transform* content = Root(popup)->transform()->Find("PanelMain/Content");
            for (engine::Transform* b : content->Children()) {
                // The label is captured by value because it must outlive this loop; it reads like
                // PopupLose/ButtonWatch.
                std::string label = std::string(popup) + "/" + b->gameObject()->Name();
                b->gameObject()->GetComponent<engine::Button>()->OnClick.AddListener([this, label] { Presses.push_back(label); });
            }
        }
    }
    static engine::GameObject* Root(const char* popup) { return engine::GameObject::Find(popup); }
    static engine::GameObject* Button(const char* popup, const char* name) {
        return Root(popup)->transform()->Find(std::string("PanelMain/Content/") + name)->gameObject();
    }
    // Opens the popup with the buttons it shows at once.
    static void Open(const char* popup, std::vector<const char*> visible) {
        Root(popup)->GetComponent<PopupBase>()->Show();
        for (const char* b : visible) Button(popup, b)->SetActive(true);
    }
    static void Close(const char* popup) { Root(popup)->GetComponent<PopupBase>()->Exit(); }
    // Counts in frames of 1/60 s, so 2.5 seconds is 150 steps. The engine steps first, so the
    // pilot acts on the popup state of that same frame.
    void Run(PopupPilot& pilot, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            Step();
            pilot.Step();
        }
    }

    std::vector<std::string> Presses;
    std::string Engaged;  // the popup whose watch button pays now
};

TEST_F(PopupPilotTest, DeclineWaitsForEachNoThanksButton) {
    for (const char* popup : {"PopupLose", "PopupTimeUp", "PopupWin"}) {
        Presses.clear();
        PopupPilot pilot;
        // PopupWin has its video offer on ButtonReward, the other two on ButtonWatch.
        Open(popup, {std::string(popup) == "PopupWin" ? "ButtonReward" : "ButtonWatch"});
        // A span of 2.5 s without ButtonNoThanks must leave the pilot waiting, neither taking the
        // video nor, as checked below, stalling.
        Run(pilot, 2.5f);
        EXPECT_TRUE(Presses.empty()) << popup << ": the video offer is never taken";
        Button(popup, "ButtonNoThanks")->SetActive(true);
        Run(pilot, 1.f);
        EXPECT_EQ(Presses, std::vector<std::string>{std::string(popup) + "/ButtonNoThanks"});
        EXPECT_FALSE(pilot.IsStalled());
        Close(popup);
        Run(pilot, 0.1f);
        EXPECT_EQ(pilot.Revives() + pilot.ExtraTimes(), 0);
    }
}

TEST_F(PopupPilotTest, WatchTakesTheVideoAndCountsItPaidOnlyWhenThePopupClosesByIt) {
    PopupAnswers watch;
    watch.IsWatchOffers = true;
    PopupPilot pilot(watch);
    // No fill: the watch button does nothing, so no-thanks once it shows.
    Open("PopupLose", {"ButtonWatch"});
    Run(pilot, 1.f);
    EXPECT_EQ(Presses, std::vector<std::string>{"PopupLose/ButtonWatch"});
    Button("PopupLose", "ButtonNoThanks")->SetActive(true);
    Run(pilot, 1.f);
    EXPECT_EQ(Presses.back(), "PopupLose/ButtonNoThanks");
    Close("PopupLose");
    Run(pilot, 0.1f);
    // The watch button was pressed, but the popup closed after no-thanks, so no revive is counted.
    EXPECT_EQ(pilot.Revives(), 0);

    // Paid: the video closes the offer (revive, then 30 more seconds).
    for (const char* popup : {"PopupLose", "PopupTimeUp"}) {
        Presses.clear();
        Engaged = popup;
        // The listener stays on the button for the rest of the test; Engaged limits the payout to
        // the popup of the current turn.
        Button(popup, "ButtonWatch")->GetComponent<engine::Button>()->OnClick.AddListener([this, popup] {
            if (Engaged == popup) Close(popup);
        });
        Open(popup, {"ButtonWatch", "ButtonNoThanks"});
        // The press closes the popup within this run, and the frames left over let the pilot count
        // the payment.
        Run(pilot, 1.f);
        EXPECT_EQ(Presses, std::vector<std::string>{std::string(popup) + "/ButtonWatch"});
        Engaged.clear();
    }
    EXPECT_EQ(pilot.Revives(), 1);
    EXPECT_EQ(pilot.ExtraTimes(), 1);
    // PopupLose was opened twice, once without a fill and once paid, so two offers stand against
    // one revive.
    EXPECT_EQ(pilot.LoseOffers(), 2);
    EXPECT_EQ(pilot.TimeUpOffers(), 1);

    // The results popup: the multiplier video first, watched through while no-thanks waits.
    Presses.clear();
    Button("PopupWin", "ButtonReward")->GetComponent<engine::Button>()->OnClick.AddListener([] {
        engine::sdk::AdScreen::Presentation ad;
        ad.Card.Kind = "rewarded";
        // Far longer than the 3 seconds run below, so the ad is still up when the presses are
        // checked and ButtonNoThanks, though visible, must stay unpressed.
        ad.Card.SecondsLeft = 30;
        engine::sdk::AdScreen::Present(std::move(ad));
    });
    Open("PopupWin", {"ButtonReward", "ButtonNoThanks"});
    Run(pilot, 3.f);
    ASSERT_TRUE(engine::sdk::AdScreen::Current());
    EXPECT_EQ(Presses, std::vector<std::string>{"PopupWin/ButtonReward"});
    EXPECT_TRUE(pilot.IsResultShown());
    EXPECT_TRUE(pilot.IsResultVideo());
    EXPECT_FALSE(pilot.IsStalled());
    engine::sdk::AdScreen::Reset();
}

TEST_F(PopupPilotTest, ContinueOffersAreTakenAFewTimesThenDeclined) {
    PopupAnswers watch;
    watch.IsWatchOffers = true;
    watch.MaxContinues = 2;
    PopupPilot pilot(watch);
    Root("PopupTimeUp")->transform()->Find("PanelMain/Content/ButtonWatch")->gameObject()->GetComponent<engine::Button>()->OnClick.AddListener([] { Close("PopupTimeUp"); });
    for (int i = 0; i < 3; ++i) {
        // With a limit of 2, the first two offers are watched and the third, though its watch
        // button still shows, gets no-thanks. That last press closes nothing, as ButtonNoThanks
        // has just the logging listener.
        Open("PopupTimeUp", {"ButtonWatch", "ButtonNoThanks"});
        Run(pilot, 1.f);
    }
    EXPECT_EQ(Presses, (std::vector<std::string>{"PopupTimeUp/ButtonWatch", "PopupTimeUp/ButtonWatch",
                                                 "PopupTimeUp/ButtonNoThanks"}));
    EXPECT_EQ(pilot.ExtraTimes(), 2);
}

TEST_F(PopupPilotTest, RatingPromptGetsItsOneAnswer) {
    struct Case {
        int Stars;
        const char* Button;
    } cases[] = {{4, "Star4"}, {5, "Star5"}, {1, "Star1"}, {0, "ButtonExit"}};
    for (const Case& c : cases) {
        Presses.clear();
        PopupAnswers answers;
        // Zero stars means leaving through ButtonExit; the pilot then reports 0, which differs
        // from the -1 it gives when no rating prompt was answered.
        answers.RateStars = c.Stars;
        PopupPilot pilot(answers);
        Open("PopupRate", {"Star1", "Star2", "Star3", "Star4", "Star5", "ButtonExit"});
        Run(pilot, 2.f);  // still open: pressed once all the same
        EXPECT_EQ(Presses, std::vector<std::string>{std::string("PopupRate/") + c.Button});
        EXPECT_EQ(pilot.RatedStars(), c.Stars);
        Close("PopupRate");
        Run(pilot, 0.1f);
    }
}

TEST_F(PopupPilotTest, HomePopupsInTheWayAreClosedOnce) {
    struct Case {
        const char* Popup;
        const char* Button;
    } cases[] = {{"PopupInputName", "ButtonConfirm"}, {"PopupDailyReward", "ButtonClose"}};
    for (const Case& c : cases) {
        Presses.clear();
        PopupPilot pilot;
        Open(c.Popup, {c.Button});
        // Two seconds open without closing shows that the button is pressed once rather than on
        // each frame.
        Run(pilot, 2.f);
        EXPECT_EQ(Presses, std::vector<std::string>{std::string(c.Popup) + "/" + c.Button});
        // Shown still names the popup because nothing has closed it yet. The std::string makes
        // this a comparison of text, not of pointers.
        EXPECT_EQ(pilot.Shown(), c.Popup == std::string("PopupInputName") ? Kind::InputName : Kind::DailyReward);
        EXPECT_EQ(pilot.RatedStars(), -1);
        Close(c.Popup);
        Run(pilot, 0.1f);
        EXPECT_EQ(pilot.Shown(), Kind::None);
    }
}

TEST_F(PopupPilotTest, AButtonThatNeverAppearsIsAStallNotAHang) {
    PopupAnswers answers;
    answers.StallSeconds = 5.f;
    PopupPilot pilot(answers);
    // There, but it cannot be pressed: as good as missing.
    Button("PopupLose", "ButtonNoThanks")->GetComponent<engine::Button>()->Interactable = false;
    Open("PopupLose", {"ButtonWatch", "ButtonNoThanks"});
    Run(pilot, 4.f);
    EXPECT_FALSE(pilot.IsStalled());
    // The limit is 5 s: after 4 s the pilot still waits, after 5.5 s it has given up.
    Run(pilot, 1.5f);
    ASSERT_TRUE(pilot.IsStalled());
    // Declining is the default, so the visible ButtonWatch is not used as a way out.
    EXPECT_TRUE(Presses.empty());
    EXPECT_NE(pilot.StallReason().find("PopupLose"), std::string::npos) << pilot.StallReason();
    EXPECT_NE(pilot.StallReason().find("ButtonNoThanks"), std::string::npos) << pilot.StallReason();
}

}  // namespace
