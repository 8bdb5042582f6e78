/*
 * Records an object's starting position and scale in Awake and restores them on request; before
 * Awake runs, the resets would use the header's default values.
 */
#include "framework/MonoBase.h"

void MonoBase::Awake() {
    trans = transform();
    BeginPosition = trans->Position();
    BeginLocalPosition = trans->LocalPosition();
    BeginScale = trans->LocalScale();
}

void MonoBase::SetActive(bool status) { gameObject()->SetActive(status); }
void MonoBase::ResetPositionToBegin() { transform()->SetPosition(BeginPosition); }
void MonoBase::ResetLocalPositionToBegin() { transform()->SetLocalPosition(BeginLocalPosition); }
void MonoBase::ResetScale() { transform()->SetLocalScale(BeginScale); }
