/*
 * Stores each placement relative to the parent and works out world values on demand by walking up
 * the parent chain, so moving a parent needs no update of its children. World setters convert into
 * the parent's space and end in the local setters, which stamp a new version through Touch. Touch
 * also lists watched transforms as moved, once each until TakeMoved hands the list over. Parent
 * and child links are raw pointers kept in step by SetParent and RemoveChild.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Shared by all transforms, so a later change anywhere has a higher number than an earlier one.
uint64_t versionCounter = 0;
// Watched transforms changed since the last TakeMoved; destroyed ones read nullptr.
std::vector<Transform*> movedTransforms;
}  // namespace

#define TOUCH() Touch()

void Transform::Touch() {
    _version = ++versionCounter;
    // A slot that is already set means this transform is listed, so repeated moves add no second
    // entry.
    if (_watched && _movedSlot < 0) {
        _movedSlot = static_cast<int>(movedTransforms.size());
        movedTransforms.push_back(this);
    }
}

Transform::~Transform() {
    // The entry is nulled, not erased, because erasing would shift the slots the later transforms
    // remember.
    if (_movedSlot >= 0) movedTransforms[_movedSlot] = nullptr;
}

void Transform::WatchMoves() {
    // Stopping at the first watched ancestor is enough: everything above it is watched already, a
    // rule SetParent keeps when it links a watched transform to a new parent.
    for (Transform* t = this; t && !t->_watched; t = t->_parent) t->_watched = true;
}

void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    // The caller's emptied buffer becomes the new list, so its memory is reused. Once the slots
    // are cleared, a destroyed transform no longer nulls its entry in `out`, so read the result
    // before anything is destroyed.
    out.swap(movedTransforms);
    for (Transform* t : out)
        if (t) t->_movedSlot = -1;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world placement must be read before the links change; afterwards it would be computed
    // through the new parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (_watched && parent) parent->WatchMoves();
    if (worldPositionStays) {
        // The setters convert through _parent, so they need the new link in place.
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        auto safe = [](float a, float b) { return b != 0.f ? a / b : a; };
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent's scale is 0 the world value is kept as it is.
        _localScale = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    }
    TOUCH();
    gameObject()->OnParentChanged();
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
    if (child->_parent == this) child->_parent = nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The transform has been taken out already, so the size is the last valid place: with three
    // siblings, index 9 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // "a/b" takes "a" first and then looks for "b" under it. Empty names are skipped, so "/a//b"
    // finds the same child, and an empty path returns this transform.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        // The first child of that name is taken and the search never backs up: if it has no "b", a
        // second "a" is not tried.
        for (Transform* c : current->_children)
            if (c->gameObject()->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    TOUCH();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    TOUCH();
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    TOUCH();
}
Vector3 Transform::LocalEulerAngles() const { return Quat::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Quat::Euler(d)); }

Vector3 Transform::Position() const {
    // TransformPoint goes on up the chain, so the scale and rotation of each ancestor shape the
    // result.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}
void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
Quaternion Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}
void Transform::SetRotation(const Quaternion& q) {
    // Rotation() is the parent's rotation times the local one, so the parent's inverse on the left
    // leaves the local part.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}
Vector3 Transform::EulerAngles() const { return Quat::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Quat::Euler(d)); }
// Multiplied axis by axis without regard to rotation, so a turned child under an unevenly scaled
// parent gets an approximation.
Vector3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

void Transform::LookAt(const Vector3& p, const Vector3& up) {
    Vector3 d = p - Position();
    // Too close to give a direction; the rotation stays as it was.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(Quat::LookRotation(d, up));
}
void Transform::LookAt(const Transform* target, const Vector3& up) {
    if (target) LookAt(target->Position(), up);
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(Position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, bool relativeToSelf) {
    Quaternion q = Quat::Euler(euler);
    // A turn multiplied on the right is about the transform's own axes, on the left about the
    // world's.
    if (relativeToSelf)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, bool relativeToSelf) {
    Quaternion q = glm::angleAxis(angle * Mathf::Deg2Rad, Vec::Normalized(axis));
    if (relativeToSelf)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * Rotation());
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = glm::translate(Matrix4x4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(Matrix4x4(1), _localScale);
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then move: the same order as in LocalToWorldMatrix, and the two must
    // stay in step.
    Vector3 local = _localRotation * (_localScale * p) + _localPosition;
    return _parent ? _parent->TransformPoint(local) : local;
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint in reverse, outermost parent first. With position 10, scale 2 and no
    // rotation, 14 becomes 4 and then 2; an axis with scale 0 cannot be undone and gives 0.
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
    Vector3 v = glm::inverse(_localRotation) * (inParent - _localPosition);
    auto safe = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
    return {safe(v.x, _localScale.x), safe(v.y, _localScale.y), safe(v.z, _localScale.z)};
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

uint64_t Transform::Version() const {
    uint64_t v = _version;
    // Versions come from one rising counter, so the highest in the chain grows whenever any link
    // of it is touched.
    for (const Transform* t = _parent; t; t = t->_parent) v = std::max(v, t->_version);
    return v;
}

#undef TOUCH

}  // namespace engine
