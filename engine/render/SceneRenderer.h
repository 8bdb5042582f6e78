#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/FigurePoser.h"
#include "engine/render/detail/GlMesh.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/RenderList.h"

namespace engine {

struct RenderStats {
    int DrawCalls = 0;  // an instanced draw of many objects counts once
    int Objects = 0;    // mesh renderers drawn
    int Culled = 0;
    int Shadows = 0;
    int Outlined = 0;
    int Particles = 0;
    int Figures = 0;  // animated figures posed
    float Scale = 1;  // share of the window's width and height the world was drawn at
};

// Draws the scene through the current camera into the current framebuffer:
// opaque meshes, sky, blob shadows, outlines, then transparent meshes back to front.
// Needs a current GL 3.3 core (or ES 3.0) context from Init to Shutdown.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the meshes; false with the reason in `error`.
    bool Init(ShaderApi api, std::string& error);
    void Shutdown();
    bool IsReady() const { return _ready; }

    void SetGroundProbe(GroundProbe probe) { _probe = std::move(probe); }
    // Builds the frame from the components and draws it for a `width` x `height` window. Below
    // a `scale` of 1 the world goes into an offscreen target of that share of the size, which
    // Present then stretches onto the window; at 1 it goes straight to the window.
    RenderStats Render(int width, int height, float scale = 1.f);
    // After Render, and after whatever else belongs to the world's picture: the picture onto the
    // window's framebuffer (nothing to do at full scale). The interface is drawn after this.
    void Present();
    // Where the last Render drew: its framebuffer (0: the window's) and size in pixels.
    unsigned ViewFramebuffer() const { return _viewFramebuffer; }
    int ViewWidth() const { return _viewWidth; }
    int ViewHeight() const { return _viewHeight; }
    // Into `framebuffer` (0: the window's), its viewport `width` x `height` from the corner.
    RenderStats Draw(const RenderList& list, int width, int height, unsigned framebuffer = 0);
    const RenderList& LastList() const { return _list; }
    const FigurePoser& Poser() const { return _poser; }
    // Waits until the GPU has drawn everything queued (honest frame timings under llvmpipe).
    static void FinishGpu();
    // "OpenGL 4.5 (Core Profile) Mesa ... / llvmpipe ...": for the log.
    static std::string DescribeContext();

private:
    void UploadInstances(const RenderList& list);
    void DrawMeshes(const std::vector<DrawItem>& items, size_t firstInstance, bool transparent, RenderStats& stats);
    void DrawSky(const ViewSettings& view, RenderStats& stats);
    void DrawShadows(const RenderList& list, RenderStats& stats);
    void DrawOutlines(const RenderList& list, int width, int height, RenderStats& stats);
    void SetFaceCulling(bool twoSided, bool mirrored);

    bool _ready = false;
    std::array<GlProgram, SurfacePatternCount> _lit;  // by pattern
    GlProgram _litTwoSided, _outline, _shadow, _sky;
    std::vector<GlProgram*> LitPrograms();
    std::array<std::unique_ptr<GlMesh>, PrimitiveTypeCount> _meshes;
    static constexpr int InitialInstances = 64;
    unsigned _emptyVao = 0;
    unsigned _instanceBuffer = 0;
    std::vector<float> _instances;
    int _cullState = -1;  // what SetFaceCulling last set (-1: unknown)
    RenderList _list;
    RenderTarget _scaled;
    unsigned _viewFramebuffer = 0;
    int _viewWidth = 0, _viewHeight = 0;
    int _windowWidth = 0, _windowHeight = 0;
    int _outlineWidth = 0, _outlineHeight = 0;  // while Render draws: the window's size (0: the viewport's)
    GroundProbe _probe;
    FigurePoser _poser;
};

}  // namespace engine
