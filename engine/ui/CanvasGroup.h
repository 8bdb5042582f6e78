#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades, disables or makes click-through a whole widget subtree at once. Groups multiply down
// the hierarchy unless one ignores its parents.
class CanvasGroup final : public Component {
public:
    float Alpha = 1.f;
    bool Interactable = true;    // buttons and fields below react
    bool BlocksRaycasts = true;  // false: pointers pass through to what lies underneath
    bool IgnoreParentGroups = false;

    // What the enabled groups on `object` and above say.
    static float AlphaOf(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

    void Describe(DescribeList& out) const override;
};

}  // namespace engine
