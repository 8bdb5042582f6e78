#pragma once

#include <string>

#include "framework/MonoBase.h"

// The speech bubble floating above a character. Characters hold it; the interface draws it
// (UI_ChatBubble).
class SpeechBubble : public MonoBase {
public:
    virtual void Show(const std::string& text) = 0;
};
