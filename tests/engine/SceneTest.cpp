/*
 * Takes scene content from JSON text to live objects and checks each stage: parsing into asset
 * trees, copying those with Instantiate, loading templates through Resources, switching scenes,
 * finding components by type and dumping the result. The Door component carries fields of many
 * kinds, and the House document fills nearly all of them, so one text serves both the load test
 * and the copy test. Files a test needs are written with WriteAsset before the call that reads
 * them. Requested scene changes and destroys take effect late, so the tests check the state both
 * before and after Step or FlushDestroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneSerializer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An empty marker component: the tests need something to find by type, to reference, or to keep
// across a scene change, and no data of its own.
struct Survivor : MonoBehaviour {};
REGISTER_COMPONENT(Survivor);

// The defaults differ from the values in House (Speed 1 against 2.5, Kind 0 against 1, Locked
// false against true), so a field the loader skipped would show up as a wrong value.
struct Door : MonoBehaviour {
    // Points to a component, unlike Hinge and Other. The JSON path still names an object, and the
    // reference lands on the Survivor attached to it.
    Ref<Survivor> Guard;
    float Speed = 1;
    int Kind = 0;
    bool Locked = false;
    std::string Sound;
    Vector3 Offset{0, 0, 0};
    Color Tint;
    Ref<Transform> Hinge;
    Ref<GameObject> Other;
    std::vector<Ref<Transform>> Points;
    std::vector<float> Delays;
};
// JSON refers to this component as "SceneDoor", not by its C++ name. The strings below are the
// JSON keys and also appear in error messages; a key that is not listed is refused as an unknown
// field.
REGISTER_COMPONENT_NAMED(Door, "SceneDoor", [](auto& f) {
    f.Field("Speed", &Door::Speed)
        .Field("Kind", &Door::Kind)
        .Field("Locked", &Door::Locked)
        .Field("Sound", &Door::Sound)
        .Field("Offset", &Door::Offset)
        .Field("Tint", &Door::Tint)
        .Field("Hinge", &Door::Hinge)
        .Field("Other", &Door::Other)
        .Field("Points", &Door::Points)
        .Field("Delays", &Door::Delays)
        .Field("Guard", &Door::Guard);
});


// Reference paths begin with the root's own name ("House/Door/Hinge"), while Transform::Find paths
// begin below the object it is called on ("Door/Hinge"). Garden comes after the Door that refers
// to it, so a reference cannot be resolved while its object is being read; the whole file has to
// be built first.
const char* House = R"({"objects": [
  {"name": "House", "tag": "Level", "layer": "UI", "position": [1, 2, 3], "children": [
    {"name": "Door", "components": [{"type": "SceneDoor", "Speed": 2.5, "Kind": 1, "Locked": true,
       "Sound": "door_open", "Offset": [0, 1, 0], "Tint": "#ff000080",
       "Hinge": {"ref": "House/Door/Hinge"}, "Other": {"ref": "Garden"},
       "Points": [{"ref": "House/P1"}, {"ref": "House/P2"}], "Delays": [0.5, 1]}],
     "children": [{"name": "Hinge", "position": [0.5, 0, 0]}]},
    {"name": "P1", "position": [5, 0, 0]},
    {"name": "P2", "active": false}
  ]},
  {"name": "Garden"}
]})";

class SceneTest : public EngineFixture {};

TEST_F(SceneTest, LoadsObjectsFieldsAndReferencesByPath) {
    auto roots = SceneSerializer::LoadText(House, "house.json");
    // Roots come back in file order: House is 0 and Garden is 1.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* house = roots[0];
    EXPECT_TRUE(house->IsAsset());
    EXPECT_EQ(house->Tag(), "Level");
    // The file gives the layer by name; "UI" resolves to index 5.
    EXPECT_EQ(house->Layer(), 5);
    Door* door = house->transform()->Find("Door")->gameObject()->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->Speed, 2.5f);
    EXPECT_EQ(door->Kind, 1);
    EXPECT_TRUE(door->Locked);
    EXPECT_EQ(door->Sound, "door_open");
    // The last two hex digits of "#ff000080" are alpha: 0x80 is 128, so about 0.502 after dividing
    // by 255.
    EXPECT_NEAR(door->Tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(door->Hinge.Get(), house->transform()->Find("Door/Hinge"));
    EXPECT_EQ(door->Other.Get(), roots[1]);
    ASSERT_EQ(door->Points.size(), 2u);
    // P2 is inactive, yet both the reference and Find reach it; being inactive does not hide an
    // object from path lookup.
    EXPECT_EQ(door->Points[1].Get(), house->transform()->Find("P2"));
    EXPECT_EQ(door->Delays, (std::vector<float>{0.5f, 1.f}));
    EXPECT_FALSE(house->transform()->Find("P2")->gameObject()->ActiveSelf());
}

TEST_F(SceneTest, ContentErrorsNameTheFileAndTheObject) {
    // Expected is a part of the message, not all of it, so wording around it may change without
    // breaking the case.
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // The location in the message gets more precise with the error: a nested object gives its path
    // (A/B), a bad value adds component and field (SceneDoor.Speed), and a bad list element adds
    // its index (Points[0]).
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "bad.json: A/B: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneDoor", "Sped": 1}]}]})",
         "bad.json: A: SceneDoor has no field \"Sped\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneDoor", "Speed": "fast"}]}]})",
         "bad.json: A SceneDoor.Speed: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneDoor", "Hinge": {"ref": "A/Missing"}}]}]})",
         "bad.json: A SceneDoor.Hinge: reference \"A/Missing\" names no object"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SceneDoor", "Points": [1]}]}]})",
         "bad.json: A SceneDoor.Points[0]: expected {\"ref\": path}"},
        {R"({"objects": [{"name": "A", "color": 1}]})", "bad.json: A: unknown object field \"color\""},
        {R"({"objects": [{"name": "A", "template": "NoSuchTemplate"}]})",
         "bad.json: template \"NoSuchTemplate\" could not be loaded"},
        {R"({"objects": [)", "bad.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        // Counted anew for each case, so objects left by one failed load are blamed on that case
        // and not on a later one.
        size_t before = World::Get().ObjectCount();
        try {
            SceneSerializer::LoadText(c.Text, "bad.json");
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << e.what();
        }
        EXPECT_EQ(World::Get().ObjectCount(), before) << "a failed load leaves nothing behind";
    }
    // A file that cannot be found raises the same exception type as bad content, so callers need
    // one handler.
    EXPECT_THROW(SceneSerializer::LoadFile(AssetsDir() + "/missing.json"), ContentError);
}

// Objects nested 64 deep load; one more level is refused with an error naming the file, and a
// hostile file thousands of levels deep is refused the same way instead of exhausting the stack.
TEST_F(SceneTest, NestingDeeperThan64IsRefused) {
    // Builds a chain of depth objects, the last named Leaf. For depth 3 the first loop runs twice,
    // giving A, A, Leaf; the second loop closes the same number of child lists and their owners,
    // and the final "]}" closes the outer list and document.
    auto nested = [](int depth) {
        std::string text = R"({"objects": [)";
        for (int i = 1; i < depth; ++i) text += R"({"name": "A", "children": [)";
        text += R"({"name": "Leaf"})";
        for (int i = 1; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    auto roots = SceneSerializer::LoadText(nested(64), "deep.json");
    ASSERT_EQ(roots.size(), 1u);
    std::string leaf;
    // Of the 64 levels, 63 are named A and the last is Leaf. Find starts below the root, which is
    // the first A, so 62 steps remain before Leaf.
    for (int i = 0; i < 62; ++i) leaf += "A/";
    EXPECT_NE(roots[0]->transform()->Find(leaf + "Leaf"), nullptr);
    for (GameObject* root : roots) World::Get().DestroyImmediate(root);
    // 65 is the first refused depth, so together with the 64 above it pins the limit from both
    // sides.
    for (int depth : {65, 20000}) {
        size_t before = World::Get().ObjectCount();
        try {
            SceneSerializer::LoadText(nested(depth), "deep.json");
            ADD_FAILURE() << "no error at depth " << depth;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("deep.json: objects nested deeper than 64 levels"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(World::Get().ObjectCount(), before);
    }
}

// A reference to something inside the copied tree must move to the matching object in the copy,
// while one that points outside stays as it was. Hinge and Points show the first rule, Other the
// second.
TEST_F(SceneTest, InstantiateMakesAnIndependentCopyWithReferencesIntoTheCopy) {
    auto roots = SceneSerializer::LoadText(House, "house.json");
    GameObject* copy = Instantiate(roots[0]);
    EXPECT_FALSE(copy->IsAsset());
    Door* door = copy->transform()->Find("Door")->gameObject()->GetComponent<Door>();
    Door* original = roots[0]->transform()->Find("Door")->gameObject()->GetComponent<Door>();
    EXPECT_EQ(door->Hinge.Get(), copy->transform()->Find("Door/Hinge"));
    EXPECT_EQ(door->Points[0].Get(), copy->transform()->Find("P1"));
    EXPECT_EQ(door->Other.Get(), roots[1]) << "a reference outside the copied tree is kept";
    // One plain value and one list are changed, since a list that shared its storage would pass
    // the first check and fail the second: the copy then has three delays and the original still
    // two.
    door->Speed = 9;
    door->Delays.push_back(3);
    EXPECT_FLOAT_EQ(original->Speed, 2.5f);
    EXPECT_EQ(original->Delays.size(), 2u);
    // Without a position argument the copy keeps the stored one.
    EXPECT_EQ(copy->transform()->Position(), Vector3(1, 2, 3));

    // A copy of a copy is again independent and points into itself.
    GameObject* second = Instantiate(copy, Vector3(10, 0, 0), Quat::Identity);
    Door* door2 = second->transform()->Find("Door")->gameObject()->GetComponent<Door>();
    // 9 is the value set on the first copy, not the 2.5 from the file, so Instantiate reads the
    // current state of its source.
    EXPECT_FLOAT_EQ(door2->Speed, 9.f);
    EXPECT_EQ(door2->Hinge.Get(), second->transform()->Find("Door/Hinge"));
    // The position argument replaces the stored (1, 2, 3).
    EXPECT_EQ(second->transform()->Position(), Vector3(10, 0, 0));
}

// The owner of the reference sits at the top of the tree and its target two levels below, on
// another object. Copying must therefore match up components as well as objects, and do so for
// targets deeper than the component that refers to them.
TEST_F(SceneTest, CopiedReferencesReachComponentsFurtherDownTheTree) {
    auto roots = SceneSerializer::LoadText(R"({"objects": [{"name": "Panel", "components": [
        {"type": "SceneDoor", "Guard": {"ref": "Panel/Deep/Deeper"}}],
        "children": [{"name": "Deep", "children": [{"name": "Deeper", "components": [{"type": "Survivor"}]}]}]}]})",
                                           "panel.json");
    GameObject* copy = Instantiate(roots[0]);
    Survivor* guard = copy->transform()->Find("Deep/Deeper")->gameObject()->GetComponent<Survivor>();
    EXPECT_EQ(copy->GetComponent<Door>()->Guard.Get(), guard);
}

TEST_F(SceneTest, TemplatesLoadByPathAndNestInsideOtherFiles) {
    // Load paths are relative to the Resources folder and leave out the extension: this file is
    // loaded as "Props/Box".
    WriteAsset("Resources/Props/Box.json",
               R"({"objects": [{"name": "Box", "tag": "Prop", "components": [{"type": "SceneDoor", "Speed": 4}]}]})");
    GameObject* box = Resources::Load("Props/Box");
    ASSERT_NE(box, nullptr);
    // The same pointer comes back the second time, so callers share one original and should
    // Instantiate it before changing anything.
    EXPECT_EQ(Resources::Load("Props/Box"), box) << "loaded once";
    EXPECT_EQ(Resources::Load("Props/Nothing"), nullptr);
    // A path that climbs out of the folder gives null, just like a missing file.
    EXPECT_EQ(Resources::Load("../escape"), nullptr);

    // What the entry states (name and position) wins over the template; what it leaves out, here
    // the tag and the component with its Speed, comes from the template.
    auto roots = SceneSerializer::LoadText(
        R"({"objects": [{"name": "Shelf", "template": "Props/Box", "position": [0, 1, 0]}]})", "shelf.json");
    EXPECT_EQ(roots[0]->Name(), "Shelf");
    EXPECT_EQ(roots[0]->Tag(), "Prop");
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<Door>()->Speed, 4.f);

    WriteAsset("Resources/names.txt", "Ann\nBob\n");
    // Text is returned unchanged, final newline included. A missing file gives an empty optional,
    // which stays distinct from an existing file with no text.
    EXPECT_EQ(Resources::LoadText("names").value(), "Ann\nBob\n");
    EXPECT_FALSE(Resources::LoadText("nothing").has_value());
}

TEST_F(SceneTest, LoadSceneAtTheEndOfTheFrameKeepsOnlySurvivors) {
    WriteAsset("scenes/One.json", R"({"objects": [{"name": "FromOne"}]})");
    WriteAsset("scenes/Two.json", R"({"objects": [{"name": "FromTwo", "tag": "Two"}]})");
    WriteAsset("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("One"));
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Survivor>();
    DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can still be tested after the scene
    // change, when a raw pointer would dangle.
    Ref<GameObject> fromOne(GameObject::Find("FromOne"));

    // LoadScene only records the request, so code running in this frame keeps its objects.
    // LoadSceneNow, used above, switches before it returns.
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(fromOne);  // not before the end of the frame
    EXPECT_EQ(SceneManager::GetActiveScene().Name, "One");
    Step();
    EXPECT_FALSE(fromOne);
    EXPECT_EQ(SceneManager::GetActiveScene().Name, "Two");
    EXPECT_NE(GameObject::FindWithTag("Two"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(FindObjectOfType<Survivor>(), nullptr);

    // A broken or missing scene leaves the current one running.
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("Missing"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name, "Two");
    EXPECT_NE(GameObject::FindWithTag("Two"), nullptr);
}

TEST_F(SceneTest, FindObjectOfTypeSeesActiveObjectsOnly) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Survivor>();
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Survivor>(), nullptr);
    GameObject* b = GameObject::Create("B");
    auto* s = b->AddComponent<Survivor>();
    EXPECT_EQ(FindObjectOfType<Survivor>(), s);
    // Two Survivors exist, but the one on the inactive object is left out of the list as well.
    EXPECT_EQ(FindObjectsOfType<Survivor>().size(), 1u);
}

// The answer is remembered between calls; every change of what is visible must be seen at once.
TEST_F(SceneTest, FindObjectOfTypeFollowsEveryChangeAfterAnAnswer) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform());
    EXPECT_EQ(FindObjectOfType<Survivor>(), nullptr);  // a remembered miss

    // Misses are remembered as well, so adding a component must drop a remembered null.
    auto* s = child->AddComponent<Survivor>();
    EXPECT_EQ(FindObjectOfType<Survivor>(), s);
    root->SetActive(false);  // the parent hides it
    EXPECT_EQ(FindObjectOfType<Survivor>(), nullptr);
    root->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Survivor>(), s);
    // Detached while the root is still active, so the child's own visibility does not change here.
    // What must change is which parent counts from now on.
    child->transform()->SetParent(nullptr);
    root->SetActive(false);  // no longer its parent
    EXPECT_EQ(FindObjectOfType<Survivor>(), s);

    World::Get().Destroy(child);
    EXPECT_EQ(FindObjectOfType<Survivor>(), s);  // destroys land at the end of the frame
    // Carries out the queued destroys at once, without running a whole frame.
    World::Get().FlushDestroyed();
    EXPECT_EQ(FindObjectOfType<Survivor>(), nullptr);

    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Survivor>();
    EXPECT_EQ(FindObjectOfType<Survivor>(), second);
    // Destroys the component alone, not its object, which is a separate path to the same stale
    // answer.
    World::Get().Destroy(second);
    World::Get().FlushDestroyed();
    EXPECT_EQ(FindObjectOfType<Survivor>(), nullptr);
}

TEST_F(SceneTest, DumpListsNamesTagsActiveFlagsAndComponents) {
    WriteAsset("scenes/Dump.json", R"({"objects": [{"name": "Root", "tag": "T", "children": [
        {"name": "Kid", "active": false, "components": [{"type": "Survivor"}]}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Dump"));
    std::string dump = SceneSerializer::DumpScenes();
    // The searched text includes the space after the colon, so these checks depend on the dump's
    // layout as well as its content.
    EXPECT_NE(dump.find("\"scene\": \"Dump\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Survivor\""), std::string::npos) << dump;
    // Kid is the inactive object here: the dump includes inactive objects and their components,
    // unlike FindObjectOfType.
    EXPECT_NE(dump.find("\"active\": false"), std::string::npos) << dump;
}

}  // namespace
