#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameCapture.h"
#include "game/LevelModels.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "render/GameWindowFixture.h"
#include "render/PngFile.h"
#include "engine/ui/Text.h"
#include "engine/window/WindowLoop.h"
#include "game/Constants.h"
#include "app/autopilot/Autopilot.h"
#include "game/match/Mission.h"
#include "game/player/P_Controller.h"
#include "render/GlSceneFixture.h"
#include "ui/home/PopupInputName.h"

using namespace engine;

namespace {

constexpr int Width = 800, Height = 450;
constexpr double Step30 = 1.0 / 30.0;
// About 8 s of game time pass before the wheel brings the player in; the run goes on past that.
constexpr int Frames = 330;

// The largest share of the frame that one colour (in steps of 32) covers.
double LargestColourShare(const CapturedFrame& image) {
    std::map<int, size_t> counts;
    for (size_t i = 0; i + 2 < image.Pixels.size(); i += 3)
        ++counts[(image.Pixels[i] / 32) * 64 + (image.Pixels[i + 1] / 32) * 8 + image.Pixels[i + 2] / 32];
    size_t most = 0;
    for (auto& [key, n] : counts) most = std::max(most, n);
    return static_cast<double>(most) / static_cast<double>(image.Pixels.size() / 3);
}

// Glyphs in the text's box on screen: some pixels in the text's colour, but not a filled block,
// and rows that cross sharp light-dark edges.
bool InkOf(const CapturedFrame& image, const Text& text) {
    const auto* rt = text.GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas || canvas->RenderMode != CanvasRenderMode::ScreenSpace) return false;
    Rect r = rt->WorldRect();
    Vector2 a = canvas->CanvasToScreen({r.XMin(), r.YMin()}), b = canvas->CanvasToScreen({r.XMax(), r.YMax()});
    int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x))), x1 = std::min(image.Width - 1, static_cast<int>(std::max(a.x, b.x)));
    int y0 = std::max(0, image.Height - static_cast<int>(std::max(a.y, b.y)));
    int y1 = std::min(image.Height - 1, image.Height - static_cast<int>(std::min(a.y, b.y)));
    if ((x1 - x0) * (y1 - y0) < 200) return false;
    Color c = text.EffectiveColor();
    int inked = 0, edgeRows = 0, total = 0;
    for (int y = y0; y <= y1; ++y) {
        int edges = 0;
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = image.At(x, y);
            int dr = p[0] - static_cast<int>(c.r * 255), dg = p[1] - static_cast<int>(c.g * 255),
                db = p[2] - static_cast<int>(c.b * 255);
            if (dr * dr + dg * dg + db * db < 70 * 70) ++inked;
            ++total;
            if (x > x0) {
                const uint8_t* q = image.At(x - 1, y);
                if (std::abs((p[0] + p[1] + p[2]) - (q[0] + q[1] + q[2])) > 150) ++edges;
            }
        }
        if (edges >= 4) ++edgeRows;
    }
    double share = static_cast<double>(inked) / total;
    return share > 0.01 && share < 0.75 && edgeRows >= 3;
}

// Counts the visible screen texts (below `under`, when given) whose glyphs show in the image.
int TextsShown(const CapturedFrame& image, const GameObject* under = nullptr) {
    int shown = 0;
    for (Text* t : FindObjectsOfType<Text>()) {
        if (!t->gameObject()->ActiveInHierarchy() || t->PlainText().empty() || t->EffectiveColor().a < 0.5f) continue;
        if (under && !t->transform()->IsChildOf(under->transform())) continue;
        if (InkOf(image, *t)) ++shown;
    }
    return shown;
}

// The game as the program starts it, in a hidden window, with the autopilot at the controls.
class GameWindowTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        ASSERT_TRUE(SceneManager::LoadSceneNow(Constants::GameScene));
        pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
        options.Width = Width;
        options.Height = Height;
        options.Hidden = true;
        options.Frames = Frames;
        options.FixedDeltaTime = Step30;
        options.ScreenshotPath = _data + "/shot.png";
    }
    // Runs the window; false (the test skips) when this machine cannot open one.
    bool Run() {
        code = WindowLoop::Run(options);
        // HIDESEEK_SHOT_DIR keeps the pictures for a person to look at.
        if (const char* keep = std::getenv("HIDESEEK_SHOT_DIR"); keep && std::filesystem::exists(options.ScreenshotPath)) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '_');  // a test of a parameter list
            std::filesystem::copy_file(options.ScreenshotPath, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return !(code != 0 && WindowLoop::LastRun().Frames == 0);
    }

    Ref<Autopilot> pilot;
    WindowOptions options;
    int code = -1;
};

