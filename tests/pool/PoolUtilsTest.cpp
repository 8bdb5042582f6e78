/*
 * Checks the pooling helpers: spawning, giving back at once or after a delay, separate pools by
 * key, the temporary list and plain copies without a pool. Most tests spawn from a small template,
 * give the copy back and then compare the pool's spawned and despawned counts with the copy's own
 * state. Delays are tested by stepping game time to just before and just after they are due. Pools
 * are made on first use, so a null pool also serves as proof that a call did not touch one.
 */
#include <gtest/gtest.h>

#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/scene/Resources.h"
#include "framework/MonoBase.h"
#include "framework/PoolUtils.h"
#include "pool/PoolTestSupport.h"

using namespace engine;

namespace {

const Quaternion Identity{1, 0, 0, 0};

class PoolUtilsTest : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        // The list is static, so entries left by an earlier test would reach the next one.
        PoolUtils::PoolSpawnTempList.clear();
    }
    // Looks the pool up without making it, so it returns null until something has been spawned.
    static SpawnPool* General() { return PoolManager::Get(PoolUtils::POOL_KEY); }
};

TEST_F(PoolUtilsTest, SpawnHandsOutAnActiveCopyPlacedUnderThePool) {
    Transform* t = PoolUtils::Spawn(Catch, {1, 2, 3}, Identity);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(General(), nullptr) << "the general pool is made on first use";
    EXPECT_EQ(t->gameObject()->Name(), "Pool_Catch");
    EXPECT_TRUE(t->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(t->Parent(), General()->transform());
    EXPECT_EQ(t->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(t->gameObject()->GetComponent<PoolProbe>()->PositionAtEnable, Vector3(1, 2, 3))
        << "placed before it wakes";
    EXPECT_FALSE(t->gameObject()->IsAsset());
}

TEST_F(PoolUtilsTest, DespawnedCopyIsInactiveUnderThePoolAndReusedByTheNextSpawn) {
    // Handed out under another parent, as the pool allows.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    GameObject* go =
        PoolManager::GetOrCreate(PoolUtils::POOL_KEY)->Spawn(Catch, {1, 0, 0}, Identity, elsewhere->transform());
    ASSERT_NE(go, nullptr);
    Transform* first = go->transform();
    EXPECT_EQ(first->Parent(), elsewhere->transform());
    // Taken while the first use is running and still valid in the second, because reuse hands out
    // the same object; its counters therefore add up over both uses.
    PoolProbe* probe = first->gameObject()->GetComponent<PoolProbe>();

    PoolUtils::Despawn(first);
    EXPECT_FALSE(first->gameObject()->ActiveSelf());
    EXPECT_EQ(first->Parent(), General()->transform()) << "given-back copies go back under the pool";
    EXPECT_EQ(probe->Disabled, 1);
    EXPECT_EQ(General()->CountDespawned(Catch), 1);

    Transform* second = PoolUtils::Spawn(Catch, {5, 0, 0}, Identity);
    EXPECT_EQ(second, first) << "the free copy is reused, not a new one made";
    EXPECT_TRUE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(second->Position(), Vector3(5, 0, 0));
    EXPECT_EQ(probe->Enabled, 2);
    EXPECT_EQ(probe->PositionAtEnable, Vector3(5, 0, 0));
    EXPECT_EQ(General()->CountSpawned(Catch), 1);
    EXPECT_EQ(General()->CountDespawned(Catch), 0);
}

TEST_F(PoolUtilsTest, GivingBackTwiceChangesNothingAndNeverHandsOneCopyOutTwice) {
    Transform* t = PoolUtils::Spawn(Catch, {}, Identity);
    PoolProbe* probe = t->gameObject()->GetComponent<PoolProbe>();
    PoolUtils::Despawn(t);
    PoolUtils::Despawn(t);
    General()->Despawn(t->gameObject());  // past the active test too
    EXPECT_EQ(probe->Disabled, 1);
    // One copy must be listed as free just once. With a double entry, the two spawns below would
    // both receive it and a would equal b.
    EXPECT_EQ(General()->CountDespawned(Catch), 1);

    Transform* a = PoolUtils::Spawn(Catch, {}, Identity);
    Transform* b = PoolUtils::Spawn(Catch, {}, Identity);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    EXPECT_TRUE(b->gameObject()->ActiveSelf());
}

// Each spawn needs a wait of its own: a shared one, replaced by the second call, would leave the
// first copy out. At 0.9 s both are still out, at 1.1 s both are back.
TEST_F(PoolUtilsTest, TwoTimedSpawnsInOneFrameAreBothGivenBackAfterOneSecond) {
    PoolUtils::Spawn(Catch, {0, 0, 0}, Identity, 1.f);
    PoolUtils::Spawn(Catch, {1, 0, 0}, Identity, 1.f);
    ASSERT_EQ(General()->CountSpawned(Catch), 2);
    StepSeconds(0.9);
    EXPECT_EQ(General()->CountSpawned(Catch), 2);
    StepSeconds(0.2);
    EXPECT_EQ(General()->CountSpawned(Catch), 0);
    EXPECT_EQ(General()->CountDespawned(Catch), 2);
}

TEST_F(PoolUtilsTest, NoLifetimeLeavesTheCopyOut) {
    int out = 0;
    // Zero and negative lifetimes both mean no timed give-back. The copies pile up, so the
    // expected count is 1 after the first round and 2 after the second.
    for (float lifetime : {0.f, -1.f}) {
        PoolUtils::Spawn(Catch, {}, Identity, lifetime);
        ++out;
        StepSeconds(3);
        EXPECT_EQ(General()->CountSpawned(Catch), out) << "lifetime " << lifetime;
    }
}

// Asks for a timed give-back and dies at once; the give-back must still happen.
struct ShortLived : MonoBase {
    Ref<Transform> Spawned;
    void Start() override {
        Transform* t = PoolUtils::Spawn("Pool_Catch", {}, engine::Quaternion{1, 0, 0, 0});
        Spawned.Reset(t);
        PoolUtils::Despawn(t, 1.f);
        // The wait of one second is still running when its caller goes, so a routine owned by the
        // caller would end with it and the copy would stay out.
        engine::Destroy(gameObject());
    }
};

TEST_F(PoolUtilsTest, DelayedGiveBackRunsOnThePoolAfterTheCallerIsGone) {
    // Held through a Ref, which reads as empty once the object is destroyed; a raw pointer could
    // not be tested after that.
    Ref<GameObject> caller(GameObject::Create("Caller"));
    caller->AddComponent<ShortLived>();
    Step();
    EXPECT_FALSE(caller) << "the caller destroyed itself";
    ASSERT_NE(General(), nullptr);
    // Counts the routines that run on the pool component itself, where exactly the one delayed
    // give-back is expected.
    EXPECT_EQ(RoutineScheduler::RunningCount(General()), 1) << "the wait belongs to the pool";
    ASSERT_EQ(General()->CountSpawned(Catch), 1);
    StepSeconds(1.1);
    EXPECT_EQ(General()->CountSpawned(Catch), 0);
    EXPECT_EQ(General()->CountDespawned(Catch), 1);
}

// The first give-back is due at 1.0 s, but at 0.5 s the copy is returned and handed out again. The
// check at 0.5 + 0.7 = 1.2 s shows that the old wait no longer applies to it.
TEST_F(PoolUtilsTest, AnOldTimedGiveBackLeavesALaterUseOfTheSameCopyAlone) {
    Transform* t = PoolUtils::Spawn(Catch, {}, Identity);
    PoolUtils::Despawn(t, 1.f);
    StepSeconds(0.5);
    PoolUtils::Despawn(t);
    Transform* again = PoolUtils::Spawn(Catch, {}, Identity);
    ASSERT_EQ(again, t);
    StepSeconds(0.7);  // past the first give-back's time
    EXPECT_TRUE(again->gameObject()->ActiveSelf()) << "the new use is not cut short";
    // A fresh delay on the same copy must still work after the stale one was dropped.
    PoolUtils::Despawn(again, 1.f);
    StepSeconds(1.1);
    EXPECT_FALSE(again->gameObject()->ActiveSelf());
}

TEST_F(PoolUtilsTest, ObjectsThatDidNotComeFromThePoolAreLeftAlone) {
    // Without this spawn there would be no general pool, and the give-backs would meet a missing
    // pool instead of one that does not know the object.
    PoolUtils::Spawn(Catch, {}, Identity);  // the general pool exists
    GameObject* stranger = GameObject::Create("Stranger");
    PoolUtils::Despawn(stranger->transform());
    // The delayed path has to refuse a foreign object as well, so the test waits beyond its 0.5 s
    // before looking.
    PoolUtils::Despawn(stranger->transform(), 0.5f);
    StepSeconds(1);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->transform()->Parent(), nullptr);
    EXPECT_TRUE(LoggedContaining("did not come from this pool"));

    // A sound source given back to the general pool by mistake stays with its own pool.
    Transform* sound = PoolUtils::SpawnSound("sound_pool", {}, Identity);
    ASSERT_NE(sound, nullptr);
    PoolUtils::DespawnByKey(PoolUtils::POOL_KEY, sound);
    EXPECT_TRUE(sound->gameObject()->ActiveSelf());
    // The sound pool still counts the source as its own after the refused call, so the proper
    // give-back works.
    PoolUtils::DespawnSound(sound);
    EXPECT_FALSE(sound->gameObject()->ActiveSelf());
    EXPECT_EQ(sound->Parent(), PoolManager::Get(PoolUtils::POOL_SOUND_KEY)->transform());
}

TEST_F(PoolUtilsTest, GiveBackToAPoolThatDoesNotExistIsReportedAndHarmless) {
    GameObject* stranger = GameObject::Create("Stranger");
    PoolUtils::DespawnByKey("NoSuchPool", stranger->transform());
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_TRUE(LoggedContaining("No pool \"NoSuchPool\""));
    // Get only looks up, so null here means that DespawnByKey did not create the pool it was asked
    // for.
    EXPECT_EQ(PoolManager::Get("NoSuchPool"), nullptr) << "a give-back makes no pool";
}

TEST_F(PoolUtilsTest, UnknownTemplateGivesNothingAndAClearError) {
    EXPECT_EQ(PoolUtils::Spawn("Pool_Nothing", {}, Identity), nullptr);
    EXPECT_TRUE(LoggedContaining("no template \"Pool_Nothing\""));
    // The failed request must leave nothing behind that blocks later spawns of a known template.
    EXPECT_NE(PoolUtils::Spawn(Catch, {}, Identity), nullptr) << "the pool still works";
}

TEST_F(PoolUtilsTest, GenericSpawnReturnsTheComponentAndTemplateObjectsWork) {
    PoolProbe* probe = PoolUtils::Spawn<PoolProbe>(Catch, {0, 1, 0}, Identity);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->transform()->Position(), Vector3(0, 1, 0));

    GameObject* original = Resources::Load("Pool_ClaimItems");
    ASSERT_NE(original, nullptr);
    Transform* a = PoolUtils::Spawn(original->transform(), {}, Identity);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->Name(), "Pool_ClaimItems");
    PoolUtils::Despawn(a);
    // Getting the same copy back shows that the template object leads to the same free list on
    // each call.
    EXPECT_EQ(PoolUtils::Spawn(original->transform(), {}, Identity), a);
    EXPECT_EQ(PoolUtils::Spawn(std::string("Pool_ClaimItems"), {}, Identity)->gameObject()->Name(), "Pool_ClaimItems")
        << "the template object and its name are one template";
    // The reused copy and the one spawned by name count together. Were the object and the name
    // kept as two templates, the name would show only 1.
    EXPECT_EQ(General()->CountSpawned("Pool_ClaimItems"), 2);

    PoolProbe* sound = PoolUtils::SpawnSound<PoolProbe>("sound_pool", {}, Identity);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->transform()->Parent(), PoolManager::Get(PoolUtils::POOL_SOUND_KEY)->transform());
}

