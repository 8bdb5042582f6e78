#pragma once

#include <string>

#include "framework/MonoBase.h"

// The name floating above a character. Characters set it; the interface draws it (UI_Name).
class NameLabel : public MonoBase {
public:
    virtual void SetName(const std::string& myName) = 0;
};
