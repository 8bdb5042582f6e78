#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent.
class Transform final : public Component {
public:
    Transform* Parent() const { return _parent; }
    // Keeps the world placement when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    const std::vector<Transform*>& Children() const { return _children; }
    void SetSiblingIndex(int index);
    // Child by path of names separated by "/", relative to this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    void LookAt(const Vector3& worldPosition, const Vector3& up = Vec::Up);
    void LookAt(const Transform* target, const Vector3& up = Vec::Up);
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void Rotate(const Vector3& axis, float angleDegrees, bool relativeToSelf = true);

    Matrix4x4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    // Bumped on every change of this transform or any ancestor's, so systems can notice moves.
    uint64_t Version() const;

    // Moves of watched transforms are listed for one reader (the physics world), so it visits what
    // moved instead of every collider. A watched transform's ancestors are watched too (a move of
    // any of them moves it); TakeMoved hands over the watched transforms changed since the last
    // take, each once: what lies under them may have moved as well.
    void WatchMoves();
    bool MovesWatched() const { return _watched; }
    static void TakeMoved(std::vector<Transform*>& out);

    ~Transform() override;

private:
    friend class GameObject;
    friend class World;
    void RemoveChild(Transform* child);
    void Touch();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    uint64_t _version = 0;
    bool _watched = false;
    int _movedSlot = -1;  // in the list of moved transforms, or -1
};

}  // namespace engine
