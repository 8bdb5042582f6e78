#pragma once
#include "framework/MonoBase.h"

// One switch of the settings and pause popups; Show redraws it from the stored setting.
class SettingBase : public MonoBase {
public:
    virtual void Show() = 0;
};
