/*
 * Plays the real game in a hidden window through a script that opens the skin tab, the box tab and
 * the map cards, and checks the pictures shown there. Each time the script asks for a screenshot,
 * the window loop's callback reads back the pictures' textures and their widgets' screen
 * rectangles, so both describe the same frame. After the run, each picture is tested for content,
 * compared with its place in the saved screenshot and compared with the others of its group. The
 * run is skipped when no GL window opens.
 */
#include <stb_image.h>

#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/World.h"
#include "engine/render/PictureRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/WindowLoop.h"
#include "support/RealGameFixture.h"
#include "ui/shop/BoxSlot.h"
#include "ui/shop/SkinSlot.h"

namespace {

// Average colour per channel on the 0 to 255 scale of the pixel bytes.
struct Mean {
    double R = 0, G = 0, B = 0;
};

// A picture's pixels as drawn (RGBA, bottom row first) and what a widget showing it covered on screen.
struct Shown {
    std::string Picture;
    engine::PictureTexture Texture;
    std::vector<unsigned char> Pixels;
    float Left = 0, Bottom = 0, Right = 0, Top = 0;  // screen pixels, y up
    bool Covered = false;                            // under a lock: drawn, but not seen as it is
};

// The middle `share` of the picture, averaged.
Mean TextureMiddle(const Shown& s, float share) {
    // Averages a centred block. With a width of 100 and a share of 0.5 it takes columns 25 to 74.
    // The block must hold at least one pixel, since n is the divisor.
    Mean m;
    int n = 0;
    const int w = s.Texture.Width, h = s.Texture.Height;
    for (int y = static_cast<int>(h * (0.5f - share / 2)); y < static_cast<int>(h * (0.5f + share / 2)); ++y)
        for (int x = static_cast<int>(w * (0.5f - share / 2)); x < static_cast<int>(w * (0.5f + share / 2)); ++x, ++n) {
            // Four bytes per pixel; alpha is left out of the average.
            const unsigned char* p = &s.Pixels[(static_cast<size_t>(y) * w + x) * 4];
            m.R += p[0], m.G += p[1], m.B += p[2];
        }
    return {m.R / n, m.G / n, m.B / n};
}

// The middle `share` of the widget's rectangle on the screenshot (RGB rows from the top).
Mean ScreenMiddle(const Shown& s, const unsigned char* image, int width, int height, float share) {
    Mean m;
    int n = 0;
    // The rectangle is shrunk around its centre, so frames and neighbours at the widget's edge
    // stay out of the average.
    const float cx = (s.Left + s.Right) / 2, cy = (s.Bottom + s.Top) / 2;
    const float hw = (s.Right - s.Left) * share / 2, hh = (s.Top - s.Bottom) * share / 2;
    for (int y = static_cast<int>(cy - hh); y < static_cast<int>(cy + hh); ++y)
        for (int x = static_cast<int>(cx - hw); x < static_cast<int>(cx + hw); ++x, ++n) {
            // Widget coordinates count from the bottom and the image rows from the top, so the row
            // is flipped: with a height of 540, y = 0 reads row 539. Three bytes per pixel, as the
            // loader is told to deliver.
            const unsigned char* p = &image[(static_cast<size_t>(height - 1 - y) * width + x) * 3];
            m.R += p[0], m.G += p[1], m.B += p[2];
        }
    return {m.R / n, m.G / n, m.B / n};
}

// Pixels of `a` and `b` (same size) that differ clearly in some channel, as a share of all.
double DifferentShare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    // Pictures of different size cannot be matched pixel by pixel and count as wholly different;
    // the empty case also keeps the division below from a zero count.
    if (a.size() != b.size() || a.empty()) return 1.0;
    size_t differ = 0;
    // One channel more than 24 apart is enough, which leaves out small rounding differences; alpha
    // is not compared.
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        if (std::abs(a[i] - b[i]) > 24 || std::abs(a[i + 1] - b[i + 1]) > 24 || std::abs(a[i + 2] - b[i + 2]) > 24) ++differ;
    return static_cast<double>(differ) / static_cast<double>(a.size() / 4);
}

// Pixels unlike the picture's corner (its background), as a share of all: what the subject covers.
double SubjectShare(const std::vector<unsigned char>& p) {
    // The first pixel must exist, as it serves as the background sample for the whole picture.
    if (p.size() < 4) return 0.0;
    size_t subject = 0;
    // The three differences are added up, unlike in the pairwise comparison: 15 in each channel
    // gives 45 and counts as subject, though no single channel stands out.
    for (size_t i = 0; i + 3 < p.size(); i += 4)
        if (std::abs(p[i] - p[0]) + std::abs(p[i + 1] - p[1]) + std::abs(p[i + 2] - p[2]) > 40) ++subject;
    return static_cast<double>(subject) / static_cast<double>(p.size() / 4);
}

