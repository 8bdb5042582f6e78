/*
 * Paints the canvases into one ImGui draw list. Draw collects each canvas's graphics and hands
 * them to DrawGraphics with a ToScreen function, which projects through the camera for world
 * canvases and goes through the root canvas for screen layers. QuadOf uses that function to turn a
 * widget's rectangle into four screen corners, and the image, wheel and text painters place their
 * output from this quad. RequireGlyphs walks the same canvases beforehand, since Draw gets the
 * fonts as const and only reads them.
 */
#include "engine/render/detail/WidgetPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/DrawnMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/IconFont.h"
#include "engine/render/Pictures.h"
#include "engine/render/detail/SpritePainter.h"
#include "engine/render/detail/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RadialSegments.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float PressedShade = 0.78f;  // a held button's graphic
constexpr float DisabledAlpha = 0.5f;  // a button that cannot be pressed
constexpr float GlyphShare = 0.6f;     // a sprite's glyph against the sprite's height
constexpr float IconShare = 0.66f;     // a sprite's icon against the sprite's shorter side

// World point -> screen pixels (y down); false when it cannot be shown (behind the camera).
using ToScreen = std::function<bool(const Vector3&, ImVec2&)>;

ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)));
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// All four corners must be showable: if one is not, the whole widget is dropped. The quad may then
// be partly filled, so callers must not use it after false.
bool QuadOf(const Transform* t, const Rect& r, const ToScreen& toScreen, ScreenQuad& quad) {
    return toScreen(t->TransformPoint({r.XMin(), r.YMin(), 0}), quad.BottomLeft) &&
           toScreen(t->TransformPoint({r.XMin(), r.YMax(), 0}), quad.TopLeft) &&
           toScreen(t->TransformPoint({r.XMax(), r.YMax(), 0}), quad.TopRight) &&
           toScreen(t->TransformPoint({r.XMax(), r.YMin(), 0}), quad.BottomRight);
}

// The look of a button's own graphic: darker while held, faded while it cannot be pressed.
Color ButtonTint(const Graphic& g, Color c) {
    const Button* button = g.GetComponent<Button>();
    if (!button) return c;
    // Checked before the held state, so a disabled button looks the same whether held or not:
    // white becomes 0.78 grey at half alpha.
    if (!button->IsInteractable()) {
        c = {c.r * PressedShade, c.g * PressedShade, c.b * PressedShade, c.a * DisabledAlpha};
    } else if (button->IsPressed()) {
        c = {c.r * PressedShade, c.g * PressedShade, c.b * PressedShade, c.a};
    }
    return c;
}

void DrawGlyph(ImDrawList& list, ImFont* font, const ScreenQuad& q, const std::string& glyph, const Color& colour) {
    if (glyph.empty() || !font) return;
    float size = std::max(1.f, q.Height() * GlyphShare);
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.f, glyph.c_str(), glyph.c_str() + glyph.size());
    ImVec2 centre = q.Map(0.5f, 0.5f);
    list.AddText(font, size, {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f}, ToImColor(colour), glyph.c_str(),
                 glyph.c_str() + glyph.size());
}

void DrawIcon(ImDrawList& list, ImFont* face, const ScreenQuad& q, const std::string& icon, const Color& colour) {
    const std::optional<char32_t> cp = IconFont::CodePoint(icon);
    if (!face || !cp) return;
    const std::string glyph = IconFont::Utf8(*cp);
    const float size = std::max(1.f, std::min(q.Height(), q.Width()) * IconShare);
    // NoFallback gives null for a glyph the face lacks, so no substitute character is drawn in
    // place of the icon.
    const ImFontGlyph* g = face->FindGlyphNoFallback(static_cast<ImWchar>(*cp));
    if (!g) return;
    // Centre the glyph's own box: icon fonts leave uneven bearings around their pictures.
    const float scale = size / face->FontSize;
    const ImVec2 centre = q.Map(0.5f, 0.5f);
    // The glyph box is in pixels at the face's own size. With a 66 px face drawn at 33, scale is
    // 0.5, and a box from x 4 to 60 starts the text 16 px left of the centre.
    const ImVec2 at{centre.x - (g->X0 + g->X1) * 0.5f * scale, centre.y - (g->Y0 + g->Y1) * 0.5f * scale};
    list.AddText(face, size, at, ToImColor(colour), glyph.c_str(), glyph.c_str() + glyph.size());
}

