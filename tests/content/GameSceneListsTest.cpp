/*
 * Checks the game scene's GameManager lists, its character wheel and the templates the scene
 * reaches against what the game tables and components need. SetUp loads the scene file and finds
 * the GameManager before a test body runs, and TearDown destroys the scene's roots. Most tests
 * turn one manager list into plain pointers through Entries, which reports empty slots, and then
 * count or inspect the templates. The last test instead collects a growing set of roots with
 * ReachableRoots and walks every registered field of every component on them. Messages name the
 * object through Where, which maps a root back to its template file.
 */
#include <algorithm>
#include <map>
#include <set>

#include "content/ContentFixture.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/pool/PoolTemplate.h"
#include "game/GameEnum.h"
#include "game/LevelModels.h"
#include "game/Tags.h"
#include "game/bots/BotAdult.h"
#include "game/bots/BotBaby.h"
#include "game/match/GameManager.h"
#include "game/player/P_Controller.h"
#include "game/world/ItemBase.h"
#include "ui/choose/WheelChooseCharacter.h"
#include "ui/choose/WheelChooseCharacterSlot.h"

using engine::GameObject;
using CharacterType = GameEnum::CharacterType;

namespace {

constexpr const char* GameScene = "GameScene";

std::string Name(CharacterType t) { return std::string(GameEnum::ToString(t)); }

// Relies on the enumerators running from 0 without gaps and on None coming last: were None 3, the
// list would hold 0, 1 and 2. A character added after None would go unchecked by the tests that
// loop over this list.
std::vector<CharacterType> PlayableCharacters() {
    std::vector<CharacterType> out;
    for (int i = 0; i < static_cast<int>(CharacterType::None); ++i) out.push_back(static_cast<CharacterType>(i));
    return out;
}

// Components a component takes from its own object when it wakes; without them it stands still
// or cannot be caught.
const std::map<std::string, std::vector<std::string>> SiblingNeeds = {
    {"BotBaby", {"NavMeshAgent", "Animator", "BotBabyBody", "BoxCollider"}},
    {"BotAdult", {"NavMeshAgent", "Animator"}},
    {"BotAI", {"NavMeshAgent", "Animator", "BotBody", "BoxCollider", "BotCatch"}},
    {"BotBody", {"BotCatch"}},
    {"BotCatch", {"BotAI"}},
    {"Monster_First", {"NavMeshAgent", "Animator"}},
    {"Monster_Second", {"NavMeshAgent", "Animator"}},
    {"Monster_Third", {"NavMeshAgent", "Animator"}},
};

// Reference fields the code reads through a guard and can do without. Every other reference field
// of a component in the game's templates must be set: the code relies on it.
const std::map<std::string, std::set<std::string>> OptionalRefs = {
    // no dimming background; no closing animation; a choice no key may make for the player
    {"PopupBase", {"Fade", "Animator", "CloseButton", "ConfirmButton"}},
};

// The game scene, read as templates (no start-up hooks), and every template it reaches through
// references and pool paths, with the level templates the tables load.
class GameSceneListsTest : public ContentFixture {
protected:
    // A fatal failure here keeps the test body from running, so the tests use _manager without a
    // null check. TearDown still runs, and then finds _scene either filled or empty.
    void SetUp() override {
        ContentFixture::SetUp();
        // Keyed by the root pointer that Load returns, so Where can name the file for any object
        // below it. Paths that load to null are left out.
        for (const std::string& path : content::TemplatePaths())
            if (GameObject* t = engine::Resources::Load(path)) _templateNames[t] = "Resources/" + path;
        // Turns a loading error into a test failure that carries the loader's own message.
        try {
            _scene = engine::SceneSerializer::LoadFile(content::AssetsDir() + "/scenes/" + GameScene + ".json");
        } catch (const engine::ContentError& e) {
            FAIL() << "scenes/GameScene.json does not load: " << e.what();
        }
        // The first manager found wins; later roots are not searched.
        for (GameObject* root : _scene)
            if (!_manager) _manager = root->GetComponentInChildren<GameManager>(true);
        ASSERT_NE(_manager, nullptr) << "scenes/GameScene.json holds no GameManager";
    }
    // The scene objects came from LoadFile and are destroyed here, before the base fixture winds
    // down. Templates obtained through Resources::Load are not this fixture's to destroy.
    void TearDown() override {
        for (GameObject* root : _scene) engine::World::Get().DestroyImmediate(root);
        ContentFixture::TearDown();
    }

