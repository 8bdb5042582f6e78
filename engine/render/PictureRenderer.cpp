/*
 * Turns picture requests into textures by building a small RenderList for each subject and passing
 * it to the scene's renderer. Init makes the target, switches requests on, queues the atlases'
 * pictures and warms up their sizes. DrawPending takes requests until its budget is spent; DrawOne
 * describes, composes, draws and stores each one. Compose gathers the meshes, fits a camera round
 * their bounds, then sets light, shadow and draw order. Shutdown deletes the stored textures, so
 * it has to run while the GL context is still current.
 */
#include "engine/render/PictureRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkySettings.h"
#include "engine/render/detail/PictureTarget.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {
namespace {

// Where each framing looks from: degrees round the subject from its front (+Z), degrees above
// the horizon, the vertical field of view, and how much of the picture the subject may fill.
struct Look {
    float Turn, Pitch, FieldOfView, Fill;
};
Look LookOf(PictureFraming framing) {
    switch (framing) {
        case PictureFraming::Portrait:
            return {22.f, 8.f, 26.f, 1.1f};  // a circle cuts the corners: the shoulders may go
        case PictureFraming::TopDown:
            return {0.f, 62.f, 32.f, 0.98f};
        case PictureFraming::ThreeQuarter:
        default:
            return {32.f, 14.f, 26.f, 0.9f};
    }
}

// A share of a portrait's subject from the top: head and shoulders.
constexpr float PortraitShare = 0.46f;
constexpr float ShadowStrength = 0.42f;
constexpr double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

bool Contains(const std::vector<const GameObject*>& list, const GameObject* go) {
    return std::find(list.begin(), list.end(), go) != list.end();
}

Bounds Union(const Bounds& a, const Bounds& b) { return {glm::min(a.Min, b.Min), glm::max(a.Max, b.Max)}; }

}  // namespace

PictureRenderer::PictureRenderer() = default;
PictureRenderer::~PictureRenderer() { Shutdown(); }

void PictureRenderer::Init() {
    // Makes Init repeatable: an earlier target and its textures are released first. Without a
    // target this does nothing.
    Shutdown();
    _target = std::make_unique<PictureTarget>();
    _stats = {};
    _reported = false;
    // Has to come before the Expect calls below, which are ignored while rendering is off.
    Pictures::SetRendering(true);
    std::set<std::pair<int, int>> sizes;
    for (const std::string& name : SpriteAtlas::AvailableAtlases())
        if (const SpriteAtlas* atlas = SpriteAtlas::Get(name))
            for (const Sprite& sprite : atlas->Sprites())
                if (!sprite.Picture.empty()) {
                    Pictures::Expect(sprite.Picture, sprite.Size);
                    int width = 0, height = 0;
                    Pictures::PixelSize(sprite.Size, width, height);
                    // A set, so sprites that share a pixel size are warmed up once.
                    sizes.insert({width, height});
                }
    // A software rasteriser spends a tenth of a second on the first resolve of each new size;
    // paid here, before the first frame, no frame waits for it.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    // A size that fails is passed over here; DrawOne calls Begin again for the real picture and
    // logs the error.
    for (auto [width, height] : sizes)
        if (_target->Begin(width, height, error)) PictureTarget::DeleteTexture(_target->Finish());
    SceneRenderer::FinishGpu();
    _stats.WarmUpSeconds = Seconds(std::chrono::steady_clock::now() - start);
}

void PictureRenderer::Shutdown() {
    // No target means there is nothing to release, so the destructor may follow an explicit
    // Shutdown.
    if (!_target) return;
    for (const PictureTexture& t : Pictures::TakeAll()) PictureTarget::DeleteTexture(t.Texture);
    Pictures::SetRendering(false);
    _target.reset();
}

