/*
 * Poses figures for drawing by building matrices beside the transforms, which stay untouched.
 * Update finds figures through the enabled renderers, measures how they moved, asks
 * FigurePose::For for the angles and turns these into joint matrices. ModelMatrix then works from
 * a renderer up to its figure's root, folds the joints in and remembers the result until the next
 * Update. The frame number ties the two together: a figure not posed in the latest frame is drawn
 * with its plain matrix. Update therefore has to run before a frame's queries.
 */
#include "engine/render/FigurePoser.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
namespace {

constexpr float TeleportDistance = 3.f;  // a jump this far in one frame is a warp, not a stride
constexpr int PruneEvery = 300;          // frames between sweeps of the renderer cache
constexpr float BlinkSeconds = 0.13f;
constexpr float ShutEyeHeight = 0.12f;  // share of an eye's height left while it blinks

const Vector3 AxisX{1, 0, 0}, AxisY{0, 1, 0}, AxisZ{0, 0, 1};

Matrix4x4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4x4(1.f), t.LocalPosition()) * glm::toMat4(t.LocalRotation()) *
           glm::scale(Matrix4x4(1.f), t.LocalScale());
}

// The top (top = true) or bottom of a part's own mesh, in its parent's space.
Vector3 EndOf(const Transform& t, bool top) {
    const MeshRenderer* mesh = t.GetComponent<MeshRenderer>();
    if (!mesh) return t.LocalPosition();
    Bounds b = mesh->LocalBounds();
    float y = (top ? b.Max.y : b.Min.y) * t.LocalScale().y;
    return t.LocalPosition() + t.LocalRotation() * Vector3{0, y, 0};
}

// Moves the pivot to the origin, turns, and moves it back, so the pivot itself stays where it was.
Matrix4x4 About(const Vector3& pivot, const Quaternion& turn) {
    return glm::translate(Matrix4x4(1.f), pivot) * glm::toMat4(turn) * glm::translate(Matrix4x4(1.f), -pivot);
}

// The swing is applied first, then the raise. Left limbs lie toward -X, hence the flipped sign: a
// left raise of 0.5 moves the hand of a hanging arm of length 1 to x = -0.48.
Quaternion Limb(float swing, float raise, bool left) {
    // Swinging forward turns a hanging limb toward +Z; raising turns it away from the body's middle.
    return glm::angleAxis(left ? -raise : raise, AxisZ) * glm::angleAxis(-swing, AxisX);
}

}  // namespace

void FigurePoser::Clear() {
    _figures.clear();
    // Must go together with the figures: Update builds a figure only when a renderer is new to
    // this cache, so a leftover entry would keep its figure from being built again.
    _rendererFigure.clear();
    _joints.clear();
    _worlds.clear();
    _frame = -1;
}

void FigurePoser::BuildRig(Figure& f) {
    Transform* root = f.Anim->transform();
    f.Root = root;
    Transform* body = root->Find("Body");
    f.Body = body && body->ChildCount() > 0 ? body : root;
    FigureRig* rig = f.Anim->gameObject()->GetComponent<FigureRig>();
    f.Rig = rig;
    auto named = [](const std::vector<std::string>& names, const std::string& name) {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    };
    // Parts by name anywhere below, but not inside another animated figure.
    std::function<void(Transform*)> visit = [&](Transform* t) {
        for (Transform* c : t->Children()) {
            // Skips the whole subtree, so a rider or held creature with its own Animator keeps its
            // parts to itself.
            if (c->GetComponent<Animator>()) continue;
            const std::string& name = c->gameObject()->Name();
            Ref<Transform>* slot = name == "ArmL"   ? &f.ArmL
                                   : name == "ArmR" ? &f.ArmR
                                   : name == "LegL" ? &f.LegL
                                   : name == "LegR" ? &f.LegR
                                   : name == "Head" ? &f.Head
                                                    : nullptr;
            // The first match in depth-first order wins; later parts of the same name are left
            // unposed.
            if (slot && !*slot) *slot = c;
            if (rig) {
                if (!rig->Disguise.empty() && name == rig->Disguise && !f.Disguise) f.Disguise = c;
                if (named(rig->Eyes, name)) f.Eyes.emplace_back(c);
                for (const FigureMouth& m : rig->Mouths)
                    if (m.Child == name) f.Mouths.emplace_back(m.Face, c);
            }
            visit(c);
        }
    };
    visit(root);
}

