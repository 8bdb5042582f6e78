/*
 * Turns stored atlas and sprite names, fill and aspect settings into what gets drawn. The names
 * are the only sprite state kept, and each query resolves them again, so writing the fields
 * directly takes effect on the next call. DrawRect fits the RectTransform's rectangle to the
 * resolved sprite's proportions.
 */
#include "engine/ui/Image.h"

#include <cstdio>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

REGISTER_COMPONENT(Image, [](auto& f) {
    f.Field("Color", &Image::Color)
        .Field("RaycastTarget", &Image::RaycastTarget)
        .Field("Atlas", &Image::Atlas)
        .Field("Sprite", &Image::Sprite)
        .Field("Type", &Image::Type)
        .Field("FillMethod", &Image::FillMethod)
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillAmount", &Image::FillAmount)
        .Field("FillClockwise", &Image::FillClockwise)
        .Field("PreserveAspect", &Image::PreserveAspect);
});

bool Image::SetSprite(const std::string& atlas, const std::string& sprite) {
    Atlas = atlas;
    Sprite = sprite;
    // An empty name means no sprite, which counts as success without a lookup.
    return sprite.empty() || ResolveSprite() != nullptr;
}

void Image::SetSprite(const engine::Sprite* sprite) {
    if (sprite) {
        Atlas = sprite->Atlas;
        Sprite = sprite->Name;
    } else {
        Sprite.clear();
    }
}

const engine::Sprite* Image::ResolveSprite() const {
    if (Sprite.empty()) return nullptr;
    return SpriteRef{Atlas, Sprite}.Resolve();
}

void Image::SetFillAmount(float amount) { FillAmount = Mathf::Clamp01(amount); }

// Clamped again because FillAmount is a public field and can be written without SetFillAmount.
float Image::EffectiveFillAmount() const { return Type == ImageType::Filled ? Mathf::Clamp01(FillAmount) : 1.f; }

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    const engine::Sprite* s = PreserveAspect ? ResolveSprite() : nullptr;
    // Keeps zero sizes out of the divisions below; the unfitted rectangle is returned instead.
    if (!s || s->Size.x <= 0 || s->Size.y <= 0 || r.Width <= 0 || r.Height <= 0) return r;
    float aspect = s->Size.x / s->Size.y;
    float w = r.Width, h = r.Height;
    // A 200x100 rectangle with a 64x64 sprite: 2 > 1, so the width shrinks to 100 and the height
    // stays.
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    // The rectangle is relative to the pivot, so its centre need not be at 0,0.
    Vector2 c = r.Center();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Image::Describe(DescribeList& out) const {
    if (!Sprite.empty()) {
        std::string name = Atlas + "/" + Sprite;
        const SpriteAtlas* atlas = SpriteAtlas::Get(Atlas);
        if (!atlas || !atlas->HasSprite(Sprite)) name += " (missing)";
        out.emplace_back("sprite", name);
    }
    if (Type == ImageType::Filled) {
        char fill[16];
        std::snprintf(fill, sizeof fill, "%.2f", EffectiveFillAmount());
        out.emplace_back("fill", fill);
    }
}

}  // namespace engine