int PictureRenderer::DrawPending(SceneRenderer& scene, double budgetSeconds) {
    if (!_target || !scene.IsReady()) return 0;
    const auto start = std::chrono::steady_clock::now();
    int drawn = 0;
    // A request leaves the queue before it is drawn, so a failing one cannot block those behind
    // it.
    while (std::optional<Pictures::Request> request = Pictures::NextRequest()) {
        const auto before = std::chrono::steady_clock::now();
        if (DrawOne(scene, *request)) ++drawn;
        const double took = Seconds(std::chrono::steady_clock::now() - before);
        _stats.Seconds += took;
        _stats.MaxSeconds = std::max(_stats.MaxSeconds, took);
        // Checked after each picture, so one is always taken and the last may overrun: with 4 ms
        // to spend and 3 ms a picture, two are drawn.
        if (Seconds(std::chrono::steady_clock::now() - start) >= budgetSeconds) break;
    }
    _stats.Drawn += drawn;
    // Logs once when the queue runs empty; the figures are totals since Init.
    if (drawn > 0 && Pictures::Pending() == 0 && !_reported) {
        _reported = true;
        Log::Info("Pictures: ", _stats.Drawn, " drawn in ", _stats.Seconds * 1000.0, " ms (the dearest ",
                  _stats.MaxSeconds * 1000.0, " ms; ", _stats.WarmUpSeconds * 1000.0, " ms before the first frame)");
    }
    // Work left over rearms the report, so a batch spread over several calls is logged when it
    // ends.
    if (Pictures::Pending() > 0) _reported = false;
    return drawn;
}

bool PictureRenderer::DrawOne(SceneRenderer& scene, const Pictures::Request& request) {
    std::optional<PictureSubject> subject = Pictures::Describe(request.Name);
    if (!subject) {
        Log::Warning("Pictures: nothing to draw for \"", request.Name, "\"; the sprite keeps its shape");
        // The empty texture marks the name as settled: Find returns nullptr for it and it is not
        // queued again.
        Pictures::Store(request.Name, {});
        return false;
    }
    std::string error;
    if (!_target->Begin(request.Width, request.Height, error)) {
        Log::Warning("Pictures: \"", request.Name, "\": ", error);
        Pictures::Store(request.Name, {});
        return false;
    }
    RenderList list = Compose(*subject, request.Width, request.Height);
    scene.Draw(list, request.Width, request.Height, _target->Framebuffer());
    // Waiting here keeps the cost inside this frame's budget rather than the next swap.
    SceneRenderer::FinishGpu();
    const unsigned texture = _target->Finish();
    // From here Pictures keeps the texture until Shutdown collects it. A texture of 0 is stored
    // too and counts as a failure.
    Pictures::Store(request.Name, {texture, request.Width, request.Height});
    return texture != 0;
}

std::vector<unsigned char> PictureRenderer::ReadPixels(const PictureTexture& picture) {
    return PictureTarget::ReadTexture(picture.Texture, picture.Width, picture.Height);
}

