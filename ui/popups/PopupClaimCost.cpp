#include "ui/popups/PopupClaimCost.h"

// TODO(impl)
void PopupClaimCost::Show(GameEnum::ItemType) {}
void PopupClaimCost::OnClick() {}
void PopupClaimCost::Hide() {}