    // Looks up the object's root, since only roots are in the map. A root that is no known
    // template is taken to belong to the scene, giving "scenes/GameScene: Root/Child" rather than
    // "Resources/Bots/X: X/Child".
    std::string Where(const GameObject* go) const {
        const GameObject* root = go->transform()->Root()->gameObject();
        auto it = _templateNames.find(root);
        return (it != _templateNames.end() ? it->second : std::string("scenes/") + GameScene) + ": " +
               content::ObjectPath(go);
    }

    // The scene's roots and every template reachable from them, each once.
    std::vector<GameObject*> ReachableRoots() {
        // Serves as both result and work list: it starts with the scene's roots and grows while
        // the loop below walks it.
        std::vector<GameObject*> roots = _scene;
        // Starts with the scene's roots, so a reference back into the scene adds nothing.
        std::set<const GameObject*> seen(roots.begin(), roots.end());
        // A reference may point at a child deep in a template; going to its root brings the whole
        // template in. The insert into seen lets each root in once, which also ends the walk when
        // templates refer to each other in a circle.
        auto add = [&](GameObject* target) {
            if (!target) return;
            GameObject* root = target->transform()->Root()->gameObject();
            if (root->IsAsset() && seen.insert(root).second) roots.push_back(root);
        };
        // The tables name level templates by id, so following references would not find them. An
        // id without a template is passed over here; LevelPointsTest fails on it.
        for (const LevelConfig& row : LevelModels::DataList())
            if (engine::Resources::Exists(GameManager::LevelTemplatePath(row.Id)))
                add(engine::Resources::Load(GameManager::LevelTemplatePath(row.Id)));
        // Indexed because add appends to roots during the loop, which would invalidate iterators.
        for (size_t i = 0; i < roots.size(); ++i)
            for (GameObject* go : content::Tree(roots[i]))
                for (auto& component : go->Components())
                    content::ForEachField(*component, [&](const content::FieldVisit& f) {
                        if (f.Type->FieldKind == engine::FieldType::Kind::ObjectRef) add(f.Type->RefTarget(f.Address));
                        // A pool entry may name its template only by path, which is no reference
                        // to follow, so it is loaded here. When Template is set, the path is
                        // ignored.
                        if (f.Type == engine::FieldTypeOf<engine::PoolTemplate>::Get()) {
                            auto* pool = static_cast<engine::PoolTemplate*>(f.Address);
                            if (!pool->Template && !pool->Path.empty()) add(engine::Resources::Load(pool->Path));
                        }
                    });
        return roots;
    }

    // Empty slots are reported but do not stop the test; they are dropped, so callers can use each
    // returned pointer without a check. The index in the message is the slot's place in the
    // original list.
    template <typename T>
    std::vector<T*> Entries(const std::vector<engine::Ref<T>>& list, const char* listName) {
        std::vector<T*> out;
        for (size_t i = 0; i < list.size(); ++i) {
            if (T* t = list[i].Get())
                out.push_back(t);
            else
                ADD_FAILURE() << "scenes/GameScene: GameManager." << listName << "[" << i << "] is empty";
        }
        return out;
    }

