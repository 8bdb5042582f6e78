/*
 * Checks the reward popup and the popup that offers missing currency for a video, both from the
 * real templates. One group shows prize lists and reads back the slots: pictures, sizes, amounts,
 * visibility and row positions. The other plays the whole claim path: show the offer, press the
 * watch button, let the ad close, then compare the balances and the reward popup that follows. The
 * screens must be spawned before a popup's Instance() is used, which the shared setup does.
 */
#include <string>
#include <vector>

#include "PopupsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/PopupClaimCost.h"
#include "ui/popups/PopupReward.h"
#include "ui/popups/RewardShowSlot.h"

namespace {

using ItemType = GameEnum::ItemType;

class RewardPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        SpawnScreens();
    }
    // Indexes here start at 0 while the template's names start at 1, so Slot(0) is the child named
    // Slot1.
    static engine::GameObject* Slot(int i) { return Child("PopupReward", "Slot" + std::to_string(i + 1)); }
};

// What one slot shows: the sprite, its atlas, the icon size and the amount text (empty: hidden).
struct SlotLook {
    const char* Atlas;
    const char* Sprite;
    float Size;
    const char* Amount;
};

struct RewardCase {
    const char* Name;
    std::vector<RewardShowClass> Rewards;
    // One entry per slot expected to be shown; slots past the end of this list must be hidden.
    // With two looks, the third slot is checked as inactive.
    std::vector<SlotLook> Looks;
};

