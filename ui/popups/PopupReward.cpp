#include "ui/popups/PopupReward.h"

// TODO(impl)
void PopupReward::Show(const std::vector<RewardShowClass>&) {}
void PopupReward::Hide() {}