void DrawImage(ImDrawList& list, const FontLibrary& fonts, const Image& image, const ToScreen& toScreen) {
    ImFont* font = fonts.Font();
    ScreenQuad q;
    if (!QuadOf(image.transform(), image.DrawRect(), toScreen, q)) return;
    const Sprite* sprite = image.ResolveSprite();
    Color tint = ButtonTint(image, image.EffectiveColor());
    Color colour = sprite ? Multiply(sprite->Color, tint) : tint;
    // An alpha of 0 in either the sprite's colour or the tint hides the whole image, picture and
    // glyph included.
    if (colour.a <= 0.f) return;
    SpriteShape shape = sprite ? sprite->Shape : SpriteShape::Rect;
    float fill = image.EffectiveFillAmount();
    // A partly filled image is its coloured shape alone, without picture, icon or glyph. At a full
    // amount it falls through and is drawn like other images.
    if (image.Type == ImageType::Filled && fill < 1.f) {
        SpritePainter::FilledShape(list, q, shape, ToImColor(colour),
                                   {image.FillMethod, image.FillOrigin, fill, image.FillClockwise});
        return;
    }
    if (sprite && !sprite->Picture.empty()) {
        if (const PictureTexture* picture = Pictures::Find(sprite->Picture, sprite->Size)) {
            // The picture brings its own background; the image's colour still tints and fades it.
            SpritePainter::Picture(list, q, shape, *picture, ToImColor(tint));
            return;
        }
    }
    SpritePainter::Shape(list, q, shape, ToImColor(colour));
    if (sprite && !sprite->Icon.empty()) {
        Color glyph = sprite->GlyphColor;
        // Only the tint's alpha reaches the icon or glyph: it fades with a disabled button but is
        // not darkened.
        glyph.a *= tint.a;
        DrawIcon(list, fonts.IconFace(IconFont::SetOf(sprite->Icon)), q, sprite->Icon, glyph);
    } else if (sprite && !sprite->Glyph.empty()) {
        Color glyph = sprite->GlyphColor;
        glyph.a *= tint.a;
        DrawGlyph(list, font, q, sprite->Glyph, glyph);
    }
}

void DrawSegments(ImDrawList& list, const RadialSegments& wheel, const ToScreen& toScreen) {
    const RectTransform* rt = wheel.rectTransform();
    ScreenQuad q;
    if (!rt || wheel.Count < 1 || !QuadOf(wheel.transform(), rt->GetRect(), toScreen, q)) return;
    const Color tint = wheel.EffectiveColor();
    // A point at `degrees` (counter-clockwise from up) and `radius` (share of the half size).
    auto at = [&q](float degrees, float radius) {
        const float a = glm::radians(degrees);
        // Up is v = 1, so 0 degrees at radius 1 gives (0.5, 1) and 90 degrees gives (0, 0.5), the
        // left edge.
        return q.Map(0.5f - 0.5f * radius * std::sin(a), 0.5f + 0.5f * radius * std::cos(a));
    };
    const float slice = 360.f / static_cast<float>(wheel.Count);
    // Arc steps span 4 degrees at most: 8 segments are 45 degrees each and take 12 steps, while
    // narrow slices still get 4.
    const int steps = std::max(4, static_cast<int>(std::ceil(slice / 4.f)));
    const float inner = 1.f - wheel.RimWidth;
    std::vector<ImVec2> points;
    for (int i = 0; i < wheel.Count; ++i) {
        const Color c = wheel.Colors.empty() ? Color::White() : wheel.Colors[static_cast<size_t>(i) % wheel.Colors.size()];
        // The half slice back puts the middle of segment 0 on FirstCentre: with 8 segments and
        // FirstCentre 0 it runs from -22.5 to 22.5 degrees. The dividers use the same angle, so
        // they lie on the borders.
        const float from = wheel.FirstCentre + slice * (static_cast<float>(i) - 0.5f);
        points.clear();
        points.push_back(q.Map(0.5f, 0.5f));
        for (int k = 0; k <= steps; ++k) points.push_back(at(from + slice * static_cast<float>(k) / static_cast<float>(steps), inner));
        list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), ToImColor(Multiply(c, tint)));
    }
    const float pixels = std::min(q.Width(), q.Height()) * 0.5f;
    if (wheel.DividerWidth > 0.f)
        for (int i = 0; i < wheel.Count; ++i)
            list.AddLine(q.Map(0.5f, 0.5f), at(wheel.FirstCentre + slice * (static_cast<float>(i) - 0.5f), inner),
                         ToImColor(Multiply(wheel.DividerColor, tint)), std::max(1.f, wheel.DividerWidth * pixels));
    if (wheel.RimWidth > 0.f) {
        points.clear();
        // The stroke is centred halfway across the rim, so it reaches from the segments' edge to
        // the wheel's. k stops at 95 because the closed flag joins the last point to the first.
        for (int k = 0; k < 96; ++k) points.push_back(at(360.f * static_cast<float>(k) / 96.f, 1.f - wheel.RimWidth * 0.5f));
        list.AddPolyline(points.data(), static_cast<int>(points.size()), ToImColor(Multiply(wheel.RimColor, tint)), ImDrawFlags_Closed,
                         std::max(1.f, wheel.RimWidth * pixels));
    }
}

