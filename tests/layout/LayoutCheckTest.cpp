// The interface as laid out at the screen sizes players have: for the home screen and every
// popup of the real game scene, no two texts are drawn over each other, every text fits its
// box and the screen, and reads against what lies under it (contrast 4.5:1 at least).
// Geometry comes from the widget tree; text widths from an estimate of the font's advances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "data/VexSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Translation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/detail/TextLayout.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "framework/PopupBase.h"
#include "game/GameContext.h"

using namespace engine;

namespace {

// Advances of the widget font at size 1: CJK glyphs are square, Latin ones about half as wide.
float EstimatedAdvance(std::string_view text, float size) {
    // At size 20, "OK 名" comes to (0.56 + 0.56 + 0.3 + 1.0) * 20 = 48.4 units.
    float width = 0;
    size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        // Next moves `pos` on and fills `cp`. When it returns false the sum ends there, and the
        // rest of the text adds no width.
        if (!Utf8::Next(text, pos, cp)) break;
        width += (cp >= 0x2E80 ? 1.0f : cp == ' ' ? 0.3f
                                                  : 0.56f) *
                 size;
    }
    return width;
}

// Relative luminance as WCAG defines it: each channel is clamped, turned from sRGB into linear
// light and weighted by how bright the eye sees it. Black gives 0 and white 1; alpha is ignored.
double Luminance(const Color& c) {
    auto channel = [](float v) {
        const double x = std::clamp(static_cast<double>(v), 0.0, 1.0);
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05). Taking the
// larger value on top makes the order of the arguments irrelevant.
double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Walks from the object up to the root and puts each parent's name in front, so the result reads
// from the root down.
std::string PathOf(const GameObject* go) {
    std::string path = go->Name();
    for (Transform* t = go->transform()->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}

// A text as a player sees it: where its letters are (canvas units) and in which colour.
struct ShownText {
    // Points into the loaded scene and is not owned, so a ShownText must not outlive the widget.
    const Text* Widget = nullptr;
    Rect Box;  // the widget's rectangle
    Rect Ink;  // the letters' bounds
    bool Fits = true;
    std::string Path;
};

// The rectangles must cut into each other by more than `slack` on both axes. With a slack of 2,
// the ranges 0..10 and 8..20 do not overlap, while 0..10 and 7..20 do.
bool Overlap(const Rect& a, const Rect& b, float slack) {
    return a.XMin() + slack < b.XMax() && b.XMin() + slack < a.XMax() && a.YMin() + slack < b.YMax() && b.YMin() + slack < a.YMax();
}

// A screen size and the language the texts are shown in (the game's own, or English).
struct LayoutCase {
    int Width, Height;
    bool IsEnglish;
};
// GoogleTest finds this function by the argument's type and uses it to show the parameter in its
// output.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.Width << "x" << c.Height << (c.IsEnglish ? " English" : "");
}

class LayoutCheckTest : public EngineFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The order matters: folders are linked and caches emptied before anything loads, and size and
    // language are set before the scene, so that its widgets start out with them.
    void SetUp() override {
        EngineFixture::SetUp();
        namespace fs = std::filesystem;
        // Whatever stands at these two paths has to go first, since creating a link throws when
        // the path already exists.
        fs::remove_all(AssetsDir() + "/Resources");
        fs::remove_all(AssetsDir() + "/scenes");
        for (const char* folder : {"Resources", "atlases", "sounds", "scenes"})
            fs::create_directory_symlink(std::string(HIDESEEK_ASSETS_DIR) + "/" + folder, AssetsDir() + "/" + folder);
        Resources::UnloadAll();
        SpriteAtlas::UnloadAll();
        PlayerPrefs::Open(AssetsDir() + "/data");
        // The configuration is static, so it goes back to its defaults before Init; values from an
        // earlier case would otherwise carry over.
        VexSave::VexConfig = VexConfig{};
        VexSave::Init();
        VexSave::SetFirstTutorial();
        GameContext::PlayId = 0;
        Screen::SetSize(GetParam().Width, GetParam().Height);
        Translation::SetCatalogueFolder(std::string(HIDESEEK_BINARY_DIR) + "/locale");
        Translation::SetLanguage(GetParam().IsEnglish ? Language::English : Language::Source);
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // Gives the widgets a few frames to start and settle before anything is measured.
        Step(3);
    }
    // Tweens are stopped first, while the objects they move still exist. The language is global
    // and would otherwise stay English for the tests that follow.
    void TearDown() override {
        Tweens::KillAll();
        Translation::SetLanguage(Language::Source);
        EngineFixture::TearDown();
        PlayerPrefs::Close();
    }

    // The texts under `root` that show now, in draw order.
    static std::vector<ShownText> TextsUnder(GameObject* root) {
        std::vector<Text*> texts;
        root->GetComponentsInChildren<Text>(texts);
        std::vector<ShownText> shown;
        for (Text* t : texts) {
            // A text that is less than half opaque counts as hidden, whether through its own
            // colour here or through its canvas group on the next line.
            if (!t->IsActiveAndEnabled() || t->PlainText().empty() || t->EffectiveColor().a < 0.5f) continue;
            if (CanvasGroup::AlphaOf(t->gameObject()) < 0.5f) continue;
            RectTransform* rt = t->rectTransform();
            if (!rt) continue;
            // Brings the rectangle up to date, because both the box and the local size are read
            // from it below.
            rt->ForceUpdate();
            ShownText s;
            s.Widget = t;
            s.Box = rt->WorldRect();
            s.Path = PathOf(t->gameObject());
            const Vector3 scale = t->transform()->LossyScale();
            const float sx = std::abs(scale.x), sy = std::abs(scale.y);
            // A text scaled down to almost nothing cannot be seen, as in a popup that has not
            // opened yet.
            if (sx < 1e-3f || sy < 1e-3f) continue;
            const Rect local = rt->GetRect();
            // The layout works in the widget's unscaled units with the estimated advances; sx and
            // sy turn the result into canvas units afterwards.
            TextLayoutResult layout = TextLayout::Layout(t->Runs(), static_cast<float>(t->FontSize), 1.f, local.Width, local.Height,
                                                         t->Alignment, true, EstimatedAdvance);
            // The bounds start inside out, so that the first piece sets all four of them.
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (const PlacedText& p : layout.Pieces) {
                minX = std::min(minX, p.X);
                maxX = std::max(maxX, p.X + p.Width);
                minY = std::min(minY, p.Y);
                maxY = std::max(maxY, p.Y + p.Size);
            }
            // Without any piece the bounds are still inside out and must not be used.
            if (layout.Pieces.empty()) continue;
            // Box space: y down from the top-left corner; canvas space: y up.
            const float left = s.Box.XMin(), top = s.Box.YMax();
            // The ink's lower edge lies maxY below the top. With top 100, scale 1, minY 10 and
            // maxY 30, the rectangle starts at y = 70 and is 20 high.
            s.Ink = Rect{left + minX * sx, top - maxY * sy, (maxX - minX) * sx, (maxY - minY) * sy};
            // Wrapping that still overflows, or a word cut between letters, does not fit.
            const float longest = EstimatedAdvance(t->PlainText(), static_cast<float>(t->FontSize));
            // Each limit has one unit of tolerance. The last condition looks at the whole text set
            // on one line: 120 units in a box of 100 fit only if the layout broke them into
            // several lines.
            s.Fits = maxY <= local.Height + 1.f && maxX <= local.Width + 1.f && minX >= -1.f &&
                     (layout.Lines > 1 || longest <= local.Width + 1.f);
            shown.push_back(s);
        }
        return shown;
    }

    // The colour drawn under the middle of `ink`: the last image before the text that covers it.
    static bool BackgroundOf(GameObject* root, const ShownText& text, Color& colour) {
        // Graphics from all screen layers are gathered, not just those under `root`. They come in
        // draw order, so the loop can stop at the text itself and the last match is the topmost
        // image below it.
        std::vector<Graphic*> graphics;
        for (Canvas* layer : Canvas::ScreenLayers()) layer->CollectGraphics(graphics);
        // One point stands for the whole text: an image that lies under only one end of it is not
        // taken as its background.
        const Vector2 middle{text.Ink.XMin() + text.Ink.Width * 0.5f, text.Ink.YMin() + text.Ink.Height * 0.5f};
        bool found = false;
        for (Graphic* g : graphics) {
            if (g == text.Widget) break;
            auto* image = dynamic_cast<Image*>(g);
            if (!image || !image->IsActiveAndEnabled()) continue;
            // Images outside `root` count only if `root` itself carries a Canvas. A home layer is
            // thus judged against everything drawn beneath it, and a panel without a Canvas
            // against its own images alone.
            if (!image->transform()->IsChildOf(root->transform()) && root->GetComponent<Canvas>() == nullptr) continue;
            RectTransform* rt = image->rectTransform();
            if (!rt || !rt->ContainsCanvasPoint(middle)) continue;
            const Sprite* sprite = image->ResolveSprite();
            Color c = image->EffectiveColor();
            // The image tints its sprite, so the channels multiply: 0.5 on a sprite of 0.8 gives
            // 0.4. Alpha multiplies too and can push the image below the limit that follows.
            if (sprite) c = {c.r * sprite->Color.r, c.g * sprite->Color.g, c.b * sprite->Color.b, c.a * sprite->Color.a};
            // A fainter image is passed over and the one found before it stays the background; the
            // colours are not blended.
            if (c.a < 0.6f) continue;
            colour = c;
            found = true;
        }
        // On false `colour` has not been touched, and the caller leaves out the contrast check.
        return found;
    }

    // Everything wrong with what shows under `root`, one line each.
    static std::vector<std::string> Problems(GameObject* root, const std::string& screen) {
        std::vector<std::string> problems;
        const std::vector<ShownText> texts = TextsUnder(root);
        const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
        for (size_t i = 0; i < texts.size(); ++i) {
            const ShownText& a = texts[i];
            if (!a.Fits) problems.push_back(screen + ": \"" + a.Widget->PlainText() + "\" (" + a.Path + ") does not fit its box");
            Canvas* canvas = a.Widget->rectTransform()->GetCanvas();
            if (canvas) {
                // The ink is in canvas units and the limits are in screen units, so both corners
                // go through the text's own canvas. A text without a canvas skips this check.
                const Vector2 lo = canvas->CanvasToScreen({a.Ink.XMin(), a.Ink.YMin()});
                const Vector2 hi = canvas->CanvasToScreen({a.Ink.XMax(), a.Ink.YMax()});
                if (lo.x < -1.f || lo.y < -1.f || hi.x > width + 1.f || hi.y > height + 1.f)
                    problems.push_back(screen + ": \"" + a.Widget->PlainText() + "\" (" + a.Path + ") runs off the screen");
            }
            // Starting after `i` compares each pair once, so an overlap is reported a single time.
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (Overlap(a.Ink, texts[j].Ink, 2.f))
                    problems.push_back(screen + ": \"" + a.Widget->PlainText() + "\" (" + a.Path + ") and \"" +
                                       texts[j].Widget->PlainText() + "\" (" + texts[j].Path + ") overlap");
            Color under;
            if (BackgroundOf(root, a, under)) {
                const double ratio = Contrast(a.Widget->EffectiveColor(), under);
                if (ratio < 4.5) {
                    std::ostringstream m;
                    // The printed ratio is rounded, the comparison is not: 4.496 fails and shows
                    // as 4.50.
                    m.precision(2);
                    m << screen << ": \"" << a.Widget->PlainText() << "\" (" << a.Path << ") has contrast " << std::fixed << ratio
                      << ":1 with what is under it";
                    problems.push_back(m.str());
                }
            }
        }
        return problems;
    }
};

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