void FigurePoser::Measure(Figure& f, float dt, bool newFrame) {
    Vector3 p = f.Root->Position();
    // The first sight of a figure only records where it is. Otherwise its distance from the zero
    // default would count as a stride.
    if (!f.HasLast) {
        f.LastPosition = p;
        f.HasLast = true;
        return;
    }
    // A second call in one game frame would see no movement and drag the speed toward zero.
    if (!newFrame) return;
    Vector3 d = p - f.LastPosition;
    f.LastPosition = p;
    // Height is left out, so falling or jumping does not move the legs.
    float step = std::sqrt(d.x * d.x + d.z * d.z);
    if (step > TeleportDistance) return;
    if (dt > 0.f) {
        // Smooths the speed over roughly a tenth of a second. At 60 frames per second k is about
        // 0.17, so a figure setting off at 3 m/s reads 0.5 after one frame; a frame of 0.1 s or
        // more takes the new speed outright.
        float k = std::min(1.f, dt * 10.f);
        f.Speed += (step / dt - f.Speed) * k;
    }
    // Wrapping at 64 whole turns keeps the float small and precise without a jump in the sine.
    f.Phase = std::fmod(f.Phase + step * FigurePose::PhasePerMetre, 2.f * 3.14159265f * 64.f);
}

void FigurePoser::AddJoints(const Figure& f) {
    const FigurePose& p = f.Pose;
    // Read from right to left: squash, tilt, lean, turn, then lift. It goes into Post because the
    // body may be the figure's root, where PosedWorld applies Post alone. Limbs and head below the
    // body inherit it.
    Matrix4x4 body = glm::translate(Matrix4x4(1.f), Vector3{0, p.BodyLift, 0}) *
                     glm::toMat4(glm::angleAxis(p.BodyTurn, AxisY) * glm::angleAxis(p.BodyLean, AxisX) *
                                 glm::angleAxis(p.BodyTilt, AxisZ)) *
                     glm::scale(Matrix4x4(1.f), Vector3{1, p.BodySquash, 1});
    _joints[f.Body.Get()].Post = body;

    auto limb = [this](const Ref<Transform>& t, float swing, float raise, bool left, bool top) {
        if (!t) return;
        _joints[t.Get()].Pre = About(EndOf(*t, top), Limb(swing, raise, left));
    };
    limb(f.ArmL, p.ArmSwingL, p.ArmRaiseL, true, true);
    limb(f.ArmR, p.ArmSwingR, p.ArmRaiseR, false, true);
    limb(f.LegL, p.LegSwingL, 0.f, true, true);
    limb(f.LegR, p.LegSwingR, 0.f, false, true);
    // The head pivots on the bottom of its mesh, the neck end, where the limbs use their top.
    if (f.Head)
        _joints[f.Head.Get()].Pre =
            About(EndOf(*f.Head, false), glm::angleAxis(p.HeadTurn, AxisY) * glm::angleAxis(p.HeadNod, AxisX) *
                                             glm::angleAxis(p.HeadTilt, AxisZ));
    if (f.Disguise && f.Speed > FigurePose::MovingSpeed) {
        float s = std::sin(f.Phase);
        Joint& box = _joints[f.Disguise.Get()];
        // Rocks by up to 0.09 radians about the part's origin and bobs twice per rock cycle, in
        // step with the legs since both use the same phase.
        box.Pre = glm::translate(Matrix4x4(1.f), Vector3{0, 0.05f * std::abs(s), 0}) *
                  About(f.Disguise->LocalPosition(), glm::angleAxis(0.09f * s, AxisZ));
    }
    if (f.EyesShut)
        for (const Ref<Transform>& eye : f.Eyes)
            if (eye) _joints[eye.Get()].Post = glm::scale(Matrix4x4(1.f), Vector3{1, ShutEyeHeight, 1});
    if (!f.Mouths.empty()) {
        // The expression's own mouth, else the calm one; every other mouth is drawn at no size.
        bool has = false;
        for (const auto& [face, mouth] : f.Mouths) has = has || (face == f.Face && mouth);
        FigureFace shown = has ? f.Face : FigureFace::Calm;
        // A zero scale hides the mesh without switching off its renderer, which game code may see.
        for (const auto& [face, mouth] : f.Mouths)
            if (mouth && face != shown) _joints[mouth.Get()].Post = glm::scale(Matrix4x4(1.f), Vector3{0.f});
    }
}

