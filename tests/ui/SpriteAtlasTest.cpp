/*
 * Tests loading sprite atlases from JSON, looking sprites up by name, and what is reported when
 * either fails. The fixture writes a small UI atlas into the assets folder and redirects the log
 * into a list, so tests can count how often a problem is mentioned. Atlases stay loaded between
 * calls to Get, which is why the fixture unloads them before and after each test. The last test
 * turns from the written atlas to the game's own assets.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Lives outside the fixture because the sink is a plain function, which has no fixture object to
// write to. SetUp empties it, so lines don't carry over from one test to the next.
std::vector<std::string> logged;
void Capture(LogLevel, std::string_view text) { logged.emplace_back(text); }

class SpriteAtlasTest : public EngineFixture {
protected:
    // Atlases are unloaded before the new one is written, or a UI atlas kept from an earlier test
    // would answer instead of this one. The list is cleared before the sink is set, so it holds
    // only lines logged from then on.
    void SetUp() override {
        EngineFixture::SetUp();
        SpriteAtlas::UnloadAll();
        logged.clear();
        Log::SetSink(Capture);
        WriteAsset("atlases/UI.json", R"({"sprites": [
            {"name": "gold_icon", "color": "#FFC83D", "shape": "circle", "glyph": "G", "size": [100, 80]},
            {"name": "white"}]})");
    }
    // The sink goes first, so nothing logged during unloading or the base teardown reaches
    // Capture.
    void TearDown() override {
        Log::SetSink(nullptr);
        SpriteAtlas::UnloadAll();
        EngineFixture::TearDown();
    }
    // Counts lines, not occurrences: the comparison adds 0 or 1, so a line holding the word twice
    // still counts once.
    size_t LinesMentioning(const std::string& word) const {
        size_t n = 0;
        for (auto& line : logged) n += line.find(word) != std::string::npos;
        return n;
    }
};

TEST_F(SpriteAtlasTest, ListsItsSpritesWithTheirLook) {
    const SpriteAtlas* atlas = SpriteAtlas::Get("UI");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->Sprites().size(), 2u);
    const Sprite* gold = atlas->GetSprite("gold_icon");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Atlas, "UI");
    EXPECT_EQ(gold->Shape, SpriteShape::Circle);
    EXPECT_EQ(gold->Glyph, "G");
    EXPECT_EQ(gold->Size, Vector2(100, 80));
    // The middle pair of #FFC83D is C8, which is 200, so green is 200/255 or about 0.784.
    EXPECT_NEAR(gold->Color.g, 0xC8 / 255.f, 1e-6);
    // This sprite gives only a name, so the rectangle is the default shape.
    EXPECT_EQ(atlas->GetSprite("white")->Shape, SpriteShape::Rect);
    EXPECT_EQ(SpriteAtlas::Get("UI"), atlas);  // loaded once
    EXPECT_EQ(SpriteAtlas::AvailableAtlases(), std::vector<std::string>{"UI"});
}

TEST_F(SpriteAtlasTest, MissingSpriteIsLoggedOnceAndNotFatal) {
    GameObject* go = GameObject::Create("Icon");
    auto* image = go->AddComponent<Image>();
    EXPECT_FALSE(image->SetSprite("UI", "item_unicorn"));
    EXPECT_EQ(image->ResolveSprite(), nullptr);
    EXPECT_EQ(image->ResolveSprite(), nullptr);
    // The fourth request for the same missing name, after one SetSprite and two ResolveSprite
    // calls; together they may log just one line.
    EXPECT_FALSE(image->SetSprite("UI", "item_unicorn"));
    EXPECT_EQ(LinesMentioning("item_unicorn"), 1u);
    // The name stays visible in the scene dump, marked.
    DescribeList facts;
    image->Describe(facts);
    ASSERT_EQ(facts.size(), 1u);
    EXPECT_EQ(facts[0].second, "UI/item_unicorn (missing)");

    // An earlier miss doesn't stick to the image: a name that exists is accepted and resolved
    // afterwards.
    EXPECT_TRUE(image->SetSprite("UI", "gold_icon"));
    EXPECT_EQ(image->ResolveSprite()->Name, "gold_icon");
    Step();  // drawing and frames go on
}

TEST_F(SpriteAtlasTest, MissingOrBrokenAtlasIsLoggedOnce) {
    EXPECT_EQ(SpriteAtlas::Get("Nope"), nullptr);
    EXPECT_EQ(SpriteAtlas::Get("Nope"), nullptr);
    EXPECT_EQ(LinesMentioning("Nope"), 1u);
    EXPECT_EQ(SpriteAtlas::Get("../scenes/StartScene"), nullptr);

    // One bad sprite rejects the whole atlas. Get turns the failure into null and a log line,
    // whereas Parse, called directly in the next test, throws ContentError.
    WriteAsset("atlases/Broken.json", R"({"sprites": [{"name": "a", "shape": "blob"}]})");
    EXPECT_EQ(SpriteAtlas::Get("Broken"), nullptr);
    EXPECT_EQ(LinesMentioning("blob"), 1u);
}

TEST_F(SpriteAtlasTest, ContentErrorsNameTheProblem) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"sprites": {}})", "an atlas is"},
        {R"({"sprites": [{"color": "#fff"}]})", "non-empty \"name\""},
        {R"({"sprites": [{"name": "a"}, {"name": "a"}]})", "used twice"},
        {R"({"sprites": [{"name": "a", "color": "orangeish"}]})", "expected a colour"},
        {R"({"sprites": [{"name": "a", "size": [0, 10]}]})", "two positive numbers"},
        {R"({"sprites": [{"name": "a", "colour": "#fff"}]})", "unknown field \"colour\""},
        {R"({"sprites": [{"name": "a", "picture": "skin"}]})", "\"kind/subject\", not \"skin\""},
        {R"({"sprites": [{"name": "a", "picture": "/3"}]})", "\"kind/subject\""},
        {R"({"sprites": [{"name": "a", "picture": 3}]})", "\"picture\" must be a string"},
    };
    for (const Case& c : cases) {
        try {
            SpriteAtlas::Parse("T", c.Text, "T.json");
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const ContentError& e) {
            // Only a fragment of the message is matched, so its other wording may change. The file
            // name handed to Parse has to appear too, since it tells an author where to look.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("T.json"), std::string::npos) << e.what();
        }
    }
}

// The game's own atlases hold every sprite name its screens ask for.
TEST_F(SpriteAtlasTest, GameAtlasesHoldTheNamesTheScreensUse) {
    // Has to come before the first Get in this test: a UI atlas already loaded from the fixture's
    // folder would be returned again.
    Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
    const SpriteAtlas* ui = SpriteAtlas::Get("UI");
    const SpriteAtlas* skins = SpriteAtlas::Get("Skin");
    const SpriteAtlas* boxes = SpriteAtlas::Get("Box");
    ASSERT_TRUE(ui && skins && boxes) << (logged.empty() ? "" : logged[0]);
    for (const char* name : {"gold_icon", "diamond_icon", "item_block", "item_car", "icon_money", "item_grimace",
                             "item_coca", "c_icon_thief", "c_icon_baby", "c_icon_dad", "item_lightbulbs",
                             "item_gas_canister", "item_lookies", "item_sugar", "item_crystal"})
        EXPECT_TRUE(ui->HasSprite(name)) << name;
    // Both ends are included, so this asks for s_0 to s_15, sixteen names, and the next line for
    // box_0 to box_5.
    for (int id = 0; id <= 15; ++id) EXPECT_TRUE(skins->HasSprite("s_" + std::to_string(id))) << id;
    for (int id = 0; id <= 5; ++id) EXPECT_TRUE(boxes->HasSprite("box_" + std::to_string(id))) << id;
    // The streamed part is evaluated only when the check fails, and then the list has a first line
    // to print.
    EXPECT_TRUE(logged.empty()) << logged[0];
}

}  // namespace