TEST_P(LayoutCheckTest, TheHomeScreenAndEveryPopupShowTheirTextsApartInsideTheirBoxesAndReadable) {
    const std::string size = std::to_string(GetParam().Width) + "x" + std::to_string(GetParam().Height) +
                             (GetParam().IsEnglish ? " English" : "");
    // Problems are collected over all screens and checked once at the end, so that a single run
    // lists them all.
    std::vector<std::string> problems;
    // The home screen as it opens: the screen layers that are no popup.
    int layers = 0;
    for (Canvas* layer : Canvas::ScreenLayers()) {
        GameObject* root = layer->gameObject();
        // A layer with a popup above or below it in the tree is left to the second loop, which
        // opens the popups one at a time.
        if (root->GetComponentInParent<PopupBase>() || root->GetComponentInChildren<PopupBase>()) continue;
        ++layers;
        for (const std::string& p : Problems(root, size + " home")) problems.push_back(p);
    }
    // With no layer looked at there would be no problems either, and the test would pass without
    // checking anything. The popup count below guards the second loop in the same way.
    EXPECT_GT(layers, 0);
    // Each popup on its own, shown in full (no tween half way).
    int popups = 0;
    {
        const std::vector<PopupBase*> bases = FindObjectsOfType<PopupBase>();
        for (PopupBase* popup : bases) {
            Transform* panel = popup->PanelMain.Get();
            // A popup without a main panel has nothing to measure and does not count towards the
            // ten.
            if (!panel) continue;
            ++popups;
            popup->gameObject()->SetActive(true);
            // A panel shows only when all its ancestors are active, so the whole chain up to the
            // root is switched on. It stays on; only the panel and its fade are hidden again.
            for (Transform* t = popup->transform(); t; t = t->Parent()) t->gameObject()->SetActive(true);
            panel->gameObject()->SetActive(true);
            panel->SetLocalScale({1, 1, 1});
            if (Transform* fade = popup->Fade.Get()) fade->gameObject()->SetActive(true);
            Step();  // widgets that follow their state (a field's placeholder) catch up
            // Set a second time because a tween may have changed the scale during the step, and
            // TextsUnder drops texts whose scale is near zero.
            panel->SetLocalScale({1, 1, 1});
            for (const std::string& p : Problems(panel->gameObject(), size + " " + popup->gameObject()->Name())) problems.push_back(p);
            // Hidden before the next popup opens, since BackgroundOf looks through all screen
            // layers and could otherwise pick an image of this one.
            panel->gameObject()->SetActive(false);
            if (Transform* fade = popup->Fade.Get()) fade->gameObject()->SetActive(false);
        }
    }
    EXPECT_GE(popups, 10);
    EXPECT_TRUE(problems.empty()) << problems.size() << " layout problems:\n"
                                  << Join(problems);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, LayoutCheckTest,
                         ::testing::Values(LayoutCase{1280, 720, false}, LayoutCase{1920, 1080, false},
                                           LayoutCase{720, 1280, false}, LayoutCase{1280, 720, true},
                                           LayoutCase{1920, 1080, true}, LayoutCase{720, 1280, true}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence "720x1280_English" with an underscore where PrintTo
                             // has a space.
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height) +
                                    (info.param.IsEnglish ? "_English" : "");
                         });

}  // namespace
