/*
 * Drives spawn pools through the public calls game code would use: spawn, despawn, scene loads and
 * object destruction. Pools come either from a scene or from PoolManager, and they are looked up
 * by name. Destruction and ordinary scene loads take effect on a later Step, so the tests step
 * before they look at the result. Objects expected to die are held in Ref, which tests false once
 * its object is gone, whereas a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/SceneManager.h"
#include "pool/PoolTestSupport.h"

using namespace engine;

namespace {

const Quaternion Identity{1, 0, 0, 0};

// A scene whose pool is set up in the file: one template by reference, one by path, preloaded.
const char* LevelScene = R"({"objects": [
  {"name": "Pools", "components": [{"type": "SpawnPool", "Templates": [
     {"Template": {"template": "Pool_Catch"}, "Preload": 2},
     {"Path": "Pool_ClaimItems", "Name": "Claim"}]}]},
  {"name": "Ground"}
]})";

class SpawnPoolTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        WriteAsset("scenes/Level.json", LevelScene);
    }
};

TEST_F(SpawnPoolTest, PoolFromTheSceneRegistersByNameAndPreloadsInactiveCopies) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    SpawnPool* pool = PoolManager::Get("Pools");
    ASSERT_NE(pool, nullptr);
    // Both copies come from Preload 2 on the first entry; the Claim entry asks for no preload, so
    // the pool has two children in all.
    EXPECT_EQ(pool->CountDespawned(Catch), 2);
    ASSERT_EQ(pool->transform()->ChildCount(), 2);
    for (Transform* child : pool->transform()->Children()) EXPECT_FALSE(child->gameObject()->ActiveSelf());

    // Counted after preloading, so the first two spawns must leave the total alone and the third
    // must raise it by exactly one.
    size_t objectsBefore = World::Get().ObjectCount();
    GameObject* a = pool->Spawn(Catch, {1, 0, 0}, Identity);
    GameObject* b = pool->Spawn(Catch, {2, 0, 0}, Identity);
    EXPECT_EQ(World::Get().ObjectCount(), objectsBefore) << "preloaded copies are used first";
    EXPECT_NE(a, b);
    GameObject* c = pool->Spawn(Catch, {3, 0, 0}, Identity);
    EXPECT_EQ(World::Get().ObjectCount(), objectsBefore + 1) << "the pool grows when it runs dry";
    EXPECT_TRUE(c->ActiveSelf());

    GameObject* claim = pool->Spawn("Claim", {}, Identity);
    ASSERT_NE(claim, nullptr) << "the entry named in the scene";
    EXPECT_EQ(claim->Name(), "Claim");
}

TEST_F(SpawnPoolTest, SceneChangeTakesThePoolAndItsCopiesAndTheNewSceneBringsItsOwn) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    SpawnPool* oldPool = PoolManager::Get("Pools");
    GameObject* ground = GameObject::Find("Ground");
    // Parented under Ground, outside the pool's own hierarchy, while the next copy stays where the
    // pool puts it.
    Ref<GameObject> inUse(oldPool->Spawn(Catch, {}, Identity, ground->transform()));
    Ref<GameObject> timed(oldPool->Spawn(Catch, {}, Identity));
    oldPool->Despawn(timed.Get(), 1.f);
    Ref<SpawnPool> oldRef(oldPool);

    SceneManager::LoadScene("Level");
    Step();
    EXPECT_FALSE(oldRef);
    EXPECT_FALSE(inUse);
    EXPECT_FALSE(timed);
    SpawnPool* newPool = PoolManager::Get("Pools");
    ASSERT_NE(newPool, nullptr);
    EXPECT_EQ(newPool->CountDespawned(Catch), 2);
    // 1.5 s outlasts the 1 s delay given to the old pool, so a surviving timer would have fired by
    // now.
    StepSeconds(1.5);  // the old timed give-back died with its pool
    EXPECT_EQ(newPool->CountSpawned(Catch), 0);
}

TEST_F(SpawnPoolTest, DestroyedPoolTakesCopiesHandedOutElsewhereWithIt) {
    SpawnPool* pool = PoolManager::GetOrCreate("Effects");
    GameObject* holder = GameObject::Create("Holder");
    // Holder is not destroyed here, so the copy can vanish only through the pool's own teardown.
    Ref<GameObject> outside(pool->Spawn(Catch, {}, Identity, holder->transform()));
    ASSERT_TRUE(outside);
    Destroy(pool->gameObject());
    Step(2);
    EXPECT_EQ(PoolManager::Get("Effects"), nullptr);
    EXPECT_FALSE(outside) << "nobody could ever give it back";
    EXPECT_EQ(holder->transform()->ChildCount(), 0);
}

TEST_F(SpawnPoolTest, CopyDestroyedByItsUserIsNotHandedOutAgain) {
    SpawnPool* pool = PoolManager::GetOrCreate("Pools");
    GameObject* a = pool->Spawn(Catch, {}, Identity);
    pool->Despawn(a);
    // Taken while the copy is still alive, to prove below that the destruction really happened.
    Ref<GameObject> dead(a);
    Destroy(a);
    Step();
    ASSERT_FALSE(dead);
    GameObject* b = pool->Spawn(Catch, {}, Identity);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveSelf());
    // Counts are checked instead of comparing b with a, because a new object may reuse the freed
    // address.
    EXPECT_EQ(pool->CountSpawned(Catch), 1);
    EXPECT_EQ(pool->CountDespawned(Catch), 0) << "the destroyed copy left the pool";
}

TEST_F(SpawnPoolTest, TemplateStoredInactiveStillSpawnsActive) {
    WriteAsset("Resources/Sleepy.json",
               R"({"objects": [{"name": "Sleepy", "active": false, "components": [{"type": "PoolProbe"}]}]})");
    SpawnPool* pool = PoolManager::GetOrCreate("Pools");
    GameObject* go = pool->Spawn("Sleepy", {}, Identity);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->ActiveInHierarchy());
    EXPECT_EQ(go->GetComponent<PoolProbe>()->Enabled, 1);
}

TEST_F(SpawnPoolTest, TwoPoolsOfOneNameUseTheFirstUntilItGoes) {
    SpawnPool* first = PoolManager::GetOrCreate("Pools");
    GameObject* other = GameObject::Create("Pools");
    // Adding the component is enough to register the pool; the clash is logged and the first one
    // keeps the name.
    SpawnPool* second = other->AddComponent<SpawnPool>();
    EXPECT_EQ(PoolManager::Get("Pools"), first);
    EXPECT_TRUE(LoggedContaining("Two pools named \"Pools\""));
    Destroy(first->gameObject());
    Step();
    EXPECT_EQ(PoolManager::Get("Pools"), second);
}

}  // namespace
