/*
 * Maps each interface sound to a fixed clip name and plays it through the SoundManager instance at
 * that manager's current volume; without an instance, the call does nothing.
 */
#include "framework/Jq_SoundUtils.h"

#include <string>

#include "framework/SoundManager.h"

namespace {
void Sound(const std::string& name) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(name, manager->volume);
}
}  // namespace

void Jq_SoundUtils::Open() { Sound("sfx_open"); }
void Jq_SoundUtils::Close() { Sound("sfx_close"); }
void Jq_SoundUtils::ClickButtonLow() { Sound("sfx_button_low"); }
void Jq_SoundUtils::ClickButtonHigh() { Sound("sfx_button_high"); }
void Jq_SoundUtils::ClickButtonPurchase() { Sound("sfx_purchase"); }
