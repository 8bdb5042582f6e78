#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldType.h"

// Helpers of the content check: where the shipped files are, how objects are named in messages,
// and a walk over the serialised fields of components (the same description loading uses).
namespace content {

// The shipped assets, or the folder HIDESEEK_ASSETS names; the sources are always the tree's.
std::string AssetsDir();
std::string SourceDir();

// Resource paths of every template under assets/Resources ("Bots/BotAdult_Dad"), sorted.
std::vector<std::string> TemplatePaths();
// Names of every scene file under assets/scenes ("GameScene"), sorted.
std::vector<std::string> SceneNames();

// "Root/Child/Grandchild".
std::string ObjectPath(const engine::GameObject* go);
// The object and every object below it, inactive ones included, parents first.
std::vector<engine::GameObject*> Tree(engine::GameObject* root);

// One serialised value of a component: "Slots[2]" or "TabActiveSprite.Name".
struct FieldVisit {
    std::string Path;
    const engine::FieldType* Type;
    void* Address;
};
// Every registered field of the component, and inside lists and structs every element and member.
void ForEachField(engine::Component& component, const std::function<void(const FieldVisit&)>& visit);
// The registered name of the component type ("BotAdult"); "" for an unregistered type.
std::string TypeName(const engine::Component& component);
// A string field of the component by registered name, or nullptr.
const std::string* StringField(engine::Component& component, const std::string& field);

// Error lines written to the log while one of these is alive (the rest still goes to stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Errors() const;
    std::string Joined() const;
};

// Source files (.h, .cpp) of the game code and the program, relative to the source folder, sorted.
std::vector<std::string> GameSourceFiles();
std::string ReadFile(const std::string& path);

}  // namespace content
