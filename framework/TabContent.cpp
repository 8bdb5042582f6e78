/*
 * Refills the panel on each enable, after the base class's own step.
 */
#include "framework/TabContent.h"

void TabContent::OnEnable() {
    MonoBase::OnEnable();
    ShowContent();
}
