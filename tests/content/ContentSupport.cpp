/*
 * Gives the content tests their file lists, a walk over objects and their registered fields, and a
 * capture of logged errors. FilesUnder is the one directory scan; the template, scene and source
 * lists differ only in root folder, extensions and whether the extension is cut off. ForEachField
 * looks up a component's registered type and hands its fields to Visit, which recurses through
 * lists and structs. The capture keeps its lines in file-level state shared by every LogCapture,
 * so nested captures see one common list.
 */
#include "content/ContentSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace fs = std::filesystem;

namespace content {
namespace {

// Filled by Sink and emptied only when an outermost LogCapture starts, so lines stay here after a
// capture ends until the next one begins.
std::vector<std::string> captured;
// Number of LogCapture objects alive; the sink is in place while it is above zero.
int captureDepth = 0;

// The view need not end in a zero byte, so the length goes to printf explicitly, and a kept line
// is copied into its own string.
void Sink(engine::LogLevel level, std::string_view text) {
    if (level >= engine::LogLevel::Error) captured.emplace_back(text);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

// Extensions include the dot and are compared case-sensitively. Paths come back relative to the
// root with forward slashes on every platform, which is the form resource paths use.
std::vector<std::string> FilesUnder(const fs::path& root, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    // The recursive iterator would throw on a missing folder; here that folder simply counts as
    // having no files.
    if (!fs::exists(root)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory iteration has no defined order; sorting keeps test order and messages the same
    // between runs.
    std::sort(out.begin(), out.end());
    return out;
}

// Cuts at the last dot only: "Bots/A.b.json" becomes "Bots/A.b". Without a dot rfind gives npos
// and the whole path is returned.
std::string WithoutExtension(const std::string& path) { return path.substr(0, path.rfind('.')); }

// Depth first, container before contents: a list "Slots" of structs is visited as "Slots", then
// "Slots[0]", then "Slots[0].Name". Callers may rely on seeing a struct before its members, as the
// reference check in GameSceneListsTest does.
void Visit(const std::string& path, const engine::FieldType* type, void* address,
           const std::function<void(const FieldVisit&)>& visit) {
    visit({path, type, address});
    if (type->FieldKind == engine::FieldType::Kind::List) {
        size_t n = type->ListSize(address);
        for (size_t i = 0; i < n; ++i)
            Visit(path + "[" + std::to_string(i) + "]", type->Element, type->ListAt(address, i), visit);
    } else if (type->FieldKind == engine::FieldType::Kind::Struct) {
        for (const auto& member : type->Members) Visit(path + "." + member.Name, member.Type, member.Address(address), visit);
    }
}

}  // namespace

// HIDESEEK_ASSETS points the check at a working copy of the assets (a map being drafted).
std::string AssetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("HIDESEEK_ASSETS"); dir && *dir) return dir;
    return HIDESEEK_ASSETS_DIR;
}
// Built from the compiled-in folder, not AssetsDir, so the override never moves it. The
// compiled-in path must not end in a slash, since parent_path would then strip only the slash.
std::string SourceDir() { return fs::path(HIDESEEK_ASSETS_DIR).parent_path().string(); }

std::vector<std::string> TemplatePaths() {
    std::vector<std::string> out;
    for (const std::string& file : FilesUnder(fs::path(AssetsDir()) / "Resources", {".json"}))
        out.push_back(WithoutExtension(file));
    return out;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> out;
    for (const std::string& file : FilesUnder(fs::path(AssetsDir()) / "scenes", {".json"}))
        out.push_back(WithoutExtension(file));
    return out;
}

std::string ObjectPath(const engine::GameObject* go) {
    if (!go) return "(none)";
    std::string path = go->Name();
    for (engine::Transform* t = go->transform()->Parent(); t; t = t->Parent()) path = t->gameObject()->Name() + "/" + path;
    return path;
}

// The output doubles as the queue of a breadth-first walk. It has to be indexed, because push_back
// may reallocate and would invalidate iterators.
std::vector<engine::GameObject*> Tree(engine::GameObject* root) {
    std::vector<engine::GameObject*> out;
    if (!root) return out;
    out.push_back(root);
    for (size_t i = 0; i < out.size(); ++i)
        for (engine::Transform* child : out[i]->transform()->Children()) out.push_back(child->gameObject());
    return out;
}

// An unregistered component type has no visits at all. The addresses passed on point into the
// component itself and are good only while it lives.
void ForEachField(engine::Component& component, const std::function<void(const FieldVisit&)>& visit) {
    const engine::ComponentType* type = engine::ComponentRegistry::TypeOf(component);
    if (!type) return;
    for (const auto& field : type->Fields) Visit(field.Name, field.Type, field.Address(component), visit);
}

std::string TypeName(const engine::Component& component) {
    const engine::ComponentType* type = engine::ComponentRegistry::TypeOf(component);
    return type ? type->Name : std::string();
}

// The kind is checked before the cast, so a field of another kind gives nullptr as an unknown name
// does. The result points into the component and must not outlive it.
const std::string* StringField(engine::Component& component, const std::string& name) {
    const engine::ComponentType* type = engine::ComponentRegistry::TypeOf(component);
    const engine::ComponentType::Field* field = type ? type->FindField(name) : nullptr;
    if (!field || field->Type->FieldKind != engine::FieldType::Kind::String) return nullptr;
    return static_cast<const std::string*>(field->Address(component));
}

LogCapture::LogCapture() {
    // Only the outermost capture clears the list and installs the sink; an inner one that cleared
    // it would lose lines the outer one still has to report.
    if (captureDepth++ == 0) {
        captured.clear();
        engine::Log::SetSink(Sink);
    }
}
LogCapture::~LogCapture() {
    // An inner capture ending leaves the sink alone, so the outer one goes on collecting.
    if (--captureDepth == 0) engine::Log::SetSink(nullptr);
}
// The shared list, so an inner capture also returns what was logged since the outermost one began.
const std::vector<std::string>& LogCapture::Errors() const { return captured; }
std::string LogCapture::Joined() const {
    std::string all;
    for (const std::string& line : captured) all += "\n  " + line;
    return all;
}

// Files are sorted within each folder, and the folders follow in the order given here.
std::vector<std::string> GameSourceFiles() {
    std::vector<std::string> out;
    for (const char* folder : {"framework", "data", "services", "game", "ui", "app"})
        for (const std::string& file : FilesUnder(fs::path(SourceDir()) / folder, {".h", ".cpp", ".inl"}))
            out.push_back(std::string(folder) + "/" + file);
    return out;
}

// Opened as binary so line endings arrive unchanged. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace content