void FigurePoser::Update() {
    const int frame = Time::FrameCount();
    const bool newFrame = frame != _frame;
    _frame = frame;
    const float dt = Time::DeltaTime();
    _joints.clear();
    _worlds.clear();
    ++_updates;

    for (const MeshRenderer* r : MeshRenderer::AllEnabled()) {
        // The animator is looked up only when a renderer is new; 0 is stored too, so renderers
        // outside any figure are not searched again each frame.
        auto [it, added] = _rendererFigure.try_emplace(r->GetInstanceID(), 0);
        if (added) {
            Animator* a = r->GetComponentInParent<Animator>();
            it->second = a ? a->GetInstanceID() : 0;
            if (a && !_figures.count(a->GetInstanceID())) {
                Figure f;
                f.Anim = a;
                BuildRig(f);
                _figures.emplace(a->GetInstanceID(), std::move(f));
            }
        }
    }

    for (auto it = _figures.begin(); it != _figures.end();) {
        Figure& f = it->second;
        Animator* a = f.Anim.Get();
        if (!a || !f.Root) {
            it = _figures.erase(it);
            continue;
        }
        // SeenFrame is left as it was, so from the next frame on the queries treat this figure as
        // not posed.
        if (!a->IsActiveAndEnabled()) {
            ++it;
            continue;
        }
        Measure(f, dt, newFrame);
        FigureMotion m;
        const FigureRig* rig = f.Rig.Get();
        const FigureStatePose* state = rig ? rig->Find(a->CurrentStateName(0)) : nullptr;
        m.Action = state ? state->Action : FigureAction::Stand;
        m.StateTime = a->StateTime(0);
        m.StateLength = a->StateLength(0);
        m.Speed = f.Speed;
        m.GaitPhase = f.Phase;
        // A rig naming a parameter the animator lacks counts as grounded.
        m.Airborne = rig && !rig->GroundedParameter.empty() && a->HasParameter(rig->GroundedParameter) &&
                     !a->GetBool(rig->GroundedParameter);
        f.Pose = FigurePose::For(m);
        f.Face = state ? state->Face : FigureFace::Calm;
        if (newFrame) f.Clock += dt;
        if (rig && rig->BlinkEvery > 0.f) {
            // Each figure blinks on its own beat, offset by its id.
            float offset = static_cast<float>(it->first % 97) * 0.37f;
            // With id 100 the offset is 3 * 0.37 = 1.11 s, so at the default 3.2 s the first blink
            // starts when the clock reaches 2.09 s. The check above keeps fmod from a zero period.
            f.EyesShut = std::fmod(f.Clock + offset, rig->BlinkEvery) < BlinkSeconds;
        } else {
            f.EyesShut = false;
        }
        f.SeenFrame = frame;
        // Comes last because it reads the pose, face and eye state set above.
        AddJoints(f);
        ++it;
    }

    if (_updates % PruneEvery == 0) {
        // Renderers that were destroyed or no longer draw leave the cache.
        std::unordered_map<uint64_t, uint64_t> live;
        for (const MeshRenderer* r : MeshRenderer::AllEnabled()) {
            auto it = _rendererFigure.find(r->GetInstanceID());
            if (it != _rendererFigure.end()) live.insert(*it);
        }
        _rendererFigure.swap(live);
    }
}

// Computes parents first and stores each result, so parts sharing a body compute it once. A
// transform moved after its matrix was stored keeps the old one until Update clears the map.
Matrix4x4 FigurePoser::PosedWorld(const Transform* t, const Transform* root) const {
    auto memo = _worlds.find(t);
    if (memo != _worlds.end()) return memo->second;
    auto joint = _joints.find(t);
    Matrix4x4 world;
    // The figure's root starts from its real world matrix, so nothing above it is posed.
    if (t == root || !t->Parent()) {
        world = t->LocalToWorldMatrix();
        if (joint != _joints.end()) world = world * joint->second.Post;
    } else {
        Matrix4x4 local = LocalMatrix(*t);
        if (joint != _joints.end()) local = joint->second.Pre * local * joint->second.Post;
        world = PosedWorld(t->Parent(), root) * local;
    }
    _worlds.emplace(t, world);
    return world;
}

Matrix4x4 FigurePoser::ModelMatrix(const MeshRenderer& r) const {
    auto it = _rendererFigure.find(r.GetInstanceID());
    if (it == _rendererFigure.end() || it->second == 0) return r.transform()->LocalToWorldMatrix();
    auto f = _figures.find(it->second);
    if (f == _figures.end() || f->second.SeenFrame != _frame || !f->second.Root)
        return r.transform()->LocalToWorldMatrix();
    const Transform* root = f->second.Root.Get();
    // The cached link may be out of date: a part moved out from under the figure must not take its
    // pose.
    if (!r.transform()->IsChildOf(root)) return r.transform()->LocalToWorldMatrix();
    return PosedWorld(r.transform(), root);
}

// The pointer leads into the figure's own entry: the next Update overwrites it, and removing the
// figure or calling Clear ends its life.
const FigurePose* FigurePoser::PoseOf(const Animator& animator) const {
    auto f = _figures.find(animator.GetInstanceID());
    return f != _figures.end() && f->second.SeenFrame == _frame ? &f->second.Pose : nullptr;
}

FigureFace FigurePoser::FaceOf(const Animator& animator) const {
    auto f = _figures.find(animator.GetInstanceID());
    return f != _figures.end() && f->second.SeenFrame == _frame ? f->second.Face : FigureFace::Calm;
}

bool FigurePoser::EyesShut(const Animator& animator) const {
    auto f = _figures.find(animator.GetInstanceID());
    return f != _figures.end() && f->second.SeenFrame == _frame && f->second.EyesShut;
}

}  // namespace engine
