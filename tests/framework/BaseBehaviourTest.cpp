/*
 * Checks the shared base classes of game behaviours: the placement MonoBase records, how
 * SingletonGame finds or makes its instance, and how LoadPrefab turns a stored template into a
 * named, placed copy. Small components registered under test names stand in for game classes, both
 * in code and in scene files written by the tests. Warnings are collected through a replaceable
 * log sink, which a test installs just around the calls it watches.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/MonoBase.h"
#include "framework/PrefapUtils.h"
#include "framework/SingletonGame.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PopupWin : public SingletonGame<PopupWin> {
public:
    // Plain state that tells an old instance from a newly loaded one.
    int Shown = 0;
};
// Scene files use "TestPopupWin", while an object the singleton makes for itself is named after
// the class, "(singleton) PopupWin".
REGISTER_COMPONENT_NAMED(PopupWin, "TestPopupWin");

struct Item : MonoBase {};
REGISTER_COMPONENT_NAMED(Item, "TestItem");

class BaseBehaviourTest : public EngineFixture {};

TEST_F(BaseBehaviourTest, MonoBaseRemembersItsBeginPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* go = GameObject::Create("Item");
    go->transform()->SetParent(parent->transform());
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalScale({2, 2, 2});
    // Added after the object is placed, because the begin values are taken when the component is
    // created. Adding it earlier would record the defaults.
    Item* item = go->AddComponent<Item>();
    EXPECT_EQ(item->trans, go->transform());
    // World position: the parent's (10, 0, 0) plus the local (1, 2, 3).
    EXPECT_EQ(item->BeginPosition, Vector3(11, 2, 3));
    EXPECT_EQ(item->BeginLocalPosition, Vector3(1, 2, 3));

    go->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    go->transform()->SetPosition({0, 0, 0});
    item->ResetScale();
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(2, 2, 2)) << "the scale at creation, not (1,1,1)";
    item->ResetPositionToBegin();
    EXPECT_EQ(go->transform()->Position(), Vector3(11, 2, 3));
    go->transform()->SetLocalPosition({0, 0, 0});
    item->ResetLocalPositionToBegin();
    EXPECT_EQ(go->transform()->LocalPosition(), Vector3(1, 2, 3));
    item->SetActive(false);
    EXPECT_FALSE(go->ActiveSelf());
}

// The list lives as long as the program and is shared between tests, so a test must clear it
// before counting.
std::vector<std::string>& Logged() {
    static std::vector<std::string> lines;
    return lines;
}
void Capture(LogLevel level, std::string_view text) {
    // Copies the text, since a string_view does not own its characters. Levels below Warning are
    // dropped.
    if (level >= LogLevel::Warning) Logged().emplace_back(text);
}

// Allowed, but said out loud: an empty manager made on the spot hides missing content.
TEST_F(BaseBehaviourTest, SingletonCreatesWhenOnlyAnInactiveInstanceExistsAndSaysSo) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<PopupWin>();
    hidden->SetActive(false);
    Logged().clear();
    // Installed after the setup above, so that only the two Instance calls are recorded.
    Log::SetSink(Capture);
    PopupWin* instance = PopupWin::Instance();
    PopupWin* again = PopupWin::Instance();
    // Removed before the assertions: a failed ASSERT leaves the test at once and would otherwise
    // leave the sink installed for later tests.
    Log::SetSink(nullptr);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->gameObject(), hidden);
    EXPECT_EQ(instance->gameObject()->Name(), "(singleton) PopupWin");
    EXPECT_EQ(again, instance);
    ASSERT_EQ(Logged().size(), 1u) << "once, when it is made";
    EXPECT_NE(Logged()[0].find("PopupWin"), std::string::npos) << Logged()[0];
}

TEST_F(BaseBehaviourTest, SingletonWithTwoActiveInstancesAlwaysReturnsTheSameOne) {
    GameObject::Create("A")->AddComponent<PopupWin>();
    GameObject::Create("B")->AddComponent<PopupWin>();
    // Taken before the first Instance call, so an object made by any of the calls would show.
    size_t objects = World::Get().ObjectCount();
    PopupWin* first = PopupWin::Instance();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PopupWin::Instance(), first);
    EXPECT_EQ(World::Get().ObjectCount(), objects) << "no third object";
}

TEST_F(BaseBehaviourTest, SingletonFindsTheNewSceneInstanceAfterASceneChange) {
    WriteAsset("scenes/S.json", R"({"objects": [{"name": "Popup", "components": [{"type": "TestPopupWin"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("S"));
    // This pointer is dead after the scene change below, so it must not be used past Step, and the
    // singleton must not hand it out again.
    PopupWin* old = PopupWin::Instance();
    old->Shown = 3;
    SceneManager::LoadScene("S");
    Step();
    PopupWin* fresh = PopupWin::Instance();
    EXPECT_EQ(fresh->Shown, 0);
    // The name comes from the scene file, which proves the instance was found and not made on the
    // spot.
    EXPECT_EQ(fresh->gameObject()->Name(), "Popup");
    EXPECT_EQ(FindObjectsOfType<PopupWin>().size(), 1u);
}

TEST_F(BaseBehaviourTest, LoadPrefabNamesTheCopyAndPlacesIt) {
    // The stored name differs from the file name, so the checks can tell that the copy is named
    // after its path.
    WriteAsset("Resources/Levels/Mission_0.json",
               R"({"objects": [{"name": "Stored", "position": [1, 0, 0], "components": [{"type": "TestItem"}]}]})");
    WriteAsset("Resources/Mission_1.json", R"({"objects": [{"name": "Stored"}]})");

    struct Case {
        std::string Path, Name;
    };
    for (const Case& c : {Case{"Levels/Mission_0", "Mission_0"}, Case{"Mission_1", "Mission_1"}}) {
        GameObject* go = PrefapUtils::LoadPrefab(c.Path, true, nullptr);
        ASSERT_NE(go, nullptr) << c.Path;
        EXPECT_EQ(go->Name(), c.Name);
        EXPECT_TRUE(go->ActiveInHierarchy());
    }
    // A trailing slash does not produce an empty name.
    EXPECT_EQ(PrefapUtils::NameFromPath("a/b/"), "b");
    EXPECT_EQ(PrefapUtils::LoadPrefab("Levels/Nope", true, nullptr), nullptr);

    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({0, 5, 0});
    GameObject* placed = PrefapUtils::LoadPrefab("Levels/Mission_0", false, parent->transform(), 2.f, {3, 3, 3});
    EXPECT_FALSE(placed->ActiveSelf());
    EXPECT_EQ(placed->transform()->Parent(), parent->transform());
    EXPECT_EQ(placed->transform()->LocalScale(), Vector3(2, 2, 2));
    // A world position: under a parent at (0, 5, 0) the local one is (3, -2, 3).
    EXPECT_EQ(placed->transform()->Position(), Vector3(3, 3, 3));

    GameObject* kept = PrefapUtils::LoadPrefab("Levels/Mission_0", true, parent->transform());
    // Had the stored position been taken as local, the parent would have moved it to (1, 5, 0).
    EXPECT_EQ(kept->transform()->Position(), Vector3(1, 0, 0)) << "keeps its world placement";

    Item* item = PrefapUtils::LoadPrefab<Item>("Levels/Mission_0", true, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject()->Name(), "Mission_0");
}

}  // namespace
