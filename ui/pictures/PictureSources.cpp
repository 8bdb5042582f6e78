/*
 * Turns the text after a picture's kind, such as an id or a character name, into a description of
 * what to draw. Four subject functions load a template, pick the object to frame and set
 * background, framing and the parts to show or hide. Skins and portraits share Figure, which
 * prepares a plain smiling character. An empty result means that there is no such picture. The
 * functions are registered during static initialisation, at the end of the file.
 */
#include "ui/pictures/PictureSources.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FigureRig.h"
#include "engine/render/Pictures.h"
#include "engine/render/SkySettings.h"
#include "engine/scene/Resources.h"
#include "game/player/Skin.h"

using engine::GameObject;
using engine::PictureSubject;

namespace {

// Card backgrounds: light, so the figures' own colours carry the picture.
const engine::Color SkinBackground{0.80f, 0.90f, 1.00f, 1.f};
const engine::Color BoxBackground{0.99f, 0.93f, 0.78f, 1.f};
const engine::Color HiderBackground{0.78f, 0.92f, 1.00f, 1.f};
const engine::Color SeekerBackground{1.00f, 0.86f, 0.76f, 1.f};
// A skin is worn on the head: its card holds the figure from the knees up, so the skin shows.
constexpr float SkinShare = 0.74f;

// The whole text must be one non-negative number that fits an int: "12" gives 12, while "", "12a",
// "-3" and an overflowing value give nothing.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// A null root and a path that is not found both give null, so callers can pass a Resources::Load
// result straight in and check once.
GameObject* Child(const GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Every mouth but the happy one stays out: a card's figure smiles.
void SmileOnly(const GameObject* figure, PictureSubject& subject) {
    const engine::FigureRig* rig = figure->GetComponent<engine::FigureRig>();
    if (!rig) return;
    for (const engine::FigureMouth& mouth : rig->Mouths)
        if (mouth.Face != engine::FigureFace::Happy)
            if (GameObject* m = Child(figure, "Body/Head/" + mouth.Child)) subject.Hidden.push_back(m);
}

// The figure of a character template, plain: the skins it may wear stay off.
std::optional<PictureSubject> Figure(const std::string& path) {
    GameObject* character = engine::Resources::Load(path);
    GameObject* body = Child(character, "Body");
    if (!body) return std::nullopt;
    PictureSubject subject;
    subject.Root = body;
    // The rig is looked up on the character and its mouth paths start at "Body/", so this takes
    // the character although the picture's root is the body. Parts to leave out are listed in the
    // subject; the loaded template itself is not changed.
    SmileOnly(character, subject);
    // The box it carries on its back is the cardboard disguise's; the cards show the figure.
    if (GameObject* carried = Child(body, "CardBoardInBody")) subject.Hidden.push_back(carried);
    return subject;
}

std::optional<PictureSubject> SkinSubject(std::string_view what) {
    std::optional<int> id = Number(what);
    if (!id) return std::nullopt;
    std::optional<PictureSubject> subject = Figure(PictureSources::PlayerTemplate);
    if (!subject) return std::nullopt;
    subject->Background = SkinBackground;
    subject->Share = SkinShare;
    // Id 0 is the bare figure and needs no search.
    if (*id == 0) return subject;
    std::vector<Skin*> skins;
    subject->Root->GetComponentsInChildren<Skin>(skins, true);
    for (Skin* skin : skins)
        if (skin->Id == *id) {
            subject->Shown.push_back(skin->gameObject());
            return subject;
        }
    // An id that no skin carries gives no picture rather than a bare figure that would pass for id
    // 0.
    return std::nullopt;
}

std::optional<PictureSubject> BoxSubject(std::string_view what) {
    std::optional<int> id = Number(what);
    // Id 3 looks for "CardBoard/Box_3" under the player template. A bad number skips the load, and
    // a missing template or box ends in the same null.
    GameObject* box = id ? Child(engine::Resources::Load(PictureSources::PlayerTemplate), "CardBoard/Box_" + std::to_string(*id)) : nullptr;
    if (!box) return std::nullopt;
    PictureSubject subject;
    subject.Root = box;
    subject.Background = BoxBackground;
    return subject;
}

std::optional<PictureSubject> PortraitSubject(std::string_view who) {
    // The name must be a single path part: "Thief" becomes "Characters/P_Thief", while a slash
    // would lead into another folder.
    if (who.empty() || who.find('/') != std::string_view::npos) return std::nullopt;
    std::optional<PictureSubject> subject = Figure("Characters/P_" + std::string(who));
    if (!subject) return std::nullopt;
    subject->Framing = engine::PictureFraming::Portrait;
    subject->GroundShadow = false;
    subject->Background = who == "Baby" || who == "Thief" ? HiderBackground : SeekerBackground;
    return subject;
}

std::optional<PictureSubject> MapSubject(std::string_view what) {
    std::optional<int> id = Number(what);
    GameObject* level = id ? engine::Resources::Load("Mission_" + std::to_string(*id)) : nullptr;
    if (!level) return std::nullopt;
    PictureSubject subject;
    subject.Root = level;
    subject.Framing = engine::PictureFraming::TopDown;
    subject.GroundShadow = false;
    // A level without SkySettings keeps the subject's default sky and background.
    if (const engine::SkySettings* sky = level->GetComponentInChildren<engine::SkySettings>(true)) {
        subject.Sky = sky;
        subject.Background = sky->FogColor;
    }
    return subject;
}

// Initialising this constant is what registers the sources; its value is not needed afterwards.
// The && chain stops at the first AddSource that returns false, so the kinds after it would not be
// added.
[[maybe_unused]] const bool added = engine::Pictures::AddSource("skin", SkinSubject) &&
                                    engine::Pictures::AddSource("box", BoxSubject) &&
                                    engine::Pictures::AddSource("portrait", PortraitSubject) &&
                                    engine::Pictures::AddSource("map", MapSubject);

}  // namespace
