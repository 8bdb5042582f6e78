#pragma once
#include "engine/core/MonoBehaviour.h"

// Base of every game component: remembers where its object stood when it was created.
class MonoBase : public engine::MonoBehaviour {
public:
    engine::Transform* trans = nullptr;
    engine::Vector3 BeginPosition{0, 0, 0};
    engine::Vector3 BeginLocalPosition{0, 0, 0};
    engine::Vector3 BeginScale{1, 1, 1};

    // Subclasses that override Awake call MonoBase::Awake() first.
    void Awake() override;

    void SetActive(bool status);
    void ResetPositionToBegin();
    void ResetLocalPositionToBegin();
    void ResetScale();
};