RenderList PictureRenderer::Compose(const PictureSubject& subject, int width, int height) {
    RenderList list;
    if (!subject.Root || width <= 0 || height <= 0) return list;

    Bounds all;
    bool any = false;
    // Walks the subject depth first. Returning early cuts off the whole branch, so a child listed
    // in Shown is not reached below a parent that is left out.
    std::function<void(const GameObject*)> gather = [&](const GameObject* go) {
        if (Contains(subject.Hidden, go)) return;
        // Tests each object's own flag, not the state inherited from its parents, because an
        // inactive root would otherwise hide everything below it.
        if (go != subject.Root && !go->ActiveSelf() && !Contains(subject.Shown, go)) return;
        const MeshRenderer* r = go->GetComponent<MeshRenderer>();
        if (r && r->Enabled() && IsValidPrimitive(r->Primitive) && !(r->Transparent && r->EffectiveAlpha() <= 0.f)) {
            DrawItem item;
            item.Primitive = r->Primitive;
            item.Model = r->transform()->LocalToWorldMatrix();
            // A negative determinant means an odd number of axes is flipped, as with scale (-1, 1,
            // 1), which reverses the winding of the triangles.
            item.Mirrored = glm::determinant(glm::mat3(item.Model)) < 0.f;
            item.Transparent = r->Transparent;
            item.Color = {r->Color.r, r->Color.g, r->Color.b, item.Transparent ? r->EffectiveAlpha() : 1.f};
            item.Pattern = r->Pattern;
            item.Queue = r->RenderQueue;
            const Bounds b = PrimitiveMesh::UnitBounds(r->Primitive).Transformed(item.Model);
            // Parts drawn at no size (a figure's hidden mouths) take no room in the frame.
            if (glm::length(b.Size()) > 1e-4f) {
                // The first part sets the box, so the result does not depend on what an empty
                // Bounds holds.
                all = any ? Union(all, b) : b;
                any = true;
                (item.Transparent ? list.Transparent : list.Opaque).push_back(item);
            }
        }
        for (const Transform* child : go->transform()->Children()) gather(child->gameObject());
    };
    gather(subject.Root);
    if (!any) return list;

    Bounds framed = all;
    // A portrait left at the default Share of 1 gets PortraitShare; one set to 0.6 keeps 0.6, and
    // the other framings use Share as given. The lower limit keeps the frame from shrinking to
    // nothing.
    const float share = std::clamp(subject.Share < 1.f || subject.Framing != PictureFraming::Portrait ? subject.Share : PortraitShare, 0.05f, 1.f);
    // Cuts from the bottom: a subject from y = 0 to 2 with share 0.46 is framed from 1.08 up.
    framed.Min.y = all.Max.y - all.Size().y * share;
    const Look look = LookOf(subject.Framing);
    // A positive turn moves the camera toward +X and a positive pitch raises it; with both at 0 it
    // looks along -Z.
    const float yaw = glm::radians(look.Turn), pitch = glm::radians(look.Pitch);
    // From the camera to the subject: it stands in front of the subject's face (+Z) and looks back.
    const Vector3 forward = glm::normalize(Vector3{-std::sin(yaw) * std::cos(pitch), -std::sin(pitch), -std::cos(yaw) * std::cos(pitch)});
    // The steepest pitch is 62 degrees, so `forward` is never parallel to Up, which would leave
    // the roll undefined.
    const Quaternion rotation = Quat::LookRotation(forward, Vec::Up);
    const Vector3 right = rotation * Vec::Right, up = rotation * Vec::Up;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Half the picture's height at distance 1; times `aspect` it is half the width.
    const float tanHalf = std::tan(glm::radians(look.FieldOfView) * 0.5f);
    const Vector3 centre = framed.Center();

    // The nearest distance at which every corner of the framed box is inside the picture.
    float distance = 0.f;
    // The three bits of `i` pick Min or Max per axis: 5 is binary 101, so Max.x, Min.y, Max.z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? framed.Max.x : framed.Min.x, i & 2 ? framed.Max.y : framed.Min.y,
                             i & 4 ? framed.Max.z : framed.Min.z};
        const Vector3 d = corner - centre;
        // How much nearer to the camera this corner is than the centre.
        const float towards = -glm::dot(d, forward);
        // A corner's depth is distance - towards, and its sideways offset must fit the half
        // picture at that depth. For an offset of 1, `towards` of 0.5 and a half width of 0.2 per
        // unit of depth, that takes 0.5 + 5 = 5.5. The most demanding corner decides.
        distance = std::max({distance, towards + std::abs(glm::dot(d, right)) / (tanHalf * aspect * look.Fill),
                             towards + std::abs(glm::dot(d, up)) / (tanHalf * look.Fill)});
    }
    // Taken from the whole subject, not the framed part, so the clip planes also leave room for
    // what lies outside a portrait's frame.
    const float radius = 0.5f * glm::length(all.Size());
    distance = std::max(distance, 1e-3f);
    const Vector3 eye = centre - forward * distance;
    const Matrix4x4 world = glm::translate(Matrix4x4(1.f), eye) * glm::toMat4(rotation);

    ViewSettings& view = list.View;
    // The camera looks along its own +Z, while glm::perspective by default expects a view down -Z;
    // the scale flips it.
    view.View = glm::scale(Matrix4x4(1.f), Vector3{1, 1, -1}) * glm::inverse(world);
    // The near plane must stay above 0. With distance 10 and radius 1 the planes lie at 7.5 and
    // 12.5.
    const float nearPlane = std::max(0.02f, distance - radius * 1.5f - 1.f);
    view.Projection = glm::perspective(glm::radians(look.FieldOfView), aspect, nearPlane, distance + radius * 1.5f + 1.f);
    view.ViewProjection = view.Projection * view.View;
    view.CameraPosition = eye;
    view.ClearColor = {subject.Background.r, subject.Background.g, subject.Background.b, 1.f};
    view.Sky = false;
    view.Fog = false;

    // The game's sun: its colour from the scene's light; for cards it shines from over the
    // viewer's left shoulder, on maps from where the scene's sun stands.
    const Light* sun = Light::Current();
    // The lower limit keeps a negative intensity from taking light away.
    view.LightColor = sun ? Rgb(sun->Color) * std::max(sun->Intensity, 0.f) : Vector3{1.f, 0.96f, 0.9f};
    // Built from the camera's own axes, so cards are lit from the same side of the picture
    // whatever their framing turns.
    const Vector3 studio = glm::normalize(forward * 0.7f + right * 0.45f - up * 0.9f);
    view.LightDirection = subject.Framing == PictureFraming::TopDown && sun ? sun->Direction() : studio;
    if (const SkySettings* sky = subject.Sky) {
        view.Ambient = Rgb(sky->AmbientSkyColor);
        view.GroundAmbient = Rgb(sky->AmbientGroundColor);
        view.RimColor = Rgb(sky->RimColor) * std::max(sky->RimIntensity, 0.f);
    } else {
        view.Ambient = {0.68f, 0.70f, 0.76f};
        view.GroundAmbient = {0.52f, 0.48f, 0.46f};
        view.RimColor = Vector3{1.f, 0.97f, 0.9f} * 0.45f;
    }
    list.HasCamera = true;

    // Only when the whole height is framed and the lowest point is within 5 cm of y = 0; a cut or
    // floating subject gets no shadow.
    if (subject.GroundShadow && subject.Framing == PictureFraming::ThreeQuarter && share >= 1.f && std::abs(all.Min.y) < 0.05f) {
        ShadowBlob blob;
        // Raised 1 cm so that the blob does not coincide with the ground plane.
        blob.Center = {all.Center().x, 0.01f, all.Center().z};
        // Reaches a little past the wider side: a subject 1 wide and 0.5 deep gets radius 0.62.
        blob.Radius = 0.62f * std::max(all.Size().x, all.Size().z);
        blob.Strength = ShadowStrength;
        list.Shadows.push_back(blob);
    }

    // Filled in only now because the eye depends on the bounds of all the parts. Distance is
    // measured to each part's origin, not its surface.
    for (auto* items : {&list.Opaque, &list.Transparent})
        for (DrawItem& item : *items)
            item.Distance = glm::distance(Vector3(item.Model[3]), eye);
    // Queue comes first because it sets the order asked for; then equal primitives, patterns and
    // windings sit together, and within such a group the nearest goes first so that depth testing
    // can reject what it covers.
    std::stable_sort(list.Opaque.begin(), list.Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Queue != b.Queue) return a.Queue < b.Queue;
        if (a.Primitive != b.Primitive) return a.Primitive < b.Primitive;
        if (a.Pattern != b.Pattern) return a.Pattern < b.Pattern;
        // Unmirrored parts go before mirrored ones.
        if (a.Mirrored != b.Mirrored) return b.Mirrored;
        return a.Distance < b.Distance;
    });
    // Farthest first within a queue, since blending has to build up from the back; parts at equal
    // distance keep their tree order.
    std::stable_sort(list.Transparent.begin(), list.Transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.Queue != b.Queue ? a.Queue < b.Queue : a.Distance > b.Distance;
    });
    return list;
}

}  // namespace engine