// The real game in a hidden window, played through the real home buttons by a script, as
// `hideseek --script FILE --window` plays it.
class ShopPicturesWindowTest : public RealGameFixture {
protected:
    void SetUp() override {
        RealGameFixture::SetUp();
        // Chooses SDL's offscreen driver only when neither a driver nor a display is set, so a
        // developer's own setting wins. It has to happen before the window loop starts SDL video.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Comes after the base set-up and before the loop runs, because this test needs real
        // drawing.
        engine::Application::SetHeadless(false);
        ReturningPlayer();
    }

    // What the images on screen of type `Slot` (their `Icon` field) show, read back while the frame is current.
    template <class Slot, class IconOf>
    static std::vector<Shown> ShownPictures(IconOf icon) {
        std::vector<Shown> shown;
        for (Slot* slot : engine::FindObjectsOfType<Slot>()) {
            // The caller's function picks the image out of the slot, as each slot type keeps it in
            // a different field.
            engine::Image* image = icon(*slot);
            // Slots without an icon or in a hidden branch are skipped, so the number of results is
            // the number of pictures on show.
            if (!image || !image->gameObject()->ActiveInHierarchy()) continue;
            shown.push_back(Read(*image));
        }
        return shown;
    }
    static Shown Read(const engine::Image& image) {
        Shown s;
        const engine::Sprite* sprite = image.ResolveSprite();
        if (!sprite) return s;
        s.Picture = sprite->Picture;
        // Looked up by name and size together. If no such texture exists, Pixels stays empty, and
        // ExpectShownAndDrawn reports that as a picture not drawn.
        if (const engine::PictureTexture* t = engine::Pictures::Find(sprite->Picture, sprite->Size)) {
            s.Texture = *t;
            // Reads from the GPU, so the GL context must be current; that is why the reading
            // happens inside the loop's screenshot callback.
            s.Pixels = engine::PictureRenderer::ReadPixels(*t);
        }
        engine::Canvas* root = image.rectTransform()->GetCanvas()->RootCanvas();
        const engine::Rect r = image.DrawRect();
        // Two opposite corners go from the image's own space through its transform and then the
        // root canvas to screen pixels. Two are enough only while the widget is not rotated.
        const engine::Vector3 low = image.transform()->TransformPoint({r.XMin(), r.YMin(), 0});
        const engine::Vector3 high = image.transform()->TransformPoint({r.XMax(), r.YMax(), 0});
        const engine::Vector2 a = root->CanvasToScreen({low.x, low.y}), b = root->CanvasToScreen({high.x, high.y});
        s.Left = a.x, s.Bottom = a.y, s.Right = b.x, s.Top = b.y;
        return s;
    }
    static std::vector<Shown> ImagesUnder(const std::string& path) {
        std::vector<Shown> shown;
        engine::GameObject* root = WidgetPath::Find(path);
        if (!root) return shown;
        std::vector<engine::Image*> images;
        root->GetComponentsInChildren<engine::Image>(images);
        for (engine::Image* image : images)
            if (const engine::Sprite* s = image->ResolveSprite(); s && !s->Picture.empty()) {
                shown.push_back(Read(*image));
                // The lock is looked for beside the image, under the same parent. An existing but
                // switched-off lock leaves the picture uncovered.
                engine::Transform* lock = image->transform()->Parent()->Find("PanelLock");
                shown.back().Covered = lock && lock->gameObject()->ActiveSelf();
            }
        return shown;
    }