TextLayout::Measure MeasureWith(ImFont* font) {
    return [font](std::string_view text, float size) {
        return font->CalcTextSizeA(size, 1e9f, 0.f, text.data(), text.data() + text.size()).x;
    };
}

void DrawText(ImDrawList& list, ImFont* font, const Text& text, const ToScreen& toScreen, bool caret) {
    const RectTransform* rt = text.rectTransform();
    if (!rt || !font) return;
    Rect r = rt->GetRect();
    ScreenQuad q;
    if (r.Height <= 0 || !QuadOf(text.transform(), r, toScreen, q)) return;
    // A rectangle 40 units high covering 60 px gives 1.5, so a font size of 20 is laid out at 30
    // px. The height check above keeps this from dividing by zero.
    float scale = q.Height() / r.Height;  // pixels per canvas unit, scale included
    if (scale <= 0.f) return;
    float alpha = CanvasGroup::AlphaOf(text.gameObject());
    const std::vector<TextRun>& runs = text.Runs();
    TextLayoutResult layout = TextLayout::Layout(runs, static_cast<float>(text.FontSize), scale, q.Width(), q.Height(),
                                                 text.Alignment, true, MeasureWith(font));
    // Text stays upright: it is placed in the rectangle's screen bounds.
    ImVec2 origin = q.Min();
    if (!q.AxisAligned()) {
        ImVec2 centre = q.Map(0.5f, 0.5f);
        // For a turned rectangle the corner of its bounds would lie too far out, so an upright box
        // of the same width and height is centred on it instead.
        origin = {centre.x - q.Width() * 0.5f, centre.y - q.Height() * 0.5f};
    }
    for (const PlacedText& piece : layout.Pieces) {
        Color c = piece.Color;
        c.a *= alpha;
        if (c.a <= 0.f) continue;
        ImVec2 at{std::round(origin.x + piece.X), std::round(origin.y + piece.Y)};
        const char* begin = piece.Text.c_str();
        const char* end = begin + piece.Text.size();
        list.AddText(font, piece.Size, at, ToImColor(c), begin, end);
        // Bold is the same text drawn twice, the copy moved right by 1/24 of the size and at least
        // 1 px: 2 px at size 48. The layout does not count this extra width.
        if (piece.Bold)
            list.AddText(font, piece.Size, {at.x + std::max(1.f, piece.Size / 24.f), at.y}, ToImColor(c), begin, end);
    }
    // Shows the caret in the first half of each second: at 12.3 s the remainder is 0.3 and it is
    // drawn, at 12.7 s it is not.
    if (caret && std::fmod(Time::UnscaledTime(), 1.f) < 0.5f) {
        Color c = text.Color;
        c.a *= alpha;
        float x = std::round(origin.x + layout.Caret.x) + 1.f;
        float top = origin.y + layout.Caret.y;
        list.AddLine({x, top}, {x, top + layout.CaretHeight}, ToImColor(c), std::max(1.f, layout.CaretHeight / 16.f));
    }
}