    // Roots created by LoadFile; TearDown destroys them, and _manager points into them.
    std::vector<GameObject*> _scene;
    GameManager* _manager = nullptr;
    // Root of each loaded template to its path with "Resources/" in front, for messages only.
    std::map<const GameObject*, std::string> _templateNames;
};

TEST_F(GameSceneListsTest, OnePlayerTemplatePerPlayableCharacter) {
    // Keeps locations rather than a count, so a failure can list which templates clash.
    std::map<CharacterType, std::vector<std::string>> byType;
    for (P_Controller* p : Entries(_manager->CharacterList, "CharacterList"))
        byType[p->CharacterType].push_back(Where(p->gameObject()));
    // Indexing the map creates an empty entry for a type no template has, so a missing character
    // fails with size 0 just as a duplicate fails with size 2.
    for (CharacterType type : PlayableCharacters())
        EXPECT_EQ(byType[type].size(), 1u) << "GameManager.CharacterList needs exactly one template with CharacterType "
                                           << Name(type) << ", found " << ::testing::PrintToString(byType[type]);
    // The loop above covers only playable types, so None needs its own check.
    EXPECT_TRUE(byType[CharacterType::None].empty()) << "a player template with CharacterType None";
}

TEST_F(GameSceneListsTest, OneWheelSlotPerPlayableCharacter) {
    WheelChooseCharacter* wheel = nullptr;
    for (GameObject* root : _scene)
        if (!wheel) wheel = root->GetComponentInChildren<WheelChooseCharacter>(true);
    ASSERT_NE(wheel, nullptr) << "scenes/GameScene holds no WheelChooseCharacter";
    EXPECT_LE(wheel->Slots.size(), 8u) << "the wheel has angles for 8 slots";
    std::map<CharacterType, int> count;
    for (size_t i = 0; i < wheel->Slots.size(); ++i) {
        // Slots are read one by one here, not through Entries, because that helper's message names
        // a GameManager list.
        if (WheelChooseCharacterSlot* slot = wheel->Slots[i].Get())
            ++count[slot->Type];
        else
            ADD_FAILURE() << Where(wheel->gameObject()) << ": WheelChooseCharacter.Slots[" << i << "] is empty";
    }
    for (CharacterType type : PlayableCharacters())
        EXPECT_EQ(count[type], 1) << "the character wheel needs exactly one slot of " << Name(type);
}

// Only Police and Thief are counted against a number; an adult of another type neither helps nor
// fails this test.
TEST_F(GameSceneListsTest, ExactlyOnePoliceAndOneThiefAdult) {
    std::map<CharacterType, int> count;
    std::vector<BotAdult*> adults = Entries(_manager->AdultList, "AdultList");
    for (BotAdult* a : adults) ++count[a->CharacterType];
    // The counts below would fail on an empty list too, but this message says what it would mean
    // in play.
    EXPECT_FALSE(adults.empty()) << "GameManager.AdultList is empty: no row could spawn seekers";
    for (CharacterType type : {CharacterType::Police, CharacterType::Thief})
        EXPECT_EQ(count[type], 1) << "GameManager.AdultList needs exactly one template with CharacterType " << Name(type);
}

TEST_F(GameSceneListsTest, HidingBotListsHoldTheirKind) {
    // Pairs each list with the IsThief value its bots must have, so a bot put in the wrong list is
    // caught in either direction.
    struct ListCase {
        const char* Name;
        const std::vector<engine::Ref<BotBaby>>* List;
        bool Thief;
    };
    for (const ListCase& c : {ListCase{"BabyList", &_manager->BabyList, false}, ListCase{"ThiefList", &_manager->ThiefList, true}}) {
        std::vector<BotBaby*> bots = Entries(*c.List, c.Name);
        EXPECT_FALSE(bots.empty()) << "GameManager." << c.Name << " is empty";
        for (BotBaby* bot : bots)
            EXPECT_EQ(bot->IsThief, c.Thief) << Where(bot->gameObject()) << ": a bot of GameManager." << c.Name
                                             << " must have IsThief " << c.Thief;
    }
}

TEST_F(GameSceneListsTest, EnoughItemTemplatesOfEveryKindTheTablesUse) {
    // Largest MaxItem over all Collect rows of a kind. Rows asking 3, 5 and 4 of one kind leave 5
    // here.
    std::map<GameEnum::CollectItemType, int> needed;
    // The row behind that largest number, quoted in the failure; on a tie the first row stays.
    std::map<GameEnum::CollectItemType, std::string> neededBy;
    auto need = [&](const LevelConfig& row, const std::string& what) {
        // The type test comes first so that rows of other level types never create an entry in
        // needed. A Collect row does, even when its MaxItem is 0.
        if (row.LevelType != GameEnum::LevelType::Collect || row.MaxItem <= needed[row.CollectItemType]) return;
        needed[row.CollectItemType] = row.MaxItem;
        neededBy[row.CollectItemType] = what;
    };
    for (const LevelConfig& row : LevelModels::DataList()) need(row, "campaign row " + std::to_string(row.PlayId));
    // Role rows are labelled by their index in the role list, campaign rows by PlayId.
    for (size_t i = 0; i < LevelModels::DataRoleList().size(); ++i) need(LevelModels::DataRoleList()[i], "role row " + std::to_string(i));
    // With no Collect row at all the loop at the end would check nothing and pass.
    ASSERT_FALSE(needed.empty());

    std::map<GameEnum::CollectItemType, int> have;
    for (ItemBase* item : Entries(_manager->ItemList, "ItemList")) {
        ++have[item->Type];
        // One trigger among the item's colliders is enough, but it must be on the item's own
        // object; colliders on children are not looked at.
        bool trigger = false;
        std::vector<engine::Collider*> colliders;
        item->gameObject()->GetComponents(colliders);
        for (engine::Collider* c : colliders) trigger = trigger || c->IsTrigger;
        EXPECT_TRUE(trigger) << Where(item->gameObject()) << ": an item is picked up by touch and needs a trigger collider";
    }
    // A kind with no template is created in have with 0 and so fails with the right number in the
    // message.
    for (auto [type, count] : needed)
        EXPECT_GE(have[type], count) << "GameManager.ItemList holds " << have[type] << " templates of kind "
                                     << GameEnum::ToString(type) << ", " << neededBy[type] << " spawns " << count;
}

// Triggers tell the player and the bots apart by tag: safe zones, traps, closets and items.
TEST_F(GameSceneListsTest, CharactersCarryTheTagsTheirTriggersTest) {
    // Tag and collider must meet on one object: a tagged parent whose collider sits on an untagged
    // child does not pass. The object may be anywhere in the template, the root included.
    auto expectTagged = [&](GameObject* root, const char* tag) {
        bool found = false;
        for (GameObject* go : content::Tree(root))
            found = found || (go->CompareTag(tag) && go->GetComponent<engine::Collider>() != nullptr);
        EXPECT_TRUE(found) << Where(root) << ": needs a collider on an object tagged \"" << tag << "\"";
    };
    for (P_Controller* p : Entries(_manager->CharacterList, "CharacterList")) expectTagged(p->gameObject(), Tags::Player);
    for (BotBaby* b : Entries(_manager->BabyList, "BabyList")) expectTagged(b->gameObject(), Tags::AIBaby);
    // Hiding thieves carry the same tag as the babies; the two lists differ in IsThief, not in
    // tag.
    for (BotBaby* b : Entries(_manager->ThiefList, "ThiefList")) expectTagged(b->gameObject(), Tags::AIBaby);
    for (BotAdult* a : Entries(_manager->AdultList, "AdultList")) expectTagged(a->gameObject(), Tags::AIAdult);
}

// For each object in each reached template, first checks the sibling components its scripts need,
// then every reference field, with two exceptions: fields listed in OptionalRefs, and pool entries
// that name their template by path.
TEST_F(GameSceneListsTest, EveryReachedTemplateHasTheComponentsAndReferencesItsCodeNeeds) {
    std::vector<GameObject*> roots = ReachableRoots();
    // Guards against a walk that follows nothing, which would leave only the scene itself checked.
    EXPECT_GT(roots.size(), _scene.size()) << "the game scene reaches no templates";
    for (GameObject* root : roots) {
        for (GameObject* go : content::Tree(root)) {
            // Collected for the whole object before any check, because a needed sibling may come
            // later in the component list. One of the name is enough.
            std::multiset<std::string> here;
            for (auto& c : go->Components()) here.insert(content::TypeName(*c));
            for (auto& component : go->Components()) {
                const std::string type = content::TypeName(*component);
                if (auto needs = SiblingNeeds.find(type); needs != SiblingNeeds.end()) {
                    for (const std::string& sibling : needs->second)
                        EXPECT_TRUE(here.count(sibling)) << Where(go) << ": " << type << " needs a " << sibling
                                                         << " on the same object";
                }
                const auto optional = OptionalRefs.find(type);
                std::set<const void*> byPath;  // pool entries may name their template by path instead
                content::ForEachField(*component, [&](const content::FieldVisit& f) {
                    // The walk visits a struct before its members, so the entry is judged here and
                    // its Template address noted before that member comes up as a plain reference.
                    if (f.Type == engine::FieldTypeOf<engine::PoolTemplate>::Get()) {
                        auto* pool = static_cast<engine::PoolTemplate*>(f.Address);
                        // A set Template needs no path; the member itself is then visited as an
                        // ordinary reference and passes below.
                        if (pool->Template) return;
                        // Marks this empty reference as accounted for, so that it is not reported
                        // a second time. The set holds addresses, not names, and so tells entries
                        // of one list apart.
                        byPath.insert(&pool->Template);
                        EXPECT_TRUE(engine::Resources::Exists(pool->Path))
                            << Where(go) << ": " << type << "." << f.Path << " names no template (Path \"" << pool->Path << "\")";
                        return;
                    }
                    if (f.Type->FieldKind != engine::FieldType::Kind::ObjectRef || byPath.count(f.Address)) return;
                    // Reduces the path to the top-level field: "Slots[2]" gives "Slots" and
                    // "TabActiveSprite.Name" gives "TabActiveSprite". Excusing a list or struct
                    // therefore excuses every reference inside it.
                    const std::string field = f.Path.substr(0, f.Path.find_first_of("[."));
                    if (optional != OptionalRefs.end() && optional->second.count(field)) return;
                    EXPECT_NE(f.Type->RefTarget(f.Address), nullptr) << Where(go) << ": " << type << "." << f.Path << " is empty";
                });
            }
        }
    }
}

}  // namespace