TEST_F(GameWindowTest, FirstMatchRendersTheLevelFiguresAndWidgetText) {
    int matchFrame = 0;
    options.AfterStep = [&](int frame) {
        if (!matchFrame && pilot && pilot->IsMatchStarted()) matchFrame = frame;
    };
    if (!Run()) GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(WindowLoop::LastRun().Frames, Frames);
    ASSERT_GT(matchFrame, 0) << "the match never started";
    EXPECT_LT(matchFrame, Frames - 20) << "the match should run in the window for a while";
    EXPECT_NE(FindObjectOfType<P_Controller>(), nullptr);
    const RenderStats& stats = WindowLoop::LastRun().LastFrame;
    EXPECT_GT(stats.Objects, 25) << "the level is drawn";
    EXPECT_GE(stats.Figures, 3) << "the player and the bots are posed";

    CapturedFrame image = LoadPng(options.ScreenshotPath);
    ASSERT_EQ(image.Width, Width);
    EXPECT_GE(DistinctColours(image), 8);
    EXPECT_LT(LargestColourShare(image), 0.6) << "one colour fills most of the frame";
    EXPECT_GE(TextsShown(image), 1) << "no widget text shows in the frame";
}

TEST_F(GameWindowTest, WinPopupShowsOverTheMatch) {
    const std::string popupFile = std::string(HIDESEEK_ASSETS_DIR) + "/Resources/UI/PopupWin.json";
    std::ifstream scene(std::string(HIDESEEK_ASSETS_DIR) + "/scenes/GameScene.json");
    std::stringstream text;
    text << scene.rdbuf();
    if (!std::filesystem::exists(popupFile) || text.str().find("UI/PopupWin") == std::string::npos)
        GTEST_SKIP() << "the win popup is not in the game scene yet";

    int shownFrame = 0;
    bool hook = true;
    options.AfterStep = [&](int frame) {
        if (shownFrame || !pilot || !pilot->IsMatchStarted()) return;
        hook = static_cast<bool>(Mission::ShowWinPopup);
        if (hook) Mission::ShowWinPopup(GameEnum::EndGameType::Win);
        shownFrame = frame;
    };
    if (!Run()) GTEST_SKIP() << "no GL window can be opened here";
    if (!hook) GTEST_SKIP() << "nothing fills the win popup's hook yet";
    ASSERT_EQ(code, 0);
    ASSERT_GT(shownFrame, 0) << "the match never started";
    ASSERT_LT(shownFrame, Frames - 30) << "too few frames left to show the popup";

    GameObject* popup = nullptr;
    for (const auto& go : World::Get().Objects())
        if (go->Name() == "PopupWin") popup = go.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ActiveInHierarchy());
    CapturedFrame image = LoadPng(options.ScreenshotPath);
    ASSERT_EQ(image.Width, Width);
    EXPECT_GE(DistinctColours(image), 5);
    EXPECT_GE(TextsShown(image, popup), 1) << "the popup's texts do not show";
}