    // Each picture is drawn, covers a fair part of itself, and is what its widget shows on screen.
    static void ExpectShownAndDrawn(const std::vector<Shown>& shown, const std::string& screenshot, const char* what) {
        int width = 0, height = 0, channels = 0;
        // The 3 asks for RGB whatever the file holds, which matches the three-byte step in
        // ScreenMiddle.
        unsigned char* image = stbi_load(screenshot.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(image, nullptr) << "no screenshot of the " << what;
        for (const Shown& s : shown) {
            ASSERT_FALSE(s.Pixels.empty()) << s.Picture << " was not drawn by the time the " << what << " showed";
            // More than 6 percent of the pixels must differ from the corner, which a plain
            // background would not reach.
            EXPECT_GT(SubjectShare(s.Pixels), 0.06) << s.Picture << " is nearly blank";
            // A locked picture must still have been drawn, but the lock changes its colours on
            // screen, so the comparison is left out.
            if (s.Covered) continue;
            // The same middle 30 percent is averaged on both sides. Averages cope with the picture
            // being scaled to the widget, where single pixels would not match.
            const Mean texture = TextureMiddle(s, 0.3f), screen = ScreenMiddle(s, image, width, height, 0.3f);
            EXPECT_NEAR(screen.R, texture.R, 14) << s.Picture << ": the screen does not show the picture";
            EXPECT_NEAR(screen.G, texture.G, 14) << s.Picture << ": the screen does not show the picture";
            EXPECT_NEAR(screen.B, texture.B, 14) << s.Picture << ": the screen does not show the picture";
        }
        stbi_image_free(image);
    }
};

TEST_F(ShopPicturesWindowTest, TheShopShowsADifferentPictureOfEachSkinAndBoxAndTheMapCardsShowTheirMaps) {
    const std::string shots = AssetsDir() + "/shots";
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SplashScene"));
    ScriptRunner runner([](const std::string&) {});
    // One JSON command per line. The waits after each tap give the popup time to open and its
    // pictures time to be drawn before the screenshot.
    ASSERT_TRUE(runner
                    .Load(R"({"wait_for": "home", "timeout": 20}
{"wait": 1}
{"tap": "UI_HomeButtonsA/ButtonSkinShop"}
{"wait": 1.2}
{"screenshot": ")" + shots +
                          R"(/skins.png"}
{"tap": "PopupSkin/Canvas/PanelMain/Tabs/TabBox"}
{"wait": 1}
{"screenshot": ")" + shots +
                          R"(/boxes.png"}
{"tap": "PopupSkin/Canvas/PanelMain/ButtonClose"}
{"wait": 1}
{"tap": "UI_HomeButtonsB/Content/ButtonMaps"}
{"wait": 1.2}
{"screenshot": ")" + shots +
                          R"(/maps.png"})")
                    .Ok());
    runner.SetWindowed(true);
    // Keyed by the full screenshot path, so the readings can be matched to their image file after
    // the loop has ended.
    std::map<std::string, std::vector<Shown>> seen;  // by screenshot
    engine::WindowOptions options;
    options.Width = 960;
    options.Height = 540;
    options.Hidden = true;
    // A fixed step makes the script's waits last the same number of frames on a fast or a slow
    // machine.
    options.FixedDeltaTime = ScriptRunner::FrameSeconds;
    // The runner wraps each step: it acts before the frame and looks at the outcome after it.
    options.BeforeStep = [&](int) { runner.BeforeFrame(); };
    options.AfterStep = [&](int frame) {
        runner.AfterFrame();
        // The frame limit ends a script that never finishes; the IsDone check after the run then
        // reports it.
        if (runner.IsDone() || frame > 3000) engine::Application::Quit();
    };
    // Drawn and shown: read what the screens show in the very frame the screenshot keeps.
    options.ScreenshotNow = [&] {
        // Takes the pending request from the runner and hands the path back to the loop. A path
        // with none of the three endings records nothing.
        std::string path = runner.TakeScreenshotRequest();
        if (path.ends_with("skins.png"))
            seen[path] = ShownPictures<SkinSlot>([](SkinSlot& s) { return s.SkinIcon.Get(); });
        else if (path.ends_with("boxes.png"))
            seen[path] = ShownPictures<BoxSlot>([](BoxSlot& s) { return s.BoxIcon.Get(); });
        else if (path.ends_with("maps.png"))
            seen[path] = ImagesUnder("UI_Maps/PanelMain");
        return path;
    };
    const int code = engine::WindowLoop::Run(options);
    // Skips only when the loop failed before its first frame. A failure after that goes on to the
    // checks below.
    if (code != 0 && engine::WindowLoop::LastRun().Frames == 0) GTEST_SKIP() << "no GL window can be opened here";
    ASSERT_TRUE(runner.Status().Ok()) << runner.Status().Message;
    ASSERT_TRUE(runner.IsDone());

    // A screenshot that was never taken yields an empty list, which the size checks report. The
    // references stay valid because a std::map does not move its entries when others are added.
    const std::vector<Shown>& skins = seen[shots + "/skins.png"];
    const std::vector<Shown>& boxes = seen[shots + "/boxes.png"];
    const std::vector<Shown>& maps = seen[shots + "/maps.png"];
    EXPECT_EQ(skins.size(), 16u);
    EXPECT_EQ(boxes.size(), 6u);
    EXPECT_EQ(maps.size(), 4u);
    // Compared with the file on disk, so this has to wait until the loop has saved the
    // screenshots.
    ExpectShownAndDrawn(skins, shots + "/skins.png", "skin tab");
    ExpectShownAndDrawn(boxes, shots + "/boxes.png", "box tab");
    ExpectShownAndDrawn(maps, shots + "/maps.png", "map cards");
    // Skins differ only in what the figure wears: small, but never nothing.
    for (const auto* family : {&skins, &boxes, &maps})
        for (size_t a = 0; a < family->size(); ++a)
            for (size_t b = a + 1; b < family->size(); ++b)
                EXPECT_GT(DifferentShare((*family)[a].Pixels, (*family)[b].Pixels), 0.004)
                    << (*family)[a].Picture << " and " << (*family)[b].Picture << " look the same";
}

}  // namespace
