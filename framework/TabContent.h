#pragma once
#include "framework/MonoBase.h"

// A tab's content panel: fills itself every time its panel becomes active.
class TabContent : public MonoBase {
public:
    virtual void ShowContent() = 0;

    void OnEnable() override;
};
