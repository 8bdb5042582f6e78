#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Pictures.h"
#include "engine/render/RenderList.h"

namespace engine {

class PictureTarget;
class SceneRenderer;

// What drawing the pictures cost, for the log and the benchmarks.
struct PictureStats {
    int Drawn = 0;
    double Seconds = 0;        // all of them, CPU and GPU (each picture waits for its own)
    double MaxSeconds = 0;     // the dearest one
    double WarmUpSeconds = 0;  // readying the framebuffers at Init
};

// Draws the pictures the widgets ask for (Pictures) with the scene's own renderer into textures,
// a few each frame, and keeps them until Shutdown. Only the window makes one.
class PictureRenderer {
public:
    PictureRenderer();
    ~PictureRenderer();
    PictureRenderer(const PictureRenderer&) = delete;
    PictureRenderer& operator=(const PictureRenderer&) = delete;

    // With a current GL context: from now on the widgets' pictures are asked for, and every
    // picture the atlases name is expected (so they are ready before their screens open).
    void Init();
    void Shutdown();

    // Draws pictures asked for until `budgetSeconds` is spent (at least one when any is waiting).
    // Returns how many were drawn.
    int DrawPending(SceneRenderer& scene, double budgetSeconds);
    const PictureStats& Stats() const { return _stats; }

    // What a picture of `subject` at `width` x `height` draws: the subject's meshes, framed, lit,
    // on its background (no GL here).
    static RenderList Compose(const PictureSubject& subject, int width, int height);
    // RGBA rows from the bottom up of a drawn picture (empty when it is not drawn).
    static std::vector<unsigned char> ReadPixels(const PictureTexture& picture);

private:
    bool DrawOne(SceneRenderer& scene, const Pictures::Request& request);

    std::unique_ptr<PictureTarget> _target;
    PictureStats _stats;
    bool _reported = false;
};

}  // namespace engine
