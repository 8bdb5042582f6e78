/*
 * Loads one popup described in JSON and checks that its widgets arrive with the right fields,
 * links and layout. The fixture writes the same text as a scene and as a resource, so loading a
 * scene and instantiating a prefab are tested on equal content. Each test brings the popup in,
 * runs one frame with Step, and then reads the widgets or the scene dump. The sprite the popup
 * names comes from a one-sprite atlas written beside it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

const char* Popup = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "Canvas", "ReferenceResolution": [1920, 1080], "SortingOrder": 5},
     {"type": "RectTransform"}, {"type": "CanvasGroup", "Alpha": 0.5}],
   "children": [
    {"name": "Cooldown", "components": [
       {"type": "RectTransform", "AnchorMin": [1, 0], "AnchorMax": [1, 0], "Pivot": [1, 0],
        "AnchoredPosition": [-20, 20], "SizeDelta": [160, 160]},
       {"type": "Image", "Atlas": "UI", "Sprite": "cycle", "Type": 3, "FillMethod": 4, "FillAmount": 0.25,
        "Color": "#000000b0", "RaycastTarget": false}]},
    {"name": "Ok", "components": [
       {"type": "RectTransform", "SizeDelta": [240, 90]},
       {"type": "Image"}, {"type": "Button", "Interactable": false}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
       {"type": "Text", "Text": "<color=#ffff00>OK</color>", "FontSize": 40, "Alignment": 4}]}]},
    {"name": "Name", "components": [
       {"type": "RectTransform"}, {"type": "Image"},
       {"type": "InputField", "Text": "Bad\u0007Name", "CharacterLimit": 4, "TextComponent": {"ref": "Canvas/Name/Shown"}}],
     "children": [{"name": "Shown", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Pad", "components": [
       {"type": "RectTransform"}, {"type": "Image"},
       {"type": "Joystick", "Stick": 1, "Handle": {"ref": "Canvas/Pad/Knob"}}],
     "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}
  ]}
]})";

class WidgetSceneTest : public EngineFixture {
protected:
    // The atlas cache is emptied before the new UI atlas is written, so a UI atlas loaded by
    // another test can't hide the "cycle" sprite. The popup goes to two folders because
    // LoadSceneNow is used on the scene copy and Resources::Load on the other.
    void SetUp() override {
        EngineFixture::SetUp();
        SpriteAtlas::UnloadAll();
        WriteAsset("atlases/UI.json", R"({"sprites": [{"name": "cycle", "shape": "circle"}]})");
        WriteAsset("scenes/Popup.json", Popup);
        WriteAsset("Resources/Popup.json", Popup);
    }
    void TearDown() override {
        SpriteAtlas::UnloadAll();
        EngineFixture::TearDown();
    }
};

TEST_F(WidgetSceneTest, WidgetsLoadFromContent) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Popup"));
    Step();
    GameObject* popup = GameObject::Find("Canvas");
    ASSERT_NE(popup, nullptr);

    auto* canvas = popup->GetComponent<Canvas>();
    EXPECT_EQ(canvas->SortingOrder, 5);
    auto* cooldown = popup->transform()->Find("Cooldown")->gameObject();
    auto* image = cooldown->GetComponent<Image>();
    EXPECT_EQ(image->Type, ImageType::Filled);
    EXPECT_EQ(image->FillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->EffectiveFillAmount(), 0.25f);
    // The image's own alpha is multiplied by that of the CanvasGroup on its parent: b0 is 176, so
    // 176/255 × 0.5 is about 0.345.
    EXPECT_NEAR(image->EffectiveColor().a, 0xb0 / 255.f * 0.5f, 1e-5);
    EXPECT_NE(image->ResolveSprite(), nullptr);
    // Bottom-right corner, 20 units in: on a 1920x1080 canvas.
    Rect r = cooldown->GetComponent<RectTransform>()->WorldRect();
    // Anchor and pivot both sit at (1, 0), so the offset moves that corner of the image: 1920 - 20
    // = 1900 for the right edge and 0 + 20 = 20 for the bottom. The size of 160 extends left and
    // up from there and doesn't affect either number.
    EXPECT_NEAR(r.XMax(), 1900, 1e-2);
    EXPECT_NEAR(r.YMin(), 20, 1e-2);

    auto* ok = popup->transform()->Find("Ok")->gameObject();
    EXPECT_FALSE(ok->GetComponent<Button>()->Interactable);
    auto* label = ok->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->PlainText(), "OK");
    EXPECT_EQ(label->Alignment, TextAnchor::MiddleCenter);
    // Anchors from (0, 0) to (1, 1) stretch the label over its parent, and a SizeDelta of zero
    // adds nothing, so it gets the button's 240 x 90.
    EXPECT_EQ(label->GetComponent<RectTransform>()->GetSize(), Vector2(240, 90));

    // Content cannot smuggle control characters or overlong text into a field.
    auto* field = popup->transform()->Find("Name")->gameObject()->GetComponent<InputField>();
    EXPECT_EQ(field->GetText(), "BadN");
    // The linked label has to show the cleaned text, not the text as it stood in the content.
    EXPECT_EQ(field->TextComponent->GetText(), "BadN");

    auto* pad = popup->transform()->Find("Pad")->gameObject()->GetComponent<Joystick>();
    EXPECT_EQ(pad->Stick, engine::Stick::Right);
    EXPECT_EQ(pad->Handle.Get(), popup->transform()->Find("Pad/Knob")->gameObject()->GetComponent<RectTransform>());
}

// Checks the copy made from the loaded prefab, with no scene load involved. The values differ from
// what a new widget would plausibly hold, so a field left out of copying shows up here.
TEST_F(WidgetSceneTest, InstantiateCopiesWidgetFields) {
    GameObject* popup = Instantiate(Resources::Load("Popup"));
    Step();
    auto* image = popup->transform()->Find("Cooldown")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(image->Sprite, "cycle");
    EXPECT_FLOAT_EQ(image->FillAmount, 0.25f);
    EXPECT_FALSE(image->RaycastTarget);
    auto* rt = image->GetComponent<RectTransform>();
    EXPECT_EQ(rt->AnchoredPosition, Vector2(-20, 20));
    EXPECT_EQ(rt->Pivot, Vector2(1, 0));
    EXPECT_FALSE(popup->transform()->Find("Ok")->gameObject()->GetComponent<Button>()->Interactable);
    // The group keeps its own 0.5; it is combined with an image's alpha only when the effective
    // colour is asked for.
    EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->Alpha, 0.5f);
}

TEST_F(WidgetSceneTest, SceneDumpShowsTextsSpritesAndButtons) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Popup"));
    Step();
    // Parsing the dump and writing it out again gives compact JSON without spaces, so the
    // fragments below match however the serializer lays out its output.
    auto dump = nlohmann::json::parse(SceneSerializer::DumpScenes());
    std::string text = dump.dump();
    // The label's markup is gone here, as the dump carries the text a player sees.
    EXPECT_NE(text.find(R"("text":"OK")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("sprite":"UI/cycle")"), std::string::npos) << text;
    // Facts are pairs of strings, so the flag and the fill amount appear in quotes rather than as
    // a JSON boolean and number.
    EXPECT_NE(text.find(R"("interactable":"false")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("fill":"0.25")"), std::string::npos) << text;
}

}  // namespace