TEST_F(PoolUtilsTest, ClearTempGivesBackWhatIsOutSkipsTheRestAndEmptiesTheList) {
    PoolUtils::ClearTemp();  // empty: nothing to do
    EXPECT_EQ(PoolManager::Get(PoolUtils::POOL_KEY), nullptr) << "an empty list touches no pool";

    Transform* out = PoolUtils::Spawn(Catch, {}, Identity);
    Transform* back = PoolUtils::Spawn(Catch, {}, Identity);
    Transform* gone = PoolUtils::Spawn(Catch, {}, Identity);
    PoolUtils::Despawn(back);
    // Fetched before the clear, so the count can show that a copy already given back is not
    // disabled a second time.
    PoolProbe* backProbe = back->gameObject()->GetComponent<PoolProbe>();
    PoolUtils::AddTemp(out);
    PoolUtils::AddTemp(back);
    PoolUtils::AddTemp(gone);
    Destroy(gone->gameObject());
    Step();  // `gone` is destroyed now; its entry must be skipped

    PoolUtils::ClearTemp();
    EXPECT_TRUE(PoolUtils::PoolSpawnTempList.empty());
    EXPECT_FALSE(out->gameObject()->ActiveSelf());
    EXPECT_EQ(backProbe->Disabled, 1) << "the inactive one was skipped";
    EXPECT_EQ(General()->CountSpawned(Catch), 0);
    // Of the three copies, one is given back by the clear, one was already free and one is
    // destroyed. That leaves 2 free and 0 out, so the destroyed copy is no longer counted either.
    EXPECT_EQ(General()->CountDespawned(Catch), 2);
}

TEST_F(PoolUtilsTest, SpawnInstantiateMakesPlainCopiesThatLiveForTheirDuration) {
    GameObject* original = Resources::Load(Catch);
    ASSERT_NE(original, nullptr);
    // Refs are needed because the timed copy is really destroyed at its end, not set inactive as a
    // pooled one would be.
    Ref<Transform> timed(PoolUtils::SpawnInstantiate(original->transform(), {1, 0, 0}, Identity, 1.f));
    // No duration is passed, so this copy has to outlast the timed one.
    Ref<Transform> kept(PoolUtils::SpawnInstantiate(original->transform(), {2, 0, 0}, Identity));
    ASSERT_TRUE(timed);
    ASSERT_TRUE(kept);
    EXPECT_EQ(timed->Position(), Vector3(1, 0, 0));
    EXPECT_EQ(timed->Parent(), nullptr);
    EXPECT_EQ(PoolManager::Get(PoolUtils::POOL_KEY), nullptr) << "no pool involved";
    // At 0.9 s the one-second copy must still exist, and at 1.1 s it must be gone.
    StepSeconds(0.9);
    EXPECT_TRUE(timed);
    StepSeconds(0.2);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(kept);
}

}  // namespace
