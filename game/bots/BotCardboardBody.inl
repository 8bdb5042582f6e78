#pragma once
// Definitions of BotCardboardBody; included only where an owner type is instantiated.

#include "engine/core/Random.h"
#include "game/bots/BotCardboardBody.h"
#include "game/bots/NavMeshRandom.h"

template <typename TOwner>
void BotCardboardBody<TOwner>::Awake() {
    MonoBase::Awake();
    _botAi.Reset(gameObject()->template GetComponent<TOwner>());
}

template <typename TOwner>
void BotCardboardBody<TOwner>::ChangeBody(GameEnum::BodyType type) {
    TOwner* owner = _botAi.Get();
    bool disguised;
    switch (type) {
        case GameEnum::BodyType::Body: disguised = false; break;
        case GameEnum::BodyType::CardBoard: disguised = true; break;
        default: return;
    }
    for (auto& part : HideBodyList)
        if (part) part->SetActive(!disguised);
    if (CardBoard) CardBoard->SetActive(disguised);
    if (CardBoardInBody) CardBoardInBody->SetActive(!disguised);
    if (owner) owner->SetSpeed(disguised ? owner->SpeedCardBoard : owner->SpeedBody);
    PlayEffect();
}

template <typename TOwner>
void BotCardboardBody<TOwner>::InitChangeBody() {
    this->StartCoroutine("ChangeBodyRoutine", ChangeBodyRoutine());
}

template <typename TOwner>
void BotCardboardBody<TOwner>::StopChangeBody() {
    this->StopAllCoroutines();
}

template <typename TOwner>
void BotCardboardBody<TOwner>::PlayEffect() {
    for (auto& effect : EffectCardboardList)
        if (effect) effect->SetActive(true);
    this->StopCoroutine("HideEffectRoutine");
    this->StartCoroutine("HideEffectRoutine", HideEffectRoutine());
}

template <typename TOwner>
engine::Vector3 BotCardboardBody<TOwner>::RandomNavMeshLocation(float radius) {
    return RandomNavMeshPoint(this->transform()->Position(), radius);
}

template <typename TOwner>
void BotCardboardBody<TOwner>::FootStep() {}  // animation event hook

template <typename TOwner>
engine::Routine BotCardboardBody<TOwner>::ChangeBodyRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Range(10, 20))};
        int ratio = engine::Random::Range(0, 100);
        TOwner* owner = _botAi.Get();
        if (ratio > 60 && !_isChangeBody && MayChangeBody() && !(owner && owner->IsDeath())) {
            ChangeBody(GameEnum::BodyType::CardBoard);
            _isChangeBody = true;
            _navMeshRandomPos = RandomNavMeshLocation(30.f);
            this->StartCoroutine("ReturnBodyRoutine", ReturnBodyRoutine());
        }
    }
}

template <typename TOwner>
engine::Routine BotCardboardBody<TOwner>::ReturnBodyRoutine() {
    co_await engine::WaitForSeconds{engine::Random::Range(3.f, 6.f)};
    ChangeBody(GameEnum::BodyType::Body);
    _isChangeBody = false;
}

template <typename TOwner>
engine::Routine BotCardboardBody<TOwner>::HideEffectRoutine() {
    co_await engine::WaitForSeconds{1.5f};
    for (auto& effect : EffectCardboardList)
        if (effect) effect->SetActive(false);
}
