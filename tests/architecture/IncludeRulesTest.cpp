/*
 * Checks the include rules twice over: on the real source tree, which must come out with no
 * messages, and on small trees written to a temporary folder, where the expected messages are
 * known. The tree tests write their files first, then call ReadIncludes and pass its list to the
 * check in question. They therefore cover path resolution and line numbers along with the rules.
 * Most included files are never created, since a path from the root is resolved by its text alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "architecture/IncludeRules.h"

namespace fs = std::filesystem;
using namespace include_rules;

namespace {

// With the messages in one string, a comparison with "" prints all of them when it fails.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Violations and StaleExceptions run here with their default argument, the real list of pending
// exceptions.
TEST(IncludeRulesTest, TheSourceTreeKeepsItsLayers) {
    std::vector<Include> includes = ReadIncludes(HIDESEEK_SOURCE_DIR);
    // The reader must have seen the tree, or an empty answer would pass.
    auto found = [&](const std::string& file, const std::string& target) {
        for (const Include& inc : includes)
            if (inc.File == file && inc.Target == target) return true;
        return false;
    };
    // These two lie in the first and the last folder of the layer table, so the walk must have got
    // through to its end. ASSERT stops the test here, as the checks below would mean nothing on an
    // incomplete list.
    ASSERT_TRUE(found("engine/core/World.cpp", "engine/core/World.h"));
    ASSERT_TRUE(found("app/autopilot/Autopilot.cpp", "app/autopilot/Autopilot.h"));
    EXPECT_EQ(Joined(Violations(includes)), "");
    EXPECT_EQ(Joined(StaleExceptions(includes)), "");
    EXPECT_EQ(Joined(EngineModuleCycles(includes)), "");
}

// Gives each test an empty source root of its own, so files from one test cannot add includes to
// another.
class IncludeRulesTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hideseek-includes-XXXXXX";
        _root = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& file, const std::string& text) {
        // Opening a stream for writing does not create folders, so they have to be made first.
        fs::create_directories((_root / file).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before ReadIncludes looks for it.
        std::ofstream(_root / file) << text;
    }

    fs::path _root;
};

TEST_F(IncludeRulesTreeTest, EachLayerMayIncludeOnlyWhatIsBelowIt) {
    struct Case {
        const char* File;
        const char* Line;
        bool Breaks;
    };
    // Each case needs a file name of its own, because its verdict is looked up by that name below.
    const std::vector<Case> cases = {
        {"engine/core/A.cpp", "#include \"engine/scene/B.h\"", false},
        {"engine/core/B.cpp", "#include \"game/GameEnum.h\"", true},
        {"engine/core/C.cpp", "#include \"../../ui/hud/H.h\"", true},  // relative paths count too
        {"engine/core/D.cpp", "#include <SDL2/SDL.h>", false},
        {"engine/core/E.cpp", "#include \"imgui.h\"", false},  // a third-party header
        {"framework/F.cpp", "  #  include \"data/D.h\"", true},
        {"data/D.cpp", "#include \"game/GameEnum.h\"", false},
        {"data/E.cpp", "#include \"game/match/Mission.h\"", true},
        {"services/S.cpp", "#include \"game/player/P_Controller.h\"", true},
        {"game/GameEnum.cpp", "#include \"game/match/Mission.h\"", true},  // the vocabulary stays below the match
        {"game/bots/B.cpp", "#include \"ui/hud/UI_Name.h\"", true},
        {"game/bots/C.cpp", "#include \"Near.h\"", false},  // beside the file: game/bots/Near.h
        {"game/bots/D.cpp", "#include \"services/GameAnalytic.h\"", false},
        {"ui/hud/U.cpp", "#include \"app/autopilot/Autopilot.h\"", true},
        {"app/autopilot/A.cpp", "#include \"ui/hud/UI_Hud.h\"", false},
        {"tests/hud/T.cpp", "#include \"app/autopilot/Autopilot.h\"", false},
        // A module's detail/ folder is its own.
        {"engine/physics/A.cpp", "#include \"engine/physics/detail/Impl.h\"", false},
        {"engine/render/A.cpp", "#include \"engine/physics/detail/Impl.h\"", true},
        {"game/bots/E.cpp", "#include \"engine/physics/detail/Impl.h\"", true},
        {"tests/physics/T.cpp", "#include \"engine/physics/detail/Impl.h\"", false},
    };
    // C.cpp's "Near.h" resolves to game/bots/Near.h only if that file exists. Without it the
    // target would have no folder and be passed over, and the case would pass without testing
    // anything.
    Write("game/bots/Near.h", "#pragma once\n");
    for (const Case& c : cases) Write(c.File, std::string("// a file\n") + c.Line + "\n");

    std::vector<std::string> found = Violations(ReadIncludes(_root), {});
    for (const Case& c : cases) {
        bool reported = false;
        for (const std::string& v : found) reported |= v.starts_with(std::string(c.File) + ":2 ");
        // Checks both directions: a breach that is missed and an allowed include that is reported
        // both fail.
        EXPECT_EQ(reported, c.Breaks) << c.File << ": " << c.Line << "\n"
                                      << Joined(found);
    }
}

TEST_F(IncludeRulesTreeTest, EngineModulesThatIncludeEachOtherRoundACircleAreNamed) {
    // An include within core makes no edge, so what remains is the chain tween to scene to core,
    // which has no circle.
    Write("engine/core/A.cpp", "#include \"engine/core/A.h\"\n");
    Write("engine/scene/S.cpp", "#include \"engine/core/A.h\"\n");
    Write("engine/tween/T.cpp", "#include \"engine/scene/S.h\"\n");
    EXPECT_EQ(Joined(EngineModuleCycles(ReadIncludes(_root))), "");

    // Core now uses tween, which closes the chain. Modules are visited in alphabetical order, so
    // the message starts at core.
    Write("engine/core/B.cpp", "#include \"engine/tween/T.h\"\n");
    EXPECT_EQ(Joined(EngineModuleCycles(ReadIncludes(_root))), "core -> tween -> scene -> core\n");
}

TEST_F(IncludeRulesTreeTest, PendingExceptionsCoverTheirFileOnlyAndGoStaleOnceUnused) {
    Write("game/match/M.cpp", "#include \"ui/hud/H.h\"\n");
    Write("game/match/N.cpp", "#include \"ui/hud/H.h\"\n");
    Write("game/match/Clean.cpp", "#include \"game/match/M.h\"\n");
    // One exception that is needed, one whose file includes nothing from ui, and one that names
    // app although its file includes ui.
    const std::vector<PendingException> pending = {
        {"game/match/M.cpp", "ui"}, {"game/match/Clean.cpp", "ui"}, {"game/match/N.cpp", "app"}};
    std::vector<Include> includes = ReadIncludes(_root);

    std::vector<std::string> broken = Violations(includes, pending);
    // M.cpp is excused. N.cpp is still reported, because an exception for app does not cover its
    // include of ui.
    ASSERT_EQ(broken.size(), 1u) << Joined(broken);
    EXPECT_TRUE(broken[0].starts_with("game/match/N.cpp:1 ")) << broken[0];

    std::vector<std::string> stale = StaleExceptions(includes, pending);
    // Stale entries come back in the order of the pending list, so Clean.cpp is expected before
    // N.cpp.
    ASSERT_EQ(stale.size(), 2u) << Joined(stale);
    EXPECT_TRUE(stale[0].starts_with("game/match/Clean.cpp ")) << stale[0];
    EXPECT_TRUE(stale[1].starts_with("game/match/N.cpp ")) << stale[1];
}

}  // namespace
