#include "ui/scenes/MenuScene.h"

// TODO(impl)
void MenuScene::VisibleUiWhenPopupShow(bool) {}
void MenuScene::RefreshMap() {}
