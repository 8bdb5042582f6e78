/*
 * Checks how VexExecute loads the rival names from Resources/names.txt, draws from them, and
 * decides which copy of the component keeps them. The names are there as soon as AddComponent
 * returns, so the tests write their file first. One copy loads the list and survives scene loads;
 * a copy made while it lives stays empty, and one made after its destruction loads the list again.
 * The shipped file is checked on its own for encoding, line breaks and repeated names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "framework/VexExecute.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Opened as binary so that a carriage return in the file reaches the check below on platforms that
// would translate line ends. A file that cannot be opened gives an empty string, which then fails
// the count of names.
std::string ReadShippedNames() {
    std::ifstream in(std::string(HIDESEEK_ASSETS_DIR) + "/Resources/names.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the number of continuation bytes from each lead byte, then checks that they all start with
// the bits 10. For "ë", C3 AB: C3 >> 5 is 6, so one more byte is expected, and AB >> 6 is 2. Byte
// structure is all it looks at, not which character results.
bool IsValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1
                               : (c >> 4) == 14  ? 2
                               : (c >> 3) == 30  ? 3
                                                 : -1;
        // The negative case has to be tested first, as adding -1 to an unsigned index could wrap.
        // A lone C3 at the end gives 0 + 1 >= 1 and is refused as cut short.
        if (extra < 0 || i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

class RivalNamesTest : public EngineFixture {
protected:
    // The file must be written before the component is added, because that is when the names are
    // read.
    VexExecute* MakeWithNames(const std::string& text) {
        WriteAsset("Resources/names.txt", text);
        return GameObject::Create("VexExecute")->AddComponent<VexExecute>();
    }
};

TEST(TextAssetToList, RemovesCarriageReturnsAndSplitsAtLineFeeds) {
    struct Case {
        std::string Text;
        std::vector<std::string> Expected;
    };
    // Carriage returns vanish even in the middle of a line, blank lines stay as empty entries, a
    // final line feed leaves an empty entry after it, and empty text gives one empty entry rather
    // than none.
    const Case cases[] = {
        {"Ann\r\nBo\r\n", {"Ann", "Bo", ""}},
        {"Ann\nBo", {"Ann", "Bo"}},
        {"Ann\n\nBo", {"Ann", "", "Bo"}},
        {"A\rnn\n", {"Ann", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(VexExecute::TextAssetToList(c.Text), c.Expected) << c.Text;
}

TEST(ShippedNames, AtLeastFortyDistinctFirstNamesOnePerLine) {
    std::string text = ReadShippedNames();
    ASSERT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::vector<std::string> lines = VexExecute::TextAssetToList(text);
    // Removes a single entry, so a further blank line at the end still fails the check for empty
    // names.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the final line break
    EXPECT_GE(lines.size(), 40u);
    std::set<std::string> distinct;
    for (const std::string& name : lines) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(' '), std::string::npos) << "one first name per line: " << name;
        distinct.insert(name);
    }
    // The set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(distinct.size(), lines.size());
}

TEST_F(RivalNamesTest, LoadsTheNamesOnceAndSkipsBlankLines) {
    // The line of two spaces must go as well. TextAssetToList keeps blank entries, so it is the
    // component's loading that filters them.
    VexExecute* vex = MakeWithNames("Ann\r\n\r\nBo\r\n  \r\nCy\r\n");
    EXPECT_TRUE(VexExecute::IsInit);
    EXPECT_EQ(vex->NameList, (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    EXPECT_TRUE(vex->gameObject()->IsDontDestroyOnLoad());
}

TEST_F(RivalNamesTest, RivalNamesAreDistinctEntriesUpToTheCountAsked) {
    VexExecute* vex = MakeWithNames("A\nB\nC\nD\nE\n");
    EXPECT_TRUE(vex->GetRivalNames(0).empty());
    EXPECT_TRUE(vex->GetRivalNames(-3).empty());

    std::vector<std::string> three = vex->GetRivalNames(3);
    EXPECT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);
    for (const std::string& name : three)
        EXPECT_NE(std::find(vex->NameList.begin(), vex->NameList.end(), name), vex->NameList.end());

    // 5 is the whole list and 12 is more than there is; both must return the five names once each.
    // NameList was written in alphabetical order, so it can be compared with the sorted result
    // directly.
    for (int asked : {5, 12}) {
        std::vector<std::string> all = vex->GetRivalNames(asked);
        std::vector<std::string> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, vex->NameList) << "the whole list, shuffled, for " << asked;
    }
}

TEST_F(RivalNamesTest, OrderFollowsTheSeedAndChangesFromCallToCall) {
    // With at least 40 names, two draws of 12 have practically no chance of matching by accident;
    // a list of two or three would.
    VexExecute* vex = MakeWithNames(ReadShippedNames());
    ASSERT_GE(vex->NameList.size(), 40u);
    Random::InitState(42);
    std::vector<std::string> first = vex->GetRivalNames(12);
    std::vector<std::string> second = vex->GetRivalNames(12);
    // The two draws above moved the generator on; seeding it again must bring back the first draw,
    // not the second.
    Random::InitState(42);
    EXPECT_EQ(vex->GetRivalNames(12), first) << "same seed, same draw";
    EXPECT_NE(first, second);
    EXPECT_NE(vex->GetRivalNames(48), vex->NameList) << "shuffled, not in file order";
}

TEST_F(RivalNamesTest, SecondCopyInAReloadedSceneStaysInertAndTheFirstIsKept) {
    WriteAsset("Resources/names.txt", "Ann\nBo\n");
    WriteAsset("scenes/Home.json", R"({"objects": [{"name": "Vex", "components": [{"type": "VexExecute"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Home"));
    // Held through a Ref, so that after the next load it can be asked whether the object still
    // exists.
    Ref<VexExecute> first(VexExecute::Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->NameList.size(), 2u);

    // The requested load is carried out by the following Step, unlike LoadSceneNow above.
    SceneManager::LoadScene("Home");
    Step();
    ASSERT_TRUE(first) << "kept across the load";
    std::vector<VexExecute*> all = FindObjectsOfType<VexExecute>();
    ASSERT_EQ(all.size(), 2u);
    // The order in which the objects are found is not relied on.
    VexExecute* second = all[0] == first.Get() ? all[1] : all[0];
    EXPECT_TRUE(second->NameList.empty());
    EXPECT_FALSE(second->gameObject()->IsDontDestroyOnLoad());
    EXPECT_EQ(VexExecute::Instance(), first.Get());

    // If the inert copy outlived its scene there would be three now: the keeper, the old copy and
    // the new one.
    SceneManager::LoadScene("Home");
    Step();
    EXPECT_EQ(FindObjectsOfType<VexExecute>().size(), 2u) << "the inert copy goes with its scene";
}

TEST_F(RivalNamesTest, WhenTheKeeperIsDestroyedTheNextOneLoadsTheNames) {
    VexExecute* keeper = MakeWithNames("Ann\nBo\n");
    // Destroyed at once, so IsInit can be checked without running a frame. The names file stays in
    // place for the next component.
    DestroyImmediate(keeper->gameObject());
    EXPECT_FALSE(VexExecute::IsInit);
    VexExecute* next = GameObject::Create("VexExecute")->AddComponent<VexExecute>();
    EXPECT_EQ(next->NameList.size(), 2u);
    EXPECT_TRUE(next->gameObject()->IsDontDestroyOnLoad());
}

// No names file is written here, so both the load and a draw from the empty list have to cope.
TEST_F(RivalNamesTest, MissingResourceLeavesAnEmptyList) {
    VexExecute* vex = GameObject::Create("VexExecute")->AddComponent<VexExecute>();
    EXPECT_TRUE(vex->NameList.empty());
    EXPECT_TRUE(vex->GetRivalNames(12).empty());
}

}  // namespace