// A match on each map in the window: the last frame shows the player's character, unhidden, in
// the middle part of the picture (the follow camera keeps it framed wherever the walk went).
class GameWindowMapTest : public GameWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameWindowMapTest, TheCharacterIsInFrameOnEveryMap) {
    const std::vector<LevelConfig> rows = LevelModels::GetMapLevel(GetParam());
    ASSERT_FALSE(rows.empty());
    LevelModels::GetData().PlayId = rows.front().PlayId;
    // A returning player: no first-match card over the middle of the picture.
    VexSave::SetFirstTutorial();
    PopupInputName::SetName();
    ASSERT_TRUE(SceneManager::LoadSceneNow(Constants::GameScene));
    pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    options.Frames = 360;  // the wheel (and the role popup from the fifth row), then a few seconds of play
    if (!Run()) GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_EQ(code, 0);
    P_Controller* player = FindObjectOfType<P_Controller>();
    ASSERT_NE(player, nullptr) << "the match never started";
    ASSERT_EQ(Mission::Instance()->gameObject()->Name(), "Mission_" + std::to_string(GetParam()));
    const Camera* camera = Camera::Current();
    ASSERT_NE(camera, nullptr);
    const Vector3 chest = player->transform()->Position() + Vector3(0.f, 0.8f, 0.f);
    const Vector3 p = camera->WorldToScreenPoint(chest, {static_cast<float>(Width), static_cast<float>(Height)});
    ASSERT_GT(p.z, 0.f) << "behind the camera";
    EXPECT_GT(p.x, Width * 0.2f);
    EXPECT_LT(p.x, Width * 0.8f);
    EXPECT_GT(p.y, Height * 0.15f);
    EXPECT_LT(p.y, Height * 0.85f);
    EXPECT_FALSE(Physics::Linecast(camera->transform()->Position(), chest, 1 << 0)) << "a wall hides the character";

    // The torso's colour (whatever the light makes of it) shows around the projected chest.
    const MeshRenderer* torso = nullptr;
    std::vector<MeshRenderer*> renderers;
    player->gameObject()->GetComponentsInChildren<MeshRenderer>(renderers);
    for (MeshRenderer* r : renderers)
        if (r->gameObject()->Name() == "Torso") torso = r;
    ASSERT_NE(torso, nullptr);
    auto chroma = [](float r, float g, float b) {
        const float sum = std::max(r + g + b, 1e-3f);
        return Vector2(r / sum, g / sum);
    };
    const Vector2 want = chroma(torso->Color.r, torso->Color.g, torso->Color.b);
    CapturedFrame image = LoadPng(options.ScreenshotPath);
    ASSERT_EQ(image.Width, Width);
    // The box the character covers on screen, feet to the top of the head.
    const Vector2 size{static_cast<float>(Width), static_cast<float>(Height)};
    const Vector3 feet = camera->WorldToScreenPoint(player->transform()->Position(), size);
    const Vector3 top = camera->WorldToScreenPoint(player->transform()->Position() + Vector3(0.f, 1.7f, 0.f), size);
    const int y0 = static_cast<int>(std::min(feet.y, top.y)), y1 = static_cast<int>(std::max(feet.y, top.y));
    const int half = std::max(4, (y1 - y0) / 4);
    int matching = 0, total = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) continue;
            const uint8_t* px = image.At(x, y);
            ++total;
            if (px[0] + px[1] + px[2] > 40 && glm::distance(chroma(px[0], px[1], px[2]), want) < 0.06f) ++matching;
        }
    ASSERT_GT(total, 100) << "the character is a speck";
    // (A catch puff or a booster effect may pass in front for a moment: a share of the box is enough.)
    EXPECT_GT(matching, total / 20) << "the character does not show where it stands (" << matching << " of " << total << ")";
}

INSTANTIATE_TEST_SUITE_P(AllMaps, GameWindowMapTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

}  // namespace

namespace {

// While the store cannot save, the window says so at the top, over the game; once a save works
// again the notice is gone.
TEST_F(GameWindowTest, TheWindowSaysSoWhileProgressIsNotBeingSaved) {
    const std::string store = PlayerPrefs::FilePath();
    std::filesystem::remove(store);
    std::filesystem::create_directory(store);  // nothing can be renamed over a folder
    PlayerPrefs::SetInt("probe", 1);
    ASSERT_NE(PlayerPrefs::SaveProblem(), "");
    options.Frames = 4;
    if (!Run()) GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(WindowLoop::LastRun().SaveNoticeFrames, 4);
    CapturedFrame image = LoadPng(options.ScreenshotPath);
    ASSERT_EQ(image.Width, Width);
    const Rgb notice = Sample(image, Width / 2, 4);  // the notice box above its text
    EXPECT_TRUE(Dominant(notice, 'r')) << notice;

    std::filesystem::remove(store);
    ASSERT_TRUE(PlayerPrefs::Save());
    options.Frames = 2;
    ASSERT_TRUE(Run());
    EXPECT_EQ(WindowLoop::LastRun().SaveNoticeFrames, 0);
}

}  // namespace
