#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/MonoBase.h"

// The click sound of a button. The scene picks which sound with Click; the component hooks
// itself to the Button on its own object.
class Jq_ButtonSound : public MonoBase {
public:
    enum class ClickType : int32_t { Low = 0,
                                     High = 1,
                                     Purchase = 2 };
    ClickType Click = ClickType::Low;

    void OnSoundClickLow();
    void OnSoundClickHigh();
    void OnSoundClickPurchase();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    void Play();

    engine::Ref<engine::Button> _button;
    int _listener = 0;
};
