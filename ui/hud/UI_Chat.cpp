/*
 * Lets the player's character say a line from ChatList when a quick-chat button is clicked. Awake
 * finds the three buttons by name in the panel, and each handler passes its own index to SayLine,
 * which shows the text in the bubble of the current P_Controller. Show and Hide switch only the
 * panel.
 */
#include "ui/hud/UI_Chat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/player/P_Controller.h"
#include "ui/hud/ButtonHook.h"
#include "ui/hud/UI_ChatBubble.h"

REGISTER_COMPONENT(UI_Chat, [](auto& f) {
    f.Field("Panel", &UI_Chat::Panel);
    f.Field("ChatList", &UI_Chat::ChatList);
});

namespace {

void SayLine(const std::vector<std::string>& lines, size_t index) {
    // With two lines in the list the third button says nothing; the same goes for a click before a
    // character exists.
    if (index >= lines.size() || !P_Controller::HasInstance()) return;
    if (SpeechBubble* bubble = P_Controller::Instance()->ChatBubble.Get()) bubble->Show(lines[index]);
}

}  // namespace

void UI_Chat::Awake() {
    MonoBase::Awake();
    // The panel's buttons "Chat1" to "Chat3" say lines 0 to 2.
    if (!Panel) return;
    engine::Transform* panel = Panel->transform();
    auto hook = [&](const char* name, void (UI_Chat::*handler)()) {
        // A button missing from the panel is skipped and the others still work.
        if (engine::Transform* t = panel->Find(name)) HookClick(t->gameObject(), this, handler);
    };
    hook("Chat1", &UI_Chat::OnClickChat1);
    hook("Chat2", &UI_Chat::OnClickChat2);
    hook("Chat3", &UI_Chat::OnClickChat3);
}

void UI_Chat::Show() {
    if (Panel) Panel->SetActive(true);
}

void UI_Chat::Hide() {
    if (Panel) Panel->SetActive(false);
}

void UI_Chat::OnClickChat1() { SayLine(ChatList, 0); }
void UI_Chat::OnClickChat2() { SayLine(ChatList, 1); }
void UI_Chat::OnClickChat3() { SayLine(ChatList, 2); }

std::string UI_Chat::GetRandomChat() const {
    // An empty list has no valid index to draw, so the caller gets an empty string.
    if (ChatList.empty()) return {};
    return ChatList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ChatList.size())))];
}
