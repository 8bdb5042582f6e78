/*
 * Draws a RenderList with OpenGL and owns the programs, meshes and instance buffer this takes.
 * Init has to succeed first; Render then chooses the window or a smaller target, updates the
 * poser, builds the list and hands it to Draw, and Present copies a smaller target to the window.
 * Draw uploads the instances of the whole frame at once, and its passes find theirs by offset, so
 * the upload order and the offsets must agree. The passes also share GL state: each one sets what
 * it needs and puts depth writing back on.
 */
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicResolution.h"

namespace engine {
namespace {
// How much darker upright faces get where they meet the floor (ambient occlusion by height).
constexpr float ContactDarkening = 0.3f;
}  // namespace

// Blocks until the GPU has completed the commands issued so far.
void SceneRenderer::FinishGpu() { glFinish(); }

std::string SceneRenderer::DescribeContext() {
    auto text = [](GLenum name) {
        // glGetString returns null on failure, for instance with no current context, and a
        // std::string can't be built from null.
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

// Starts from a clean slate, so it can be called again, for example with another api. Any failure
// releases what was already made and returns false, with _ready still false.
bool SceneRenderer::Init(ShaderApi api, std::string& error) {
    Shutdown();
    struct Entry {
        GlProgram* Program;
        const ShaderProgramSource& Source;
    };
    std::vector<Entry> entries{Entry{&_litTwoSided, ShaderSources::LitTwoSided()},
                               Entry{&_outline, ShaderSources::Outline()}, Entry{&_shadow, ShaderSources::Shadow()},
                               Entry{&_sky, ShaderSources::Sky()}};
    // The index in _lit is the pattern's value, which DrawMeshes relies on when it picks a
    // program.
    for (int i = 0; i < SurfacePatternCount; ++i)
        entries.push_back(Entry{&_lit[i], ShaderSources::LitPattern(static_cast<SurfacePattern>(i))});
    for (Entry e : entries)
        if (!e.Program->Build(api, e.Source, error)) {
            Shutdown();
            return false;
        }
    glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Reserves storage without data; UploadInstances replaces it whenever there is something to
    // draw.
    glBufferData(GL_ARRAY_BUFFER, InitialInstances * GlMesh::InstanceFloats * sizeof(float), nullptr, GL_STREAM_DRAW);
    // The meshes are given the instance buffer, so it must exist by now. They are stored by enum
    // value, which is how the passes look them up.
    for (int i = 0; i < PrimitiveTypeCount; ++i) {
        _meshes[i] = std::make_unique<GlMesh>();
        _meshes[i]->Upload(PrimitiveMesh::Get(static_cast<PrimitiveType>(i)), _instanceBuffer);
    }
    // The sky has no vertex data, but a core profile context still refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &_emptyVao);
    if (!_scaled.Init(api, error)) {
        Shutdown();
        return false;
    }
    _ready = true;
    return true;
}

// Works after a partial Init and when called twice, because handles are zeroed once deleted. The
// GL context must still be current.
void SceneRenderer::Shutdown() {
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    _emptyVao = 0;
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    _instanceBuffer = 0;
    for (auto& m : _meshes) m.reset();
    _scaled.Release();
    // It may name the framebuffer of the target just released; zero keeps Present from copying out
    // of it.
    _viewFramebuffer = 0;
    for (GlProgram* p : LitPrograms()) p->Release();
    for (GlProgram* p : {&_outline, &_shadow, &_sky}) p->Release();
    _ready = false;
}

// Uniforms belong to a single program in GL, so frame values have to be set in each lit program;
// one left out of this list would draw with stale ones.
std::vector<GlProgram*> SceneRenderer::LitPrograms() {
    std::vector<GlProgram*> all{&_litTwoSided};
    for (GlProgram& p : _lit) all.push_back(&p);
    return all;
}

RenderStats SceneRenderer::Render(int width, int height, float scale) {
    _windowWidth = width;
    _windowHeight = height;
    // Framebuffer 0 is the window itself, which is also where drawing falls back to if the smaller
    // target can't be made.
    _viewFramebuffer = 0;
    _viewWidth = width;
    _viewHeight = height;
    if (scale < 1.f && _ready) {
        DynamicResolution::ScaledSize(scale, width, height, _viewWidth, _viewHeight);
        std::string error;
        if (_scaled.Resize(_viewWidth, _viewHeight, error)) {
            _viewFramebuffer = _scaled.Framebuffer();
        } else {
            static bool reported = false;
            if (!reported) Log::Warning("Renderer: ", error, "; the world is drawn at full size");
            reported = true;
            // ScaledSize has already overwritten these, so the full size must be put back.
            _viewWidth = width;
            _viewHeight = height;
        }
    }
    // Taken from the window, not the scaled size, whose whole-pixel dimensions may have a slightly
    // different ratio.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f;
    // Has to run before Build, which asks the poser for model matrices.
    _poser.Update();
    // Gets the height really drawn at, so that the test for tiny meshes counts the target's
    // pixels.
    _list.Build(Camera::Current(), aspect, _probe, &_poser, _viewHeight);
    // Outline widths are window pixels, whatever size the world is drawn at.
    _outlineWidth = width;
    _outlineHeight = height;
    RenderStats stats = Draw(_list, _viewWidth, _viewHeight, _viewFramebuffer);
    // Zero makes Draw use its own width and height for outlines when it is called without Render.
    _outlineWidth = _outlineHeight = 0;
    stats.Figures = static_cast<int>(_poser.FigureCount());
    // Reports the scale achieved, which is 1 if the smaller target failed, not the one asked for.
    stats.Scale = width > 0 ? static_cast<float>(_viewWidth) / static_cast<float>(width) : 1.f;
    return stats;
}

void SceneRenderer::Present() {
    if (_viewFramebuffer) _scaled.PresentTo(_windowWidth, _windowHeight);
    // Makes a second call without a new Render do nothing.
    _viewFramebuffer = 0;
}

void SceneRenderer::SetFaceCulling(bool twoSided, bool mirrored) {
    // State changes cost a software rasteriser more than they look: only real changes go out.
    int state = twoSided ? 0 : mirrored ? 2
                                        : 1;
    // States are 0 for no culling, 1 for normal and 2 for mirrored winding. Code that changes
    // culling directly must also reset _cullState, or this test skips a change that is needed.
    if (state == _cullState) return;
    _cullState = state;
    if (twoSided) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view mirrors Z, so outward counter-clockwise triangles arrive clockwise on screen.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// An instance is 16 matrix floats, column by column, then 4 for the colour: 20 floats or 80 bytes.
// The stride in the draw calls must match.
void SceneRenderer::UploadInstances(const RenderList& list) {
    // Opaque meshes, then transparent ones, then the shadow blobs.
    _instances.clear();
    auto add = [this](const Matrix4x4& model, const Vector4& colour) {
        const float* m = &model[0][0];
        _instances.insert(_instances.end(), m, m + 16);
        _instances.insert(_instances.end(), {colour.x, colour.y, colour.z, colour.w});
    };
    for (const auto* items : {&list.Opaque, &list.Transparent})
        for (const DrawItem& item : *items) add(item.Model, item.Color);
    for (const ShadowBlob& blob : list.Shadows) {
        if (blob.IsBox()) {
            // The quad covers the footprint and a margin on both sides, and x and y of the colour
            // carry the margin as a share of it: a 1 x 1 box with margin 0.35 gives size 1.7 and
            // share 0.206.
            Vector2 size = (blob.HalfSize + Vector2{blob.Margin, blob.Margin}) * 2.f;
            add(glm::scale(glm::translate(Matrix4x4(1.f), blob.Center), Vector3{size.x, 1.f, size.y}),
                {blob.Margin / size.x, blob.Margin / size.y, 0, blob.Strength});
        } else {
            // The plane mesh is 1 x 1, so it is scaled by the diameter.
            add(glm::scale(glm::translate(Matrix4x4(1.f), blob.Center), Vector3{blob.Radius * 2.f, 1.f, blob.Radius * 2.f}),
                {0, 0, 0, blob.Strength});
        }
    }
    // The buffer then keeps its old data, which no pass reads, since each returns early on an
    // empty list.
    if (_instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A fresh store each frame, so the GPU never waits on last frame's data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(float)), _instances.data(),
                 GL_STREAM_DRAW);
}

RenderStats SceneRenderer::Draw(const RenderList& list, int width, int height, unsigned framebuffer) {
    RenderStats stats;
    if (!_ready) return stats;
    stats.Culled = list.Culled;
    stats.Particles = list.Particles;
    // Other code may have changed culling since the last frame; -1 matches no state, so the first
    // request is always sent to GL.
    _cullState = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test and the colour, depth and stencil masks, so they are reset
    // before it, not after.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const ViewSettings& view = list.View;
    glClearColor(view.ClearColor.x, view.ClearColor.y, view.ClearColor.z, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!list.HasCamera) return stats;

    glEnable(GL_DEPTH_TEST);
    // Accepts equal depth: the sky lies at the far plane, the same depth the buffer was cleared
    // to, and GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    float fogSpan = view.FogEnd - view.FogStart;
    // Holds the start, one over the span and an on/off flag: fog from 20 to 60 gives 20, 0.025 and
    // 1. An empty or reversed span gives 0 instead of a division by zero.
    Vector3 fog{view.FogStart, fogSpan > 0 ? 1.f / fogSpan : 0.f, view.Fog ? 1.f : 0.f};
    // Colours are written in sRGB; the lit shader adds light in linear terms (gamma 2).
    auto linear = [](const Vector3& c) { return c * c; };
    // One pixel's size in metres at one metre's depth, from the vertical field of view.
    float pixel = height > 0 && view.Projection[1][1] != 0.f
                      ? 2.f / (view.Projection[1][1] * static_cast<float>(height))
                      : 0.f;
    for (GlProgram* program : LitPrograms()) {
        program->Use();
        program->Set("uViewProj", view.ViewProjection);
        program->Set("uView", view.View);
        program->Set("uCameraPos", view.CameraPosition);
        program->Set("uLightDir", view.LightDirection);
        program->Set("uLightColor", linear(view.LightColor));
        program->Set("uAmbient", linear(view.Ambient));
        program->Set("uGround", linear(view.GroundAmbient));
        program->Set("uRim", linear(view.RimColor));
        program->Set("uContact", ContactDarkening);
        program->Set("uPixel", pixel);
        program->Set("uFogColor", view.FogColor);
        program->Set("uFog", fog);
    }

    UploadInstances(list);
    // Opaque meshes come first to fill the depth buffer for the passes after them. Transparent
    // ones come last, so they blend over sky, blobs and outlines, and their instances start right
    // after the opaque ones.
    DrawMeshes(list.Opaque, 0, false, stats);
    if (view.Sky) DrawSky(view, stats);
    DrawShadows(list, stats);
    DrawOutlines(list, _outlineWidth > 0 ? _outlineWidth : width, _outlineHeight > 0 ? _outlineHeight : height, stats);
    DrawMeshes(list.Transparent, list.Opaque.size(), true, stats);

    // Leaves plain state behind for whatever draws next in this context.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return stats;
}

// firstInstance is where these items begin in the shared buffer. The items must be in the order
// they were uploaded in, since a run is drawn from consecutive instances.
void SceneRenderer::DrawMeshes(const std::vector<DrawItem>& items, size_t firstInstance, bool transparent,
                               RenderStats& stats) {
    if (items.empty()) return;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Colour is mixed by source alpha while the target's own alpha stays unchanged.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Transparent meshes are still tested against depth but don't write it, so they can't hide
        // one another.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    for (GlProgram* program : LitPrograms()) {
        program->Use();
        program->Set("uOutAlpha", transparent ? -1.f : 1.f);
    }
    GlProgram* current = nullptr;
    // Runs of the same mesh and winding become one instanced draw; instances draw in order, so
    // back-to-front transparency is kept within a run.
    const size_t stride = GlMesh::InstanceFloats * sizeof(float);
    // Cube, cube, sphere, cube makes three draws, as just neighbours are joined. The sorting in
    // RenderList::Build is what makes the runs long.
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        while (end < items.size() && items[end].Primitive == items[i].Primitive &&
               items[end].Mirrored == items[i].Mirrored && items[end].Pattern == items[i].Pattern)
            ++end;
        const GlMesh& mesh = *_meshes[static_cast<int>(items[i].Primitive)];
        int pattern = static_cast<int>(items[i].Pattern);
        // Two-sided meshes share one program whatever their pattern, and a pattern out of range
        // falls back to entry 0.
        GlProgram* program = mesh.TwoSided() ? &_litTwoSided
                                             : &_lit[pattern >= 0 && pattern < SurfacePatternCount ? pattern : 0];
        if (program != current) {
            program->Use();
            current = program;
        }
        mesh.Bind();
        SetFaceCulling(mesh.TwoSided(), items[i].Mirrored);
        // The offset is in bytes: with 100 instances before this list, item 5 starts at 105 * 80 =
        // 8400.
        mesh.DrawInstances(_instanceBuffer, (firstInstance + i) * stride, static_cast<int>(end - i));
        ++stats.DrawCalls;
        stats.Objects += static_cast<int>(end - i);
        i = end;
    }
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawSky(const ViewSettings& view, RenderStats& stats) {
    // Drawn at the far plane after the opaque meshes, so only uncovered pixels pay for it.
    SetFaceCulling(true, false);
    glDepthMask(GL_FALSE);
    _sky.Use();
    _sky.Set("uInvViewProj", glm::inverse(view.ViewProjection));
    _sky.Set("uCameraPos", view.CameraPosition);
    _sky.Set("uSkyColor", view.SkyColor);
    _sky.Set("uHorizonColor", view.HorizonColor);
    glUniform1i(_sky.Location("uCells"), ShaderSources::SkyCells);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, ShaderSources::SkyVertexCount);
    ++stats.DrawCalls;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawShadows(const RenderList& list, RenderStats& stats) {
    if (list.Shadows.empty()) return;
    SetFaceCulling(true, false);
    glDepthMask(GL_FALSE);
    // Pulls the blobs slightly towards the viewer in depth, so that they don't flicker against the
    // floor they nearly touch.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // colour *= 1 - strength; the framebuffer's alpha stays as it is.
    glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    _shadow.Use();
    _shadow.Set("uViewProj", list.View.ViewProjection);
    const GlMesh& plane = *_meshes[static_cast<int>(PrimitiveType::Plane)];
    plane.Bind();
    // Blobs follow both mesh lists in the buffer, as UploadInstances laid them out.
    size_t first = list.Opaque.size() + list.Transparent.size();
    plane.DrawInstances(_instanceBuffer, first * GlMesh::InstanceFloats * sizeof(float),
                        static_cast<int>(list.Shadows.size()));
    ++stats.DrawCalls;
    stats.Shadows += static_cast<int>(list.Shadows.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Draws the outlined meshes twice: first into the stencil at their own size, then widened and
// coloured where the stencil is unmarked. It uses uniforms for each mesh instead of the instance
// buffer.
void SceneRenderer::DrawOutlines(const RenderList& list, int width, int height, RenderStats& stats) {
    std::vector<const DrawItem*> outlined;
    for (const auto* items : {&list.Opaque, &list.Transparent})
        for (const DrawItem& item : *items)
            if (item.Outlined) outlined.push_back(&item);
    if (outlined.empty()) return;

    _outline.Use();
    _outline.Set("uViewProj", list.View.ViewProjection);
    _outline.Set("uViewport", Vector2{static_cast<float>(width), static_cast<float>(height)});
    int modelLoc = _outline.Location("uModel");
    int widthLoc = _outline.Location("uWidth");
    int colorLoc = _outline.Location("uColor");
    // A see-through outline ignores depth in both passes, so the marked shape and the rim agree
    // even behind a wall.
    auto depthFor = [](const DrawItem& item) {
        if (item.OutlineSeeThrough)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // Mark each object's own pixels, so only the rim around it is coloured.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // Marks a pixel just where the depth test passes or is off; the other two cases leave the
    // stencil as it was.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    GlProgram::Set(widthLoc, 0.f);
    for (const DrawItem* item : outlined) {
        const GlMesh& mesh = *_meshes[static_cast<int>(item->Primitive)];
        depthFor(*item);
        SetFaceCulling(mesh.TwoSided(), item->Mirrored);
        mesh.Bind();
        GlProgram::Set(modelLoc, item->Model);
        mesh.Draw();
        ++stats.DrawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Each rim pixel is coloured once (overlapping parts of one piece would stack a faint outline).
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    // GL_REPLACE is still in force, so a rim pixel marks itself when drawn and later rims skip it.
    // As the objects were all marked beforehand, no rim covers the marked pixels of another
    // outlined object either.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetFaceCulling(true, false);
    for (const DrawItem* item : outlined) {
        const GlMesh& mesh = *_meshes[static_cast<int>(item->Primitive)];
        depthFor(*item);
        mesh.Bind();
        GlProgram::Set(modelLoc, item->Model);
        GlProgram::Set(widthLoc, item->OutlineWidth);
        GlProgram::Set(colorLoc, item->OutlineColor);
        mesh.Draw();
        ++stats.DrawCalls;
        ++stats.Outlined;
    }
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // The last item may have been see-through and left the depth test off, which the transparent
    // pass still needs.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
