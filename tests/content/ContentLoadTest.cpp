#include <filesystem>

#include "content/ContentFixture.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSerializer.h"

namespace {

using ContentLoadTest = ContentFixture;

struct FileCase {
    const char* Folder;
    std::vector<std::string> (*List)();
    bool IsTemplate;
};

// Every file is read through the engine's loader, so a broken reference, an unknown component or
// field, or a wrong value type is reported with the loader's own message (file and object path).
TEST_F(ContentLoadTest, EverySceneAndTemplateLoads) {
    const FileCase cases[] = {{"scenes", content::SceneNames, false}, {"Resources", content::TemplatePaths, true}};
    for (const FileCase& c : cases) {
        const std::vector<std::string> names = c.List();
        EXPECT_FALSE(names.empty()) << "no files under assets/" << c.Folder;
        for (const std::string& name : names) {
            const std::string file = content::AssetsDir() + "/" + c.Folder + "/" + name + ".json";
            content::LogCapture log;
            std::vector<engine::GameObject*> roots;
            try {
                roots = engine::SceneSerializer::LoadFile(file);
            } catch (const engine::ContentError& e) {
                ADD_FAILURE() << "assets/" << c.Folder << "/" << name << ".json does not load: " << e.what();
                continue;
            }
            if (c.IsTemplate) {
                EXPECT_EQ(roots.size(), 1u) << "assets/Resources/" << name << ".json must hold exactly one root object";
            }
            EXPECT_TRUE(log.Errors().empty()) << "assets/" << c.Folder << "/" << name << ".json logged:" << log.Joined();
            for (engine::GameObject* root : roots) engine::World::Get().DestroyImmediate(root);
        }
    }
}

// Loading a scene for real runs every object's start-up; none of them may report a content error.
TEST_F(ContentLoadTest, EverySceneStartsWithoutErrors) {
    for (const std::string& name : content::SceneNames()) {
        content::LogCapture log;
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow(name)) << "scene " << name << " refused:" << log.Joined();
        engine::PlayerLoop::Step(1.0 / 60.0);
        EXPECT_TRUE(log.Errors().empty()) << "scene " << name << " logged errors at start:" << log.Joined();
    }
}

}  // namespace
