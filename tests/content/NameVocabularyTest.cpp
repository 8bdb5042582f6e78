/*
 * Checks, as GoogleTest cases, that the sound and sprite names used by the game's code and content
 * resolve to something the engine can play or draw. Some tests scan the C++ sources as text for
 * literals and setter calls; the others walk the components of the loaded scenes and templates, or
 * the atlases and catalogues themselves. SetUp fills the shared list of object trees before each
 * test, and TearDown destroys the scene trees again. Names built at run time cannot be read from
 * the text, so the tables at the top spell them out, and a scan that meets an unlisted prefix
 * fails.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "content/ContentFixture.h"
#include "content/SourceScan.h"
#include "data/BoxModels.h"
#include "data/SkinModels.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/render/IconFont.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRef.h"
#include "framework/SoundManager.h"
#include "framework/SoundUtils.h"
#include "game/LevelModels.h"
#include "ui/pictures/PictureSources.h"

using engine::GameObject;

namespace {

// Where a name was found, for messages: "ui/hud/UI_PlayerCount.cpp:17".
struct Use {
    std::string Name;
    std::string Where;
};

// Sound names the code builds from a prefix, and what can follow the prefix.
std::map<std::string, std::vector<std::string>> SoundSuffixes() {
    std::vector<std::string> maps;
    for (const LevelConfig& row : LevelModels::DataList()) {
        std::string id = std::to_string(row.Id);
        // Level rows may share an Id; this search keeps one suffix per Id, in table order.
        if (std::find(maps.begin(), maps.end(), id) == maps.end()) maps.push_back(id);
    }
    // A suffix is appended to its prefix as it stands: a level row with Id 3 gives mfx_map_3.
    return {{"sfx_blue_scream_", {"0", "1"}}, {"mfx_map_", maps}};
}

// Sprite names the code builds from a prefix: the catalogue ids, in the catalogue's atlas.
struct SpriteFamily {
    std::string Atlas;
    // Whole names, prefix included, unlike the bare suffixes of SoundSuffixes: skin 3 is held as
    // s_3.
    std::vector<std::string> Names;
};
std::map<std::string, SpriteFamily> SpriteFamilies() {
    SpriteFamily skins{"Skin", {}}, boxes{"Box", {}};
    for (const SkinConfig& s : SkinModels::DataList()) skins.Names.push_back("s_" + std::to_string(s.Id));
    for (const BoxConfig& b : BoxModels::DataList()) boxes.Names.push_back("box_" + std::to_string(b.Id));
    // The keys must equal the literals in the sources, trailing underscore included, because the
    // scan looks a prefix up by exact match.
    return {{"s_", skins}, {"box_", boxes}};
}

// Calls that set a sprite by atlas and name. The helpers that pass their own parameters on to
// SetSprite are checked at their calls instead.
struct SpriteSetter {
    const char* Call;
    size_t AtlasArg;
    size_t NameArg;
    const char* OnlyIn;     // the helper is local to this file; nullptr: called from anywhere
    const char* DefinedIn;  // where its own SetSprite passes the parameters on
};
// A helper needs its own row, because inside it the name is a parameter and there is no literal to
// read. A row that no longer matches a call with both arguments makes the sprite test fail, so the
// list cannot silently go stale.
const SpriteSetter Setters[] = {
    {"SetSprite", 0, 1, nullptr, nullptr},
    {"ShopSlotLook::Show", 1, 2, nullptr, "ui/shop/ShopSlotLook.h"},
    {"SetIcon", 1, 2, "ui/popups/RewardShowSlot.cpp", "ui/popups/RewardShowSlot.cpp"},
};

// Files that set a sprite from a table of their own: the names the table holds.
const std::map<std::string, std::vector<std::string>> SpriteTables = {
    {"ui/hud/UI_PanelCollectItem.cpp", {"item_block", "item_car", "icon_money", "item_grimace", "item_coca"}},
    {"ui/home/UI_MissionCollect.cpp", {"item_lightbulbs", "item_gas_canister", "item_lookies", "item_sugar", "item_crystal"}},
};

// Every scene and template, read as templates, kept for the whole suite.
class NameVocabularyTest : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        for (const std::string& path : content::TemplatePaths())
            if (GameObject* t = engine::Resources::Load(path)) _files.push_back({"Resources/" + path, t});
        for (const std::string& scene : content::SceneNames()) {
            try {
                for (GameObject* root : engine::SceneSerializer::LoadFile(content::AssetsDir() + "/scenes/" + scene + ".json")) {
                    _files.push_back({"scenes/" + scene, root});
                    _sceneRoots.push_back(root);
                }
            } catch (const engine::ContentError& e) {
                // Reported without stopping, so the remaining scenes still load and one broken
                // file does not hide problems in the others.
                ADD_FAILURE() << "scenes/" << scene << ".json does not load: " << e.what();
            }
        }
    }
    void TearDown() override {
        // Runs before the base TearDown and only for scene roots; the templates came from
        // Resources::Load and are not destroyed here.
        for (GameObject* root : _sceneRoots) engine::World::Get().DestroyImmediate(root);
        ContentFixture::TearDown();
    }

    // Calls f with a place for messages and the component itself. The place is made of the file
    // and the object's path, and the component is passed by reference, straight from the loaded
    // tree.
    template <typename F>
    void ForEachComponent(F f) {
        for (auto& [file, root] : _files)
            for (GameObject* go : content::Tree(root))
                for (auto& c : go->Components()) f(file + ": " + content::ObjectPath(go), *c);
    }

    // Atlas names a call site can mean: a literal, or a string field of the component the file
    // defines, as content sets it (and its default where no content sets it).
    std::set<std::string> AtlasesOf(const std::string& file, const std::string& expression, std::string& problem) {
        // Exactly one whole literal settles it. A prefix, or a choice between two literals, falls
        // through to the field lookup, which accepts only a bare identifier and so sets problem.
        auto literals = content::LiteralsOf(expression);
        if (literals.size() == 1 && !literals[0].IsPrefix) return {literals[0].Value};
        // The file's stem stands for the component type: ui/hud/UI_PanelCollectItem.cpp gives
        // UI_PanelCollectItem.
        const std::string type = std::filesystem::path(file).stem().string();
        const engine::ComponentType* registered = engine::ComponentRegistry::Find(type);
        const engine::ComponentType::Field* field = registered && content::IsIdentifier(expression) ? registered->FindField(expression) : nullptr;
        // Past this test the field exists and holds a std::string, which the code below relies on.
        // The empty set returned here makes the caller check no sprite, so it is problem that
        // makes the test fail.
        if (!field || field->Type->FieldKind != engine::FieldType::Kind::String) {
            problem = "cannot tell which atlas \"" + expression + "\" names (not a string field of a component " + type + ")";
            return {};
        }
        std::set<std::string> atlases;
        ForEachComponent([&](const std::string&, engine::Component& c) {
            // Instances may be set to different atlases; the set gathers each value once, and the
            // caller checks the names against all of them.
            if (content::TypeName(c) == type) atlases.insert(*content::StringField(c, expression));
        });
        if (atlases.empty()) {
            // No loaded scene or template holds this component, so a newly created one supplies
            // the field's default.
            std::unique_ptr<engine::Component> fresh = registered->Create();
            atlases.insert(*static_cast<const std::string*>(field->Address(*fresh)));
        }
        return atlases;
    }

    static bool HasSprite(const std::string& atlas, const std::string& name) {
        // An unknown atlas counts as not having the sprite, so callers get a failed check rather
        // than a null dereference.
        const engine::SpriteAtlas* a = engine::SpriteAtlas::Get(atlas);
        return a && a->HasSprite(name);
    }
    // What a sprite shows besides its plain shape: "" when it has a glyph of an icon font or a
    // picture the game can render, otherwise why not.
    static std::string PictureProblem(const std::string& atlas, const std::string& name) {
        const engine::SpriteAtlas* a = engine::SpriteAtlas::Get(atlas);
        const engine::Sprite* s = a ? a->GetSprite(name) : nullptr;
        if (!s) return "";  // reported as missing already
        if (!s->Picture.empty())
            return engine::Pictures::Describe(s->Picture) ? "" : "its picture \"" + s->Picture + "\" names nothing the game renders";
        if (!s->Icon.empty()) return engine::IconFont::CodePoint(s->Icon) ? "" : "its icon \"" + s->Icon + "\" is in no installed font";
        return "it has neither an icon nor a picture, only a plain shape";
    }

    struct File {
        // Serves as the label in messages and as a lookup key: the sound test picks out
        // scenes/GameScene by it.
        std::string Name;
        GameObject* Root;
    };
    std::vector<File> _files;
    std::vector<GameObject*> _sceneRoots;
};

TEST_F(NameVocabularyTest, EverySoundAndMusicTheCodePlaysIsInTheSoundManagerAndHasAClip) {
    // Names are collected first and judged afterwards. A literal ending in an underscore is a
    // prefix, expanded through SoundSuffixes, so sfx_blue_scream_ becomes sfx_blue_scream_0 and
    // sfx_blue_scream_1.
    const auto suffixes = SoundSuffixes();
    std::vector<Use> uses;
    for (const std::string& file : content::GameSourceFiles()) {
        const std::string text = content::ReadFile(content::SourceDir() + "/" + file);
        for (const content::Literal& l : content::StringLiterals(text)) {
            if (!l.Value.starts_with("sfx_") && !l.Value.starts_with("mfx_")) continue;
            const std::string where = file + ":" + std::to_string(content::LineOf(text, l.Offset));
            if (!l.Value.ends_with("_")) {
                uses.push_back({l.Value, where});
                continue;
            }
            auto family = suffixes.find(l.Value);
            if (family == suffixes.end()) {
                // An unlisted prefix is an error, because skipping it would leave the names built
                // from it unchecked.
                ADD_FAILURE() << where << " builds sound names from \"" << l.Value
                              << "\"; add what may follow it to the content check's SoundSuffixes";
                continue;
            }
            for (const std::string& suffix : family->second) uses.push_back({l.Value + suffix, where});
        }
    }
    // Without this floor a wrong source folder would yield no uses, and the loop below would pass
    // by checking nothing.
    ASSERT_GT(uses.size(), 20u) << "the scan found almost no sound names; is the source folder right? " << content::SourceDir();

    SoundManager* manager = nullptr;
    for (auto& [file, root] : _files)
        if (file == "scenes/GameScene" && !manager) manager = root->GetComponentInChildren<SoundManager>(true);
    ASSERT_NE(manager, nullptr) << "scenes/GameScene holds no SoundManager";
    const std::set<std::string> sounds(manager->sounds.begin(), manager->sounds.end());
    const std::set<std::string> musics(manager->musics.begin(), manager->musics.end());

    std::set<std::string> vocabulary(SoundUtils::SoundNames().begin(), SoundUtils::SoundNames().end());
    vocabulary.insert(SoundUtils::MusicNames().begin(), SoundUtils::MusicNames().end());
    std::set<std::string> reported;  // the first place a name is used is enough
    for (const Use& use : uses) {
        // insert gives false for a name seen before, so a missing sound is reported once, however
        // often the code plays it.
        if (!reported.insert(use.Name).second) continue;
        const bool music = use.Name.starts_with("mfx_");
        EXPECT_TRUE((music ? musics : sounds).count(use.Name))
            << use.Where << " plays \"" << use.Name << "\", which is not in the " << (music ? "musics" : "sounds")
            << " list of the SoundManager in scenes/GameScene";
        EXPECT_TRUE(engine::AudioClips::Exists(use.Name))
            << use.Where << " plays \"" << use.Name << "\", which has no definition assets/sounds/" << use.Name << ".json";
        EXPECT_TRUE(vocabulary.count(use.Name)) << use.Where << " plays \"" << use.Name
                                                << "\", which SoundUtils::SoundNames/MusicNames do not list";
    }
}

TEST_F(NameVocabularyTest, EveryNameInASoundManagerListHasAClip) {
    ForEachComponent([&](const std::string& where, engine::Component& c) {
        auto* manager = dynamic_cast<SoundManager*>(&c);
        if (!manager) return;
        for (const auto* list : {&manager->sounds, &manager->musics})
            for (const std::string& name : *list)
                EXPECT_TRUE(engine::AudioClips::Exists(name))
                    << where << ": SoundManager lists \"" << name << "\", which has no assets/sounds/" << name << ".json";
    });
}

TEST_F(NameVocabularyTest, EverySpriteTheCodeSetsIsInItsAtlas) {
    const auto families = SpriteFamilies();
    // tablesSeen and setterCalls record which table rows the scan really used; the checks after
    // the loop fail for the rest.
    std::set<std::string> tablesSeen;
    std::map<std::string, int> setterCalls;
    int checked = 0;
    for (const std::string& file : content::GameSourceFiles()) {
        const std::string text = content::ReadFile(content::SourceDir() + "/" + file);
        for (const SpriteSetter& setter : Setters) {
            if (setter.OnlyIn && file != setter.OnlyIn) continue;
            // A call counts only if both positions exist: at least two arguments for SetSprite,
            // three for ShopSlotLook::Show and SetIcon.
            for (const content::Call& call : content::Calls(text, setter.Call)) {
                // One argument: a sprite chosen in content, checked with the content.
                if (call.Arguments.size() <= std::max(setter.AtlasArg, setter.NameArg)) continue;
                ++setterCalls[setter.Call];
                const std::string where = file + ":" + std::to_string(content::LineOf(text, call.Offset));
                // A conditional expression can hold several literals, and each is checked as a
                // possible name.
                std::vector<content::ExpressionLiteral> names = content::LiteralsOf(call.Arguments[setter.NameArg]);
                if (names.empty()) {
                    // No literal at all: either a helper handing its own parameters on, whose
                    // callers have a row in Setters, or a name taken from a table in the file.
                    const bool helper = std::any_of(std::begin(Setters), std::end(Setters), [&](const SpriteSetter& s) {
                        return s.DefinedIn && file == s.DefinedIn;
                    });
                    if (helper) continue;
                    auto table = SpriteTables.find(file);
                    if (table == SpriteTables.end()) {
                        ADD_FAILURE() << where << " sets a sprite by the computed name \"" << call.Arguments[setter.NameArg]
                                      << "\"; list the names it can take in the content check's SpriteTables";
                        continue;
                    }
                    tablesSeen.insert(file);
                    for (const std::string& name : table->second) names.push_back({name, false});
                }
                std::string problem;
                const std::set<std::string> atlases = AtlasesOf(file, call.Arguments[setter.AtlasArg], problem);
                EXPECT_TRUE(problem.empty()) << where << ": " << problem;
                for (const content::ExpressionLiteral& name : names) {
                    std::vector<std::string> expanded{name.Value};
                    if (name.IsPrefix) {
                        auto family = families.find(name.Value);
                        if (family == families.end()) {
                            ADD_FAILURE() << where << " builds sprite names from \"" << name.Value
                                          << "\"; add the family to the content check's SpriteFamilies";
                            continue;
                        }
                        expanded = family->second.Names;
                    }
                    // Each name must be in each atlas the call can mean: two atlases and five
                    // names make ten checks.
                    for (const std::string& atlas : atlases)
                        for (const std::string& sprite : expanded) {
                            ++checked;
                            EXPECT_TRUE(HasSprite(atlas, sprite)) << where << " sets sprite \"" << sprite << "\" of atlas \""
                                                                  << atlas << "\", which assets/atlases/" << atlas
                                                                  << ".json does not hold";
                            // Empty for a missing sprite, so the check above stays the only
                            // failure for it.
                            const std::string problem = PictureProblem(atlas, sprite);
                            EXPECT_TRUE(problem.empty()) << where << " sets sprite \"" << atlas << "/" << sprite << "\" as a picture, but " << problem;
                        }
                }
            }
        }
    }
    EXPECT_GT(checked, 5) << "the scan found almost no sprite names";
    // Indexing creates a count of 0 for a setter never met, which is what makes its check fail.
    for (const SpriteSetter& setter : Setters)
        EXPECT_GT(setterCalls[setter.Call], 0) << "no call of " << setter.Call << " sets a sprite any more; drop it from Setters";
    for (const auto& [file, names] : SpriteTables) {
        EXPECT_TRUE(tablesSeen.count(file)) << file << " no longer sets a sprite from a table; drop it from SpriteTables";
        // Each table name must still occur as a whole literal in its file, so a name dropped from
        // the source cannot linger in the table.
        const std::string text = content::ReadFile(content::SourceDir() + "/" + file);
        std::set<std::string> literals;
        for (const content::Literal& l : content::StringLiterals(text)) literals.insert(l.Value);
        for (const std::string& name : names)
            EXPECT_TRUE(literals.count(name)) << file << " no longer spells \"" << name << "\"; update SpriteTables";
    }
}

TEST_F(NameVocabularyTest, EveryCatalogueSkinAndBoxHasItsSprite) {
    for (const auto& [prefix, family] : SpriteFamilies()) {
        EXPECT_FALSE(family.Names.empty()) << "empty catalogue for " << prefix;
        for (const std::string& name : family.Names) {
            EXPECT_TRUE(HasSprite(family.Atlas, name)) << "assets/atlases/" << family.Atlas << ".json lacks \"" << name
                                                       << "\", the shop and the lucky wheel show it";
            // The picture of the very item the name is built from: s_3 shows skin 3.
            const engine::Sprite* sprite = HasSprite(family.Atlas, name) ? engine::SpriteAtlas::Get(family.Atlas)->GetSprite(name) : nullptr;
            // Cuts the prefix off to get the id back: box_12 without its 4 leading characters
            // gives 12.
            const int id = std::stoi(name.substr(prefix.size()));
            // There are just two families, so whatever is not s_ is taken for a box; a third
            // family would need its own branch here.
            const std::string wanted = prefix == "s_" ? PictureSources::SkinPicture(id) : PictureSources::BoxPicture(id);
            if (sprite) {
                EXPECT_EQ(sprite->Picture, wanted) << family.Atlas << "/" << name;
            }
        }
    }
}

TEST_F(NameVocabularyTest, EverySpriteChosenInContentIsInItsAtlas) {
    int checked = 0;
    ForEachComponent([&](const std::string& where, engine::Component& c) {
        if (auto* image = dynamic_cast<engine::Image*>(&c); image && !image->Sprite.empty()) {
            ++checked;
            EXPECT_TRUE(HasSprite(image->Atlas, image->Sprite))
                << where << ": Image shows \"" << image->Atlas << "/" << image->Sprite << "\", which the atlas does not hold";
        }
        content::ForEachField(c, [&](const content::FieldVisit& f) {
            // The type test must come first: it is what makes the cast of the address below valid.
            if (f.Type != engine::FieldTypeOf<engine::SpriteRef>::Get()) return;
            auto* sprite = static_cast<const engine::SpriteRef*>(f.Address);
            if (sprite->Empty()) return;
            ++checked;
            EXPECT_TRUE(HasSprite(sprite->Atlas, sprite->Name)) << where << ": " << content::TypeName(c) << "." << f.Path << " is \""
                                                                << sprite->Atlas << "/" << sprite->Name << "\", which the atlas does not hold";
        });
    });
    EXPECT_GT(checked, 0) << "no sprite chosen in any scene or template";
}

TEST_F(NameVocabularyTest, EveryPictureIsAnIconOfTheInstalledFontsNeverALetter) {
    int icons = 0;
    for (const std::string& name : engine::SpriteAtlas::AvailableAtlases()) {
        const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Get(name);
        ASSERT_NE(atlas, nullptr) << name;
        for (const engine::Sprite& s : atlas->Sprites()) {
            EXPECT_TRUE(s.Glyph.empty()) << name << "/" << s.Name << " draws the text \"" << s.Glyph << "\" as its picture";
            // A sprite may do without an icon, for instance when it has a picture; only its Glyph
            // is checked then.
            if (s.Icon.empty()) continue;
            ++icons;
            EXPECT_TRUE(engine::IconFont::CodePoint(s.Icon).has_value())
                << name << "/" << s.Name << ": \"" << s.Icon
                << "\" is not in the installed icon fonts (scripts/setup installs fonts-material-design-icons-iconfont and fonts-fork-awesome)";
        }
    }
    EXPECT_GT(icons, 40);
}

// Every picture a sprite names draws its subject whole inside the frame (a portrait: its head),
// and no two pictures of one kind draw the same thing (a source that ignores what it is asked for).
TEST_F(NameVocabularyTest, EveryPictureOfTheAtlasesFramesItsOwnSubject) {
    // The inner key is the full picture string, so two sprites that share a picture fill one entry
    // and are not compared with each other.
    std::map<std::string, std::map<std::string, std::vector<float>>> looks;  // kind -> name -> what it draws
    for (const std::string& atlasName : engine::SpriteAtlas::AvailableAtlases()) {
        const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Get(atlasName);
        ASSERT_NE(atlas, nullptr) << atlasName;
        for (const engine::Sprite& sprite : atlas->Sprites()) {
            if (sprite.Picture.empty()) continue;
            const std::string where = atlasName + "/" + sprite.Name + " (\"" + sprite.Picture + "\")";
            const std::optional<engine::PictureSubject> subject = engine::Pictures::Describe(sprite.Picture);
            if (!subject) {
                ADD_FAILURE() << where << " names a picture the game has no subject for";
                continue;
            }
            int width = 0, height = 0;
            engine::Pictures::PixelSize(sprite.Size, width, height);
            const engine::RenderList list = engine::PictureRenderer::Compose(*subject, width, height);
            // Fatal, because the check of the highest part below needs at least one part; without
            // any, topCentre would still be the origin it starts from.
            ASSERT_FALSE(list.Opaque.empty()) << where << " draws nothing";
            std::vector<float> look;
            float top = -1e9f;
            engine::Vector3 topCentre{0.f};
            for (const engine::DrawItem& item : list.Opaque) {
                // The fourth column of the model matrix is its translation, so a part is judged by
                // its centre, not by its extent.
                const engine::Vector3 centre{item.Model[3]};
                // Six numbers a part, position then colour: a picture of 10 parts gives 60. The
                // order of the parts counts too, since the vectors are compared element by
                // element.
                look.insert(look.end(), {centre.x, centre.y, centre.z, item.Color.x, item.Color.y, item.Color.z});
                if (centre.y > top) top = centre.y, topCentre = centre;
                // A portrait need only show the head, so lower parts may fall outside. The skip
                // must stay after the lines above, which gather the look and the top part for
                // portraits as well.
                if (subject->Framing == engine::PictureFraming::Portrait) continue;
                // Tested in clip space, before the divide by w: with w = 5, x and y from -5 to 5
                // are inside. A w of zero or less is not in front of the camera and fails first.
                const engine::Vector4 clip = list.View.ViewProjection * engine::Vector4(centre, 1.f);
                EXPECT_TRUE(clip.w > 0 && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w)
                    << where << ": a part at (" << centre.x << ", " << centre.y << ", " << centre.z << ") is out of the picture";
            }
            // Made for each framing, but it is the one frame check a portrait gets.
            const engine::Vector4 head = list.View.ViewProjection * engine::Vector4(topCentre, 1.f);
            EXPECT_TRUE(head.w > 0 && std::abs(head.x) <= head.w && std::abs(head.y) <= head.w) << where << ": its top is out of the picture";
            // The kind is the text before the first slash; a picture string without a slash is its
            // own kind.
            looks[sprite.Picture.substr(0, sprite.Picture.find('/'))][sprite.Picture] = look;
        }
    }
    // With fewer than two pictures of a kind, the comparison below would have no pair to look at.
    for (const char* kind : {"skin", "box", "portrait", "map"}) EXPECT_GT(looks[kind].size(), 1u) << "no sprite shows a " << kind << " picture";
    // b starts after a, so each pair within a kind is compared once: 4 pictures give 6
    // comparisons.
    for (const auto& [kind, pictures] : looks)
        for (auto a = pictures.begin(); a != pictures.end(); ++a)
            for (auto b = std::next(a); b != pictures.end(); ++b)
                EXPECT_NE(a->second, b->second) << "\"" << a->first << "\" and \"" << b->first << "\" draw the same thing";
}

}  // namespace
