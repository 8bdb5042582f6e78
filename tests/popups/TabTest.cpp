/*
 * Tests a tab bar end to end: a manager, its tab buttons and the panels they open, built in code
 * instead of from a template. The setup wires all of it and then runs one frame, in which the
 * manager makes its start selection. Tests switch tabs by simulated mouse taps, by index through
 * the manager or by a tab's own Set, and compare panels, pictures and show counts. The last tests
 * cover a tab outside any bar and a bar with no tabs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "framework/TabButton.h"
#include "framework/TabContent.h"
#include "framework/TabManager.h"
#include "PopupFixture.h"

namespace {

// Counts calls instead of showing anything, which lets a test tell a panel that was shown again
// from one that merely stayed open.
struct CountingContent : TabContent {
    int Shows = 0;
    void ShowContent() override { ++Shows; }
};

// Two tabs in a row under the manager, two tab panels and a third panel that belongs to no tab.
class TabTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);  // the UI atlas with the tab pictures
        engine::Canvas* canvas = MakeCanvas();
        engine::GameObject* bar = MakeWidget("Tabs", canvas->transform(), true, {1280, 720});
        Manager = bar->AddComponent<TabManager>();
        engine::GameObject* row = MakeWidget("Row", bar->transform(), true, {600, 100});
        // Panels come before tabs because MakeTab reads Contents[index]. Everything must be in the
        // manager's lists before the frame below, when the start selection runs.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* panel = MakeWidget("Panel" + std::to_string(i), bar->transform());
            Contents.push_back(panel->AddComponent<CountingContent>());
            Manager->ContentList.emplace_back(panel);
        }
        Extra = MakeWidget("Extra", bar->transform());
        // Listed with the manager but linked to no tab, so it shows that a selection closes the
        // whole content list, not just the other tabs' panels.
        Manager->ContentList.emplace_back(Extra);
        for (int i = 0; i < 2; ++i) Tabs.push_back(MakeTab(row->transform(), i));
        Frames(1);
    }

    TabButton* MakeTab(engine::Transform* row, int index) {
        engine::GameObject* go = MakeWidget("Tab" + std::to_string(index), row);
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({index == 0 ? -150.f : 150.f, 0});
        auto* tab = go->AddComponent<TabButton>();
        tab->TabImage.Reset(go->GetComponent<engine::Image>());
        tab->TabActiveSprite = {"UI", "tab_active"};
        tab->TabDeActiveSprite = {"UI", "tab_inactive"};
        tab->TabContent.Reset(Contents[index]);
        // The order of this list is the index ActiveTab takes, so tabs have to be added in the
        // order of Contents.
        Manager->TabButtonList.emplace_back(tab);
        return tab;
    }

    // Only panel `index` open, only tab `index` highlighted.
    void ExpectSelected(int index) const {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Contents[i]->gameObject()->ActiveSelf(), i == index);
            EXPECT_EQ(Tabs[i]->TabImage->Sprite, i == index ? "tab_active" : "tab_inactive");
        }
        EXPECT_FALSE(Extra->ActiveSelf());
    }

    // x is measured from the screen centre, as the tab positions are: 150 becomes mouse x 790, the
    // middle of the second tab. Press and release get a frame each so that the input is seen as
    // two separate changes.
    static void TapAt(float x) {
        engine::Input::MoveMouse({640 + x, 360});
        engine::Input::SetMouseButton(0, true);
        Frames(1);
        engine::Input::SetMouseButton(0, false);
        Frames(1);
    }

    TabManager* Manager = nullptr;
    std::vector<CountingContent*> Contents;
    std::vector<TabButton*> Tabs;
    engine::GameObject* Extra = nullptr;
};

TEST_F(TabTest, StartSelectsTheFirstTabAndHidesEverythingElse) {
    ExpectSelected(0);
    // Created active (one show), then closed and reopened by the start selection.
    EXPECT_EQ(Contents[0]->Shows, 2);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(TabTest, TappingATabSwitchesPanelAndHighlight) {
    int before = Contents[1]->Shows;
    TapAt(150);
    ExpectSelected(1);
    EXPECT_EQ(Contents[1]->Shows, before + 1);
    TapAt(-150);
    ExpectSelected(0);
}

// A tap on the open tab is not ignored: the selection runs again and its content gets one more
// show.
TEST_F(TabTest, TappingTheSelectedTabShowsItsContentAgain) {
    int before = Contents[0]->Shows;
    TapAt(-150);
    ExpectSelected(0);
    EXPECT_EQ(Contents[0]->Shows, before + 1);
}

TEST_F(TabTest, ActiveTabFromCode) {
    Manager->ActiveTab(1);
    ExpectSelected(1);
    Manager->ActiveTab(0);
    ExpectSelected(0);
}

TEST_F(TabTest, IndexOutsideTheListIsRefusedAndChangesNothing) {
    // Starts from the second tab, so a refused index that fell back to the first one would be
    // noticed. With two tabs, 2 is the first index past the end, although the content list holds
    // three panels.
    Manager->ActiveTab(1);
    for (int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        // Cleared for each index, so a message from the previous round cannot satisfy the check.
        Logged().clear();
        Manager->ActiveTab(index);
        EXPECT_TRUE(LoggedContaining("no tab at index"));
        ExpectSelected(1);
    }
}

TEST_F(TabTest, TabNeverActiveStillClosesTheOthersWhenSetFromCode) {
    // Created inactive in the same row and never added to the manager's tab list. Set must still
    // reach the bar, closing the first panel and dimming its tab, and must cope with having no
    // picture of its own.
    engine::GameObject* go = MakeWidget("Late", Tabs[0]->transform()->Parent(), false);
    auto* late = go->AddComponent<TabButton>();
    late->TabContent.Reset(Contents[1]);
    late->Set();
    EXPECT_FALSE(Contents[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(Contents[1]->gameObject()->ActiveSelf());
    EXPECT_EQ(Tabs[0]->TabImage->Sprite, "tab_inactive");
}

TEST_F(TabTest, TabWithoutAManagerOpensOnlyItsOwnPanel) {
    // Sits on a second canvas with no manager above it, so Set has just its own picture and panel
    // to change.
    engine::GameObject* loose = MakeWidget("Loose", MakeCanvas()->transform());
    auto* tab = loose->AddComponent<TabButton>();
    tab->TabImage.Reset(loose->GetComponent<engine::Image>());
    tab->TabActiveSprite = {"UI", "tab_active"};
    engine::GameObject* panel = MakeWidget("LoosePanel", loose->transform(), false);
    tab->TabContent.Reset(panel->AddComponent<CountingContent>());
    tab->Set();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(tab->TabImage->Sprite, "tab_active");
    ExpectSelected(0);  // the other bar is untouched
}

TEST_F(TabTest, EmptyBarReportsInsteadOfSelecting) {
    engine::GameObject* go = MakeWidget("EmptyBar", MakeCanvas()->transform());
    go->AddComponent<TabManager>();
    // The start selection asks for index 0 even when the list is empty, so the refusal is logged
    // in this first frame.
    Frames(1);
    EXPECT_TRUE(LoggedContaining("no tab at index 0"));
}

}  // namespace
