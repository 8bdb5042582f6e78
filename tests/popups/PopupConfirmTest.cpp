/*
 * Drives the confirm dialog through its real template and checks what a question leaves behind:
 * texts, labels, button visibility and the two stored callbacks. The setup instantiates the
 * template and then keeps the dialog instance for the tests. A test calls Show, answers by a
 * button press or a direct OnClick call, and reads the open flag at once, while the panel object
 * is checked after enough frames for the close to finish. The last test skips the template and
 * covers a dialog with nothing attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/PopupConfirm.h"
#include "PopupFixture.h"

namespace {

// The dialog as the game ships it, from its template.
class PopupConfirmTest : public PopupFixture {
protected:
    // The asset root has to be set before Load, and the template instantiated before Instance() is
    // read, since the tests need the dialog that carries a PopupBase. A fatal failure here makes
    // GoogleTest skip the test body, so tests can use Dialog->PopupBase without checking it again.
    void SetUp() override {
        PopupFixture::SetUp();
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
        engine::GameObject* original = engine::Resources::Load("UI/PopupConfirm");
        ASSERT_NE(original, nullptr);
        engine::Instantiate(original);
        Dialog = PopupConfirm::Instance();
        ASSERT_NE(Dialog->PopupBase.Get(), nullptr);
        Frames(1);
    }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "<none>"; }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->ActiveInHierarchy(); }
    bool Open() const { return Dialog->PopupBase->IsShow(); }
    void Tap(const engine::Ref<engine::GameObject>& button) { button->GetComponent<engine::Button>()->Press(); }
    void Settle() { Frames(32); }  // two seconds: any close has finished

    // The counter is captured by reference while the dialog keeps the callback, so the int must
    // outlive any answer that could still run it. The tests use locals of the test body.
    std::function<void()> Counting(int& count) {
        return [&count] { ++count; };
    }

    PopupConfirm* Dialog = nullptr;
};

TEST_F(PopupConfirmTest, TemplateStartsClosedWithEveryPartWired) {
    PopupBase* popup = Dialog->PopupBase.Get();
    EXPECT_FALSE(popup->IsShow());
    ASSERT_NE(popup->PanelMain.Get(), nullptr);
    ASSERT_NE(popup->Fade.Get(), nullptr);
    EXPECT_FALSE(popup->PanelMain->gameObject()->ActiveSelf());
    EXPECT_FALSE(popup->Fade->gameObject()->ActiveSelf());
    for (const auto* text : {&Dialog->TxtMessage, &Dialog->TxtTitle, &Dialog->TxtNo, &Dialog->TxtYes})
        EXPECT_NE(text->Get(), nullptr);
    EXPECT_NE(Dialog->ButtonYes.Get(), nullptr);
    EXPECT_NE(Dialog->ButtonNo.Get(), nullptr);
}

TEST_F(PopupConfirmTest, ShowFillsTextsResetsLabelsAndShowsBothButtons) {
    // Leaves a hidden yes button and a changed no label behind, so the second Show has something
    // to undo.
    Dialog->Show("First", "one", {}, {}).HideYes().EditTextNo("Later");
    PopupConfirm& chained = Dialog->Show("Quit", "Leave the match?", {}, {});
    EXPECT_EQ(&chained, Dialog);
    EXPECT_TRUE(Open());
    EXPECT_EQ(TextOf(Dialog->TxtTitle), "Quit");
    EXPECT_EQ(TextOf(Dialog->TxtMessage), "Leave the match?");
    EXPECT_EQ(TextOf(Dialog->TxtYes), "Yes");
    EXPECT_EQ(TextOf(Dialog->TxtNo), "No");
    EXPECT_TRUE(Active(Dialog->ButtonYes));
    EXPECT_TRUE(Active(Dialog->ButtonNo));
}

TEST_F(PopupConfirmTest, OneButtonWithANewLabel) {
    Dialog->Show("Notice", "Saved", {}, {}).HideNo().EditTextYes("OK");
    EXPECT_TRUE(Active(Dialog->ButtonYes));
    EXPECT_FALSE(Active(Dialog->ButtonNo));
    EXPECT_EQ(TextOf(Dialog->TxtYes), "OK");
    // This Show must bring back the no button hidden above; HideYes then leaves it as the single
    // button.
    Dialog->Show("Notice", "Again", {}, {}).HideYes();
    EXPECT_FALSE(Active(Dialog->ButtonYes));
    EXPECT_TRUE(Active(Dialog->ButtonNo));
}

// Each button runs its own callback only, then the dialog closes.
struct AnswerCase {
    const char* Name;
    bool PressYes;  // else the no button
    // Expected run counts after one tap: 1 and 0 when yes is pressed, 0 and 1 when no is.
    int Yes;
    int No;
};

class PopupConfirmAnswerTest : public PopupConfirmTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PopupConfirmAnswerTest, TheTappedButtonAnswersAndTheDialogCloses) {
    const AnswerCase c = GetParam();
    int yes = 0, no = 0;
    Dialog->Show("Buy", "Spend 10?", Counting(yes), Counting(no));
    Settle();
    Tap(c.PressYes ? Dialog->ButtonYes : Dialog->ButtonNo);
    EXPECT_EQ(yes, c.Yes);
    EXPECT_EQ(no, c.No);
    // The open flag and both callbacks must be cleared within the press itself. The panel object
    // is checked after another Settle, because the close takes frames to play.
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Dialog->YesCallback);
    EXPECT_FALSE(Dialog->NoCallback);
    Settle();
    EXPECT_FALSE(Dialog->PopupBase->PanelMain->gameObject()->ActiveSelf());
    EXPECT_EQ(yes + no, 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PopupConfirmAnswerTest,
                         ::testing::Values(AnswerCase{"Yes", true, 1, 0}, AnswerCase{"No", false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PopupConfirmTest, CloseButtonAnswersNothing) {
    int yes = 0, no = 0;
    Dialog->Show("Buy", "Spend 10?", Counting(yes), Counting(no));
    // Looked up by name under the panel and pressed, so this covers the template's wiring of the
    // close button, not just the method behind it.
    engine::Transform* close = Dialog->PopupBase->PanelMain->Find("ButtonClose");
    ASSERT_NE(close, nullptr);
    close->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(Open());
    EXPECT_EQ(yes + no, 0);
    EXPECT_FALSE(Dialog->YesCallback);
    EXPECT_FALSE(Dialog->NoCallback);
}

// Closing drops the stored callbacks, so the empty no callback of the second Show has nothing
// older to fall back on and firstNo stays 0.
TEST_F(PopupConfirmTest, EmptyCallbackAfterAClosedDialogRunsNothing) {
    int firstNo = 0, yes = 0;
    Dialog->Show("One", "first", {}, Counting(firstNo));
    Dialog->Hide();
    Settle();
    Dialog->Show("Two", "second", Counting(yes), {});
    Dialog->OnClickNo();
    EXPECT_EQ(firstNo, 0);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(Open());
}

// With no close in between, an empty argument does not overwrite: the second Show leaves the first
// no callback in place, and OnClickNo raises firstNo to 1.
TEST_F(PopupConfirmTest, EmptyCallbackKeepsTheOneStoredBefore) {
    int firstNo = 0, secondYes = 0;
    Dialog->Show("One", "first", {}, Counting(firstNo));
    Dialog->Show("Two", "second", Counting(secondYes), {});
    Dialog->OnClickNo();
    EXPECT_EQ(firstNo, 1);
    EXPECT_EQ(secondYes, 0);
}

TEST_F(PopupConfirmTest, YesRunsItsCallbackBeforeClosing) {
    bool openDuringCallback = false;
    bool callbackStillStored = false;
    // The callback records the dialog's state from inside the answer, which pins the order: run
    // the callback, then clear it and close.
    Dialog->Show("Buy", "Spend 10?", [&] {
        openDuringCallback = Open();
        callbackStillStored = static_cast<bool>(Dialog->YesCallback);
    },
                 {});
    Dialog->OnClickYes();
    EXPECT_TRUE(openDuringCallback);
    EXPECT_TRUE(callbackStillStored);
    EXPECT_FALSE(Open());
}

TEST_F(PopupConfirmTest, AnAnswerThatAsksAgainKeepsTheNewQuestionOpen) {
    int second = 0;
    // The callback calls Show while the first answer is still being handled. The dialog is open
    // when any callback returns, so the click must tell a renewed question from a finished one and
    // leave the new callback stored; the second click then counts once and closes.
    Dialog->Show("One", "Delete?", [&] { Dialog->Show("Two", "Really?", Counting(second), {}); }, {});
    Dialog->OnClickYes();
    EXPECT_TRUE(Open());
    EXPECT_EQ(TextOf(Dialog->TxtMessage), "Really?");
    Dialog->OnClickYes();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Open());
}

TEST_F(PopupConfirmTest, ExitButtonMethodClosesWithoutAnswering) {
    int yes = 0;
    Dialog->Show("Buy", "Spend 10?", Counting(yes), {});
    Dialog->OnClickExit();
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(Open());
}

using PopupConfirmBareTest = PopupFixture;

TEST_F(PopupConfirmBareTest, DialogWithoutContentReportsAndStillAnswers) {
    // No template was instantiated, so the PopupBase and the label references are unset. Show has
    // to log that and still return the dialog for chaining, and the answer must run and clear its
    // callback with no popup to close.
    PopupConfirm* dialog = PopupConfirm::Instance();
    int yes = 0;
    dialog->Show("T", "M", [&yes] { ++yes; }, {}).HideNo().EditTextYes("OK");
    EXPECT_TRUE(LoggedContaining("PopupBase is not set"));
    dialog->OnClickYes();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(dialog->YesCallback);
}

}  // namespace
