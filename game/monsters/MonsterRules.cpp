/*
 * Answers the questions monsters ask about the world: which colliders are near, who they belong
 * to, whether they may be hunted, and how a catch ends. The functions keep no state; a collider is
 * classed by the components on its own object, and the player's condition is read from the
 * P_Controller instance. Overlap already drops the shielded player, while disguise is tested only
 * in CanBeQuarry.
 */
#include "engine/core/Log.h"
#include "game/monsters/MonsterRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bots/BotAI.h"
#include "game/bots/BotBody.h"
#include "game/player/P_Body.h"
#include "game/player/P_Catch.h"
#include "game/player/P_Controller.h"

namespace {

// Only navigation area 0 counts for patrol points.
constexpr int WalkableAreaMask = 1;

// Climbs the parent chain from t, so root counts as part of its own tree and a null t gives false.
bool IsInTree(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->Parent())
        if (t == root) return true;
    return false;
}

}  // namespace

// The random point and the snap to the mesh can each add up to radius: with radius 4 the result
// may lie nearly 8 from center.
engine::Vector3 MonsterRules::RandomNavMeshPoint(const engine::Vector3& center, float radius) {
    engine::Vector3 randomDirection = engine::Random::InsideUnitSphere() * radius + center;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(randomDirection, hit, radius, WalkableAreaMask)) return hit.position;
    return engine::Vector3(0.f);
}

std::vector<engine::Collider*> MonsterRules::Overlap(const engine::Transform* self, float radius, int mask) {
    std::vector<engine::Collider*> found;
    if (!self) return found;
    for (engine::Collider* c : engine::Physics::OverlapSphere(self->Position(), radius, mask)) {
        // A monster's own body and trigger are never its quarry.
        if (c && !IsInTree(c->transform(), self) && !IsProtectedPlayer(c)) found.push_back(c);
    }
    return found;
}

bool MonsterRules::IsPlayer(const engine::Collider* other) {
    return other && other->GetComponent<P_Catch>() != nullptr;
}

bool MonsterRules::IsWanderer(const engine::Collider* other) {
    return other && other->GetComponent<BotBody>() != nullptr;
}

void MonsterRules::Kill(const engine::Collider* other) {
    if (IsPlayer(other)) {
        KillPlayer();
    } else if (IsWanderer(other)) {
        BotAI* bot = other->GetComponent<BotAI>();
        // The body's collider may sit below the object that holds BotAI, so the parents are
        // searched too; with no BotAI found, nothing dies.
        if (!bot) bot = other->GetComponentInParent<BotAI>();
        if (bot) bot->Death();
    }
}

void MonsterRules::KillPlayer() {
    if (!P_Controller::HasInstance()) return;
    // IsDeath limits only the log line; Death is called on repeated touches as well.
    if (!P_Controller::Instance()->IsDeath()) engine::Log::Info("A monster caught the player");
    P_Controller::Instance()->Death("monster");
}

bool MonsterRules::IsProtectedPlayer(const engine::Collider* other) {
    return IsPlayer(other) && P_Controller::HasInstance() && P_Controller::Instance()->IsRebornTime();
}

// Unlike the collider version, this accepts any transform in the player's tree, so a stored target
// can be a child of the player.
bool MonsterRules::IsProtectedPlayer(const engine::Transform* target) {
    if (!target || !P_Controller::HasInstance()) return false;
    P_Controller* player = P_Controller::Instance();
    return player->IsRebornTime() && IsInTree(target, player->transform());
}

bool MonsterRules::CanBeQuarry(const engine::Collider* other) {
    // IsWanderer has just found the BotBody, so the pointer is not null here.
    if (IsWanderer(other)) return !other->GetComponent<BotBody>()->IsChangeBody();
    if (IsPlayer(other)) {
        if (!P_Controller::HasInstance()) return false;
        P_Controller* player = P_Controller::Instance();
        // A player without a CharacterBody counts as undisguised and can still be hunted.
        bool disguised = player->CharacterBody && player->CharacterBody->IsChangeBody();
        return !disguised && !player->IsRebornTime();
    }
    return false;
}
