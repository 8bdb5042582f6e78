#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class SkySettings;

// How a picture looks at its subject.
enum class PictureFraming : int {
    ThreeQuarter,  // the whole subject from the front right and a little above
    Portrait,      // head and shoulders, nearly from the front
    TopDown,       // the whole subject from high above, a little from the south
};

// What one picture shows: objects of the world (templates too) as the renderer draws them, framed
// and lit for a card. Nothing of the world is changed to draw it.
struct PictureSubject {
    const GameObject* Root = nullptr;       // drawn even when inactive itself; below it, by their own flags
    std::vector<const GameObject*> Shown;   // drawn although inactive
    std::vector<const GameObject*> Hidden;  // left out, with everything below them
    PictureFraming Framing = PictureFraming::ThreeQuarter;
    float Share = 1.f;  // of the subject's height, from the top, that the frame holds (portraits: their own)
    Color Background{0.86f, 0.93f, 1.f, 1.f};
    const SkySettings* Sky = nullptr;  // its sky light and sun colour; a bright studio light without one
    bool GroundShadow = true;          // three-quarter views: a soft shadow under a subject standing on y = 0
};

// A rendered picture: a GL texture (origin bottom left) of Width x Height pixels.
struct PictureTexture {
    unsigned Texture = 0;
    int Width = 0, Height = 0;
};

// The pictures sprites name ("picture": "skin/3" in an atlas): "kind/subject", where the game adds a
// source per kind that says what the subject shows. Pictures are drawn once by the window's
// PictureRenderer and kept by name; headless runs have no renderer, ask for nothing and keep the
// sprites' shapes and icons.
class Pictures {
public:
    using Source = std::function<std::optional<PictureSubject>(std::string_view subject)>;

    // From a static initialiser of the game: `[[maybe_unused]] const bool added = Pictures::AddSource(...)`.
    static bool AddSource(const std::string& kind, Source source);
    static bool HasSource(std::string_view kind);
    static void RemoveSource(std::string_view kind);
    // What `name` shows; nullopt when its kind has no source or the source knows no such subject.
    static std::optional<PictureSubject> Describe(const std::string& name);

    // The picture once it is drawn; before that nullptr, and, while a renderer runs, it is asked
    // for (ahead of the ones merely expected), `size` pixels, at the first asking.
    static const PictureTexture* Find(const std::string& name, Vector2 size);
    // Asks for a picture that will be wanted soon (behind everything a widget shows now).
    static void Expect(const std::string& name, Vector2 size);

    // ---- the renderer's side ----
    struct Request {
        std::string Name;
        int Width = 0, Height = 0;
    };
    static void SetRendering(bool rendering);
    static bool IsRendering();
    static std::optional<Request> NextRequest();
    static void Store(const std::string& name, PictureTexture texture);
    // Every stored texture, forgotten (the renderer deletes them); requests dropped.
    static std::vector<PictureTexture> TakeAll();
    static size_t Pending();
    static size_t Stored();
    // Pixels of a picture asked for at `size` canvas units: one and a half times that (a 1280 x 720
    // screen shows 0.7 pixels a unit; mipmaps shrink it smoothly), within 64 and 512 a side.
    static void PixelSize(Vector2 size, int& width, int& height);
};

}  // namespace engine
