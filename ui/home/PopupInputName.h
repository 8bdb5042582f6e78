#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"

// Greets a new player with a generated name; however it is closed, the name in the field is kept
// and the popup does not ask again.
class PopupInputName : public SingletonGame<PopupInputName> {
public:
    static constexpr const char* SetNameKey = "set_name";

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::InputField> InputName;

    void Awake() override;
    void Start() override;
    void Show();
    void Hide();
    void OnClickConfirm();

    static void SetName();
    static bool IsSetName();

    const std::string& CurrentName() const { return _currentName; }

private:
    // The field's name, cleaned; the generated one when nothing usable was typed.
    void StoreName();

    std::string _currentName;
};
