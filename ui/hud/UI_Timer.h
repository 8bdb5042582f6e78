#pragma once
#include "framework/SingletonGame.h"

// A scene singleton kept for the scenes that name it; it holds nothing and does nothing.
class UI_Timer : public SingletonGame<UI_Timer> {};