class RewardSlotsTest : public RewardPopupTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardSlotsTest, FillsOneSlotPerPrizeAndHidesTheRest) {
    const RewardCase& c = GetParam();
    PopupReward* popup = PopupReward::Instance();
    // Fills all three slots with boxes first, so a slot left over from this list would be caught
    // when the shorter one is shown.
    popup->Show({{ItemType::Box, 1}, {ItemType::Box, 2}, {ItemType::Box, 3}});  // an earlier, longer list
    popup->Show(c.Rewards);
    EXPECT_TRUE(popup->PopupBase->IsShow());
    ASSERT_EQ(popup->Slots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i + 1));
        engine::GameObject* slot = Slot(i);
        ASSERT_NE(slot, nullptr);
        if (i >= static_cast<int>(c.Looks.size())) {
            EXPECT_FALSE(slot->ActiveSelf());
            continue;
        }
        const SlotLook& look = c.Looks[i];
        EXPECT_TRUE(slot->ActiveSelf());
        RewardShowSlot* show = slot->GetComponent<RewardShowSlot>();
        EXPECT_EQ(show->Icon->Atlas, look.Atlas);
        EXPECT_EQ(show->Icon->Sprite, look.Sprite);
        ASSERT_NE(engine::SpriteAtlas::Get(look.Atlas), nullptr);
        // Matching names alone would also pass for a picture that does not exist, so the atlas
        // itself is asked for the sprite.
        EXPECT_TRUE(engine::SpriteAtlas::Get(look.Atlas)->HasSprite(look.Sprite));
        engine::Vector2 size = show->Icon->gameObject()->GetComponent<engine::RectTransform>()->GetSize();
        EXPECT_FLOAT_EQ(size.x, look.Size);
        EXPECT_FLOAT_EQ(size.y, look.Size);
        const bool amountShown = std::string(look.Amount).size() > 0;
        EXPECT_EQ(show->TxtAmount->gameObject()->ActiveSelf(), amountShown);
        if (amountShown) {
            EXPECT_EQ(show->TxtAmount->GetText(), look.Amount);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RewardSlotsTest,
    ::testing::Values(
        RewardCase{"GoldAndDiamond",
                   {{ItemType::Gold, 300}, {ItemType::Diamond, 5}},
                   {{"UI", "gold_icon", 100, "300"}, {"UI", "diamond_icon", 100, "5"}}},
        RewardCase{"Skin", {{ItemType::Skin, 3}}, {{"Skin", "s_3", 128, ""}}},
        RewardCase{"BoxAfterGold", {{ItemType::Gold, 50}, {ItemType::Box, 2}}, {{"UI", "gold_icon", 100, "50"}, {"Box", "box_2", 128, ""}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Four prizes meet three slots: the third slot reads 3, so the list is cut at its end and the
// fourth prize has no slot.
TEST_F(RewardPopupTest, MorePrizesThanSlotsShowsWhatFitsAndTheCloseButtonCloses) {
    PopupReward* popup = PopupReward::Instance();
    popup->Show({{ItemType::Gold, 1}, {ItemType::Gold, 2}, {ItemType::Gold, 3}, {ItemType::Gold, 4}});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i)->ActiveSelf());
    EXPECT_EQ(popup->Slots[2]->TxtAmount->GetText(), "3");
    // Gives the opening time to play before the press; the longer wait below does the same for the
    // close before the panel is checked.
    Seconds(0.4);
    Press("PopupReward", "ButtonClose");
    EXPECT_FALSE(popup->PopupBase->IsShow());
    Seconds(0.8);
    EXPECT_FALSE(Visible("PopupReward", "PanelMain"));
}

TEST_F(RewardPopupTest, TheShownPrizesSitInTheMiddleOfTheRow) {
    PopupReward* popup = PopupReward::Instance();
    auto x = [](int i) { return Slot(i)->GetComponent<engine::RectTransform>()->AnchoredPosition.x; };
    popup->Show({{ItemType::Gold, 1}, {ItemType::Gold, 2}, {ItemType::Gold, 3}});
    // The reference places are taken from the full row rather than written as numbers, so the
    // template can move its slots. If they stood at -200, 0 and 200, one prize would belong at 0
    // and two at -100 and 100.
    const float left = x(0), middle = x(1), right = x(2);
    ASSERT_LT(left, middle);
    const struct {
        size_t Prizes;
        std::vector<float> Places;
    } cases[] = {{1, {middle}}, {2, {(left + middle) * 0.5f, (middle + right) * 0.5f}}, {3, {left, middle, right}}};
    for (const auto& c : cases) {
        // The same popup is shown again with one, two and three prizes, so places must be worked
        // out anew on each Show and not shifted from the previous ones.
        popup->Show(std::vector<RewardShowClass>(c.Prizes, RewardShowClass{ItemType::Gold, 10}));
        for (size_t i = 0; i < c.Prizes; ++i) EXPECT_FLOAT_EQ(x(static_cast<int>(i)), c.Places[i]) << c.Prizes << " prizes, slot " << i;
    }
}

struct ClaimCase {
    const char* Name;
    ItemType Type;
    const char* Description;
    const char* Sprite;
    // The currency really paid, which can differ from the requested type: asking for a skin offers
    // and pays diamonds.
    ItemType Paid;
};

class ClaimCostTest : public RewardPopupTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimCostTest, OffersTheMissingCurrencyAndPaysItForTheVideo) {
    const ClaimCase& c = GetParam();
    // The watch button needs a loaded video, so the ads are made ready before the offer is shown.
    AdsReady();
    PopupClaimCost* popup = PopupClaimCost::Instance();
    int claims = 0;
    popup->ClaimCallback.AddListener([&claims] { ++claims; });
    popup->Show(c.Type);
    const bool gold = c.Paid == ItemType::Gold;
    const int amount = gold ? popup->GoldReward : popup->DiamondReward;
    // With an amount of 0 the balance checks below would pass even if nothing were paid.
    ASSERT_GT(amount, 0) << "the template sets the amounts";
    EXPECT_EQ(TextOf("PopupClaimCost", "TxtDescription"), c.Description);
    EXPECT_EQ(TextOf("PopupClaimCost", "TxtValue"), "获得" + std::to_string(amount));
    EXPECT_EQ(popup->Icon->Sprite, c.Sprite);

    const int goldBefore = Gold(), diamondBefore = Diamond();
    Press("PopupClaimCost", "ButtonWatch");
    WatchAd();
    // Both balances are compared, so paying the wrong currency fails as well as paying the wrong
    // amount. For the gold case, gold grows by amount and diamonds stay as they were.
    EXPECT_EQ(Gold(), goldBefore + (gold ? amount : 0));
    EXPECT_EQ(Diamond(), diamondBefore + (gold ? 0 : amount)) << "no bonus diamond here";
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(popup->IsShow());
    PopupReward* reward = PopupReward::Instance();
    EXPECT_TRUE(reward->PopupBase->IsShow());
    EXPECT_TRUE(Slot(0)->ActiveSelf());
    // The claim is passed on as a list of one prize, so the second slot must be hidden.
    EXPECT_FALSE(Slot(1)->ActiveSelf());
    EXPECT_EQ(reward->Slots[0]->Icon->Sprite, c.Sprite);
    EXPECT_EQ(reward->Slots[0]->TxtAmount->GetText(), std::to_string(amount));
}

INSTANTIATE_TEST_SUITE_P(
    Types, ClaimCostTest,
    ::testing::Values(ClaimCase{"Gold", ItemType::Gold, "金币不足", "gold_icon", ItemType::Gold},
                      ClaimCase{"Diamond", ItemType::Diamond, "钻石不足！", "diamond_icon", ItemType::Diamond},
                      ClaimCase{"Skin", ItemType::Skin, "钻石不足！", "diamond_icon", ItemType::Diamond}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
