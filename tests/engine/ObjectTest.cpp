/*
 * Exercises game objects and their transforms: placement under a parent, rotation, lookups by
 * path, name, tag and component, active state and destruction. Each test builds a small hierarchy
 * in the world that the fixture provides and asks it questions. Destruction is deferred, so those
 * tests hold Ref handles, which can be asked after a Step whether their object still exists, where
 * a plain pointer could not.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Marker : MonoBehaviour {
    int Value = 0;
};
struct OtherMarker : MonoBehaviour {};

// Compares with a tolerance, since rotating and scaling in floating point does not give exact
// values.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ObjectTest : public EngineFixture {};

TEST_F(ObjectTest, WorldAndLocalPlacementFollowTheParent) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});

    // With false the child keeps its local values and not its place in the world.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    // Turned 90 degrees about Y, forward (0,0,1) becomes (1,0,0), doubled by the scale.
    ExpectNear(child->transform()->Position(), {12, 0, 0});
    // Forward stays a unit vector; the parent's scale of 2 lengthens positions but not directions.
    ExpectNear(child->transform()->Forward(), {1, 0, 0});
    ExpectNear(child->transform()->LossyScale(), {2, 2, 2});

    // Keeping the world placement while changing parents.
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->Position(), {12, 0, 0});
    // Without a parent, the scale of 2 it used to inherit has to become the child's own.
    ExpectNear(child->transform()->LocalScale(), {2, 2, 2});
    child->transform()->SetParent(parent->transform(), true);
    // The offset from the parent is (12,0,0) - (10,0,0) = (2,0,0); undoing the turn and the scale
    // of 2 gives (0,0,1) again.
    ExpectNear(child->transform()->LocalPosition(), {0, 0, 1});
}

TEST_F(ObjectTest, EulerAnglesRoundTripAndLookAt) {
    GameObject* go = GameObject::Create();
    for (Vector3 e : {Vector3(0, 0, 0), Vector3(30, 45, 60), Vector3(0, 270, 0), Vector3(350, 10, 5)}) {
        go->transform()->SetEulerAngles(e);
        Vector3 back = go->transform()->EulerAngles();
        // Compares the rotations and not the numbers, because different angle triples can describe
        // the same rotation.
        EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    go->transform()->SetPosition({0, 0, 0});
    go->transform()->LookAt(Vector3(5, 0, 0));
    ExpectNear(go->transform()->Forward(), {1, 0, 0});
    // Looking along +X from the origin is a turn of 90 degrees about Y.
    EXPECT_NEAR(go->transform()->EulerAngles().y, 90.f, 1e-3f);
}

TEST_F(ObjectTest, FindChildrenByPathAndComponentsUpAndDown) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    b->AddComponent<Marker>()->Value = 7;
    root->AddComponent<OtherMarker>();

    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(root->transform()->Find("A/C"), nullptr);
    // The search goes down more than one level: the marker sits on B, a grandchild of Root.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->Value, 7);
    EXPECT_NE(b->GetComponentInParent<OtherMarker>(), nullptr);
    // GetComponent looks at the object itself and does not see the marker further down.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);

    b->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    // Passing true includes components on inactive objects.
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsAncestors) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    root->SetActive(false);
    // Switching off the parent leaves the child's own flag on; only the combined state changes.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(false);
    root->SetActive(true);
    // The child's own flag, turned off while the parent was inactive, still counts once the parent
    // is back.
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    // Moving under an inactive parent deactivates.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    child->transform()->SetParent(off->transform());
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(ObjectTest, TagsLayersAndLookups) {
    GameObject* a = GameObject::Create("Player");
    a->SetTag("Player");
    a->SetLayer(8);
    GameObject* b = GameObject::Create("Bot");
    b->SetTag("Bot");
    GameObject* c = GameObject::Create("Bot");
    c->SetTag("Bot");
    c->SetActive(false);

    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // Two objects carry the tag, but c was switched off, so one is left.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Bot").size(), 1u);  // inactive ones are not found
    EXPECT_EQ(GameObject::Find("Bot"), b);
    // A mask has one bit for each layer: layer 8 is in 1 << 8 and not in 1 << 9.
    EXPECT_TRUE(LayerMask::Contains(1 << 8, a->Layer()));
    EXPECT_FALSE(LayerMask::Contains(1 << 9, a->Layer()));
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
}

TEST_F(ObjectTest, HandlesReadEmptyOnlyAfterTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("Doomed");
    Marker* m = go->AddComponent<Marker>();
    Ref<GameObject> objectRef(go);
    Ref<Marker> componentRef(m);

    Destroy(go);
    EXPECT_TRUE(objectRef);  // deferred: still there this frame
    Step();
    EXPECT_FALSE(objectRef);
    // The component goes with its object, so the handle to it empties too.
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST_F(ObjectTest, DestroyingAParentDestroysItsChildrenAndDelayedDestroyWaitsOnGameTime) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    // Only the parent is passed to Destroy; this handle shows whether the child went with it.
    Ref<GameObject> childRef(child);
    Destroy(parent);
    Step();
    EXPECT_FALSE(childRef);

    Ref<GameObject> later(GameObject::Create("Later"));
    Destroy(later.Get(), 0.5f);
    Step(20);  // 0.33 s
    EXPECT_TRUE(later);
    // 35 frames in all make 0.58 s, past the delay of 0.5 s.
    Step(15);
    EXPECT_FALSE(later);

    // Destroying a single component leaves the object.
    GameObject* go = GameObject::Create();
    Ref<Marker> marker(go->AddComponent<Marker>());
    Destroy(marker.Get());
    Step();
    EXPECT_FALSE(marker);
    // The object itself can still be asked, but no longer has the component.
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
}

}  // namespace
