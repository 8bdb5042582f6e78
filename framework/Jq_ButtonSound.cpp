/*
 * Plays a click sound whenever the Button on the same object is clicked. Awake binds to the
 * button, Start tries again if none was there, and OnDestroy removes the listener. Each click runs
 * Play, which reads Click at that moment, so a changed choice applies from the next click.
 */
#include "framework/Jq_ButtonSound.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/Jq_SoundUtils.h"

REGISTER_COMPONENT(Jq_ButtonSound, [](auto& f) { f.Field("Click", &Jq_ButtonSound::Click); });

void Jq_ButtonSound::OnSoundClickLow() { Jq_SoundUtils::ClickButtonLow(); }
void Jq_ButtonSound::OnSoundClickHigh() { Jq_SoundUtils::ClickButtonHigh(); }
void Jq_ButtonSound::OnSoundClickPurchase() { Jq_SoundUtils::ClickButtonPurchase(); }

void Jq_ButtonSound::Awake() {
    MonoBase::Awake();
    Bind();
}

void Jq_ButtonSound::Start() {
    // The button may have been added after this component.
    if (!_button) Bind();
    if (!_button) engine::Log::Warning("Jq_ButtonSound on \"", gameObject()->Name(), "\": no Button to listen to");
}

void Jq_ButtonSound::OnDestroy() {
    if (engine::Button* button = _button.Get()) button->OnClick.RemoveListener(_listener);
    _button.Reset();
}

void Jq_ButtonSound::Bind() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    _button.Reset(button);
    // The listener is stored in the button, so it holds a reference it can test instead of a bare
    // this.
    engine::Ref<Jq_ButtonSound> self(this);
    _listener = button->OnClick.AddListener([self] {
        if (Jq_ButtonSound* sound = self.Get()) sound->Play();
    });
}

void Jq_ButtonSound::Play() {
    switch (Click) {
        case ClickType::Low:
            OnSoundClickLow();
            break;
        case ClickType::High:
            OnSoundClickHigh();
            break;
        case ClickType::Purchase:
            OnSoundClickPurchase();
            break;
    }
}
