/*
 * Finds scene objects by their slash-joined names and works out where on the screen a widget can
 * be pointed at. ScreenCentre builds on Find and turns each way of failing into its own error
 * text; Of goes the other way, from an object to its path.
 */
#include "app/script/WidgetPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

engine::GameObject* WidgetPath::Find(const std::string& path) {
    const size_t slash = path.find('/');
    // "UI/Content/Button" splits into the root "UI" and the rest "Content/Button". Without a
    // slash, substr takes the whole path as the root and the rest stays empty.
    const std::string root = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    // Several roots may share a name, so an active match wins at once and the first inactive one
    // is kept as a fallback. That lets ScreenCentre say "hidden" instead of "no widget".
    engine::GameObject* inactive = nullptr;
    for (const auto& object : engine::World::Get().Objects()) {
        engine::GameObject* go = object.get();
        if (!go || go->IsAsset() || go->IsDestroyPending() || go->transform()->Parent() || go->Name() != root) continue;
        engine::Transform* t = rest.empty() ? go->transform() : go->transform()->Find(rest);
        if (!t) continue;
        if (t->gameObject()->ActiveInHierarchy()) return t->gameObject();
        if (!inactive) inactive = t->gameObject();
    }
    return inactive;
}

std::optional<engine::Vector2> WidgetPath::ScreenCentre(const std::string& path, std::string& error) {
    engine::GameObject* go = Find(path);
    if (!go) {
        error = "no widget \"" + path + "\"";
        return std::nullopt;
    }
    if (!go->ActiveInHierarchy()) {
        error = "the widget \"" + path + "\" is hidden";
        return std::nullopt;
    }
    const auto* rt = go->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas) {
        error = "\"" + path + "\" is not a widget";
        return std::nullopt;
    }
    const engine::Rect r = rt->WorldRect();
    const engine::Vector2 lo = canvas->CanvasToScreen({r.XMin(), r.YMin()});
    const engine::Vector2 hi = canvas->CanvasToScreen({r.XMax(), r.YMax()});
    const engine::Vector2 centre = (lo + hi) * 0.5f;
    const float width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
    // Only the centre has to be on the screen, so a widget that is partly outside still passes.
    // Corners at (100, 40) and (300, 100) give the centre (200, 70); a side shorter than one pixel
    // is refused.
    if (hi.x - lo.x < 1.f || hi.y - lo.y < 1.f || centre.x < 0.f || centre.y < 0.f || centre.x > width || centre.y > height) {
        error = "the widget \"" + path + "\" is hidden (no area on the screen)";
        return std::nullopt;
    }
    return centre;
}

// Walks up the parents and puts each name in front. Siblings of the same name get the same path,
// so Find may return another object than `go`.
std::string WidgetPath::Of(const engine::GameObject* go) {
    std::string path = go->Name();
    for (const engine::Transform* t = go->transform()->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}
