/*
 * Answers what the groups from an object upwards allow, with one walk shared by all three queries.
 * Alpha multiplies along the way, while the two flags act as a logical AND. With no enabled group
 * the answers are full alpha and permission.
 */
#include "engine/ui/CanvasGroup.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

// Walks the enabled groups from `object` up, stopping after one that ignores its parents.
template <typename Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    if (!object) return;
    for (Transform* t = object->transform(); t; t = t->Parent()) {
        CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        // The visitor runs before the ignore flag is tested, so a group that ignores its parents
        // still counts itself.
        if (!visit(*g) || g->IgnoreParentGroups) return;
    }
}

}  // namespace

REGISTER_COMPONENT(CanvasGroup, [](auto& f) {
    f.Field("Alpha", &CanvasGroup::Alpha)
        .Field("Interactable", &CanvasGroup::Interactable)
        .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
        .Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
});

float CanvasGroup::AlphaOf(const GameObject* object) {
    float alpha = 1.f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Each factor is clamped before multiplying: groups of 0.5 and 2 give 0.5, not 1.
        alpha *= Mathf::Clamp01(g.Alpha);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    // The assignment is also the return value, so the first group that forbids interaction ends
    // the walk and its false cannot be overwritten by a group higher up.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.Interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.BlocksRaycasts; });
    return allowed;
}

void CanvasGroup::Describe(DescribeList& out) const {
    char alpha[16];
    std::snprintf(alpha, sizeof alpha, "%.2f", Alpha);
    out.emplace_back("groupAlpha", alpha);
    if (!Interactable) out.emplace_back("groupInteractable", "false");
    if (!BlocksRaycasts) out.emplace_back("groupBlocksRaycasts", "false");
}

}  // namespace engine
