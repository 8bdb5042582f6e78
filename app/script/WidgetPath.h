#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

// Widgets named by their object path from the scene root: the names joined by "/", the first one
// a root object of the loaded scenes ("UI_HomeButtonsB/Content/ButtonSettings").
struct WidgetPath {
    // The object at `path`, shown or not; nullptr when there is none.
    static engine::GameObject* Find(const std::string& path);
    // The screen point (pixels, y up) at the centre of the shown widget at `path`; nullopt with
    // `error` naming the path when there is no such object, it is hidden, it is no widget, or it
    // has no area on the screen.
    static std::optional<engine::Vector2> ScreenCentre(const std::string& path, std::string& error);
    // The path of `go`, as Find reads it.
    static std::string Of(const engine::GameObject* go);
};