// Draws in list order, so later graphics cover earlier ones. A null caretText matches no text, and
// graphics of other types draw nothing.
void DrawGraphics(ImDrawList& list, const FontLibrary& fonts, const std::vector<Graphic*>& graphics, const ToScreen& toScreen,
                  const Text* caretText) {
    for (Graphic* g : graphics) {
        if (auto* image = dynamic_cast<Image*>(g))
            DrawImage(list, fonts, *image, toScreen);
        else if (auto* wheel = dynamic_cast<RadialSegments*>(g))
            DrawSegments(list, *wheel, toScreen);
        else if (auto* text = dynamic_cast<Text*>(g))
            DrawText(list, fonts.Font(), *text, toScreen, text == caretText);
    }
}

const Text* FocusedText() {
    InputField* field = EventSystem::FocusedField();
    return field ? field->TextComponent.Get() : nullptr;
}

}  // namespace

void WidgetPainter::RequireGlyphs(FontLibrary& fonts) {
    std::vector<Graphic*> graphics;
    for (Canvas* c : Canvas::WorldCanvases()) c->CollectGraphics(graphics);
    for (Canvas* c : Canvas::ScreenLayers()) c->CollectGraphics(graphics);
    for (Graphic* g : graphics) {
        if (auto* text = dynamic_cast<Text*>(g)) {
            for (const TextRun& run : text->Runs()) fonts.Require(run.Text);
        } else if (auto* image = dynamic_cast<Image*>(g)) {
            if (const Sprite* s = image->ResolveSprite()) {
                fonts.Require(s->Glyph);
                fonts.RequireIcon(s->Icon);
            }
        }
    }
}

void WidgetPainter::Draw(ImDrawList& list, const FontLibrary& fonts, int screenWidth, int screenHeight) {
    const Text* caretText = FocusedText();
    std::vector<Graphic*> graphics;

    if (Camera* camera = Camera::Current()) {
        Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
        Vector3 shift{0.f};  // labels over a figure drawn between fixed steps go with it
        // Holds shift by reference: the loop below sets it before drawing each canvas, and the
        // same function then projects with the new offset.
        ToScreen project = [camera, screen, &shift](const Vector3& world, ImVec2& out) {
            Vector3 p = camera->WorldToScreenPoint(world + shift, screen);
            // A point at or before the near distance counts as not showable, which makes QuadOf
            // drop the widget.
            if (p.z <= camera->Near) return false;
            out = {p.x, p.y};
            return true;
        };
        std::unordered_map<const Canvas*, Vector3> shifts;
        std::vector<Canvas*> under;
        for (const DrawnMotion::Track& track : DrawnMotion::Tracks()) {
            const Vector3 offset = DrawnMotion::Offset(track);
            if (!track.Root || offset == Vector3(0.f)) continue;
            under.clear();
            track.Root->gameObject()->GetComponentsInChildren<Canvas>(under);
            // Assigned, not added: a canvas found under two moving roots takes the offset of the
            // later track.
            for (const Canvas* c : under) shifts[c] = offset;
        }
        std::vector<Canvas*> world = Canvas::WorldCanvases();
        Vector3 eye = camera->transform()->Position();
        // Far labels first, so near ones cover them.
        std::stable_sort(world.begin(), world.end(), [&eye](Canvas* a, Canvas* b) {
            // Distances are taken from the positions without their shift. The strict comparison
            // and the stable sort keep canvases at equal distance in their given order.
            return glm::distance(a->transform()->Position(), eye) > glm::distance(b->transform()->Position(), eye);
        });
        for (Canvas* c : world) {
            auto it = shifts.find(c);
            // Goes back to zero for canvases without an offset; otherwise the one before would
            // pass its shift on.
            shift = it == shifts.end() ? Vector3(0.f) : it->second;
            graphics.clear();
            c->CollectGraphics(graphics);
            DrawGraphics(list, fonts, graphics, project, caretText);
        }
    }

    for (Canvas* layer : Canvas::ScreenLayers()) {
        Canvas* root = layer->RootCanvas();
        float height = static_cast<float>(screenHeight);
        ToScreen toScreen = [root, height](const Vector3& world, ImVec2& out) {
            Vector2 p = root->CanvasToScreen({world.x, world.y});
            // Canvas y goes up and ImGui's goes down: at a screen height of 1080, y = 1000 becomes
            // 80.
            out = {p.x, height - p.y};
            return true;
        };
        graphics.clear();
        layer->CollectGraphics(graphics);
        DrawGraphics(list, fonts, graphics, toScreen, caretText);
    }
}

}  // namespace engine
