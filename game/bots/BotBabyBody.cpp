#include "game/bots/BotBabyBody.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/bots/BotBaby.h"
#include "game/bots/BotCatch.h"
#include "game/bots/NavMeshRandom.h"

REGISTER_COMPONENT(BotBabyBody, [](auto& f) {
    f.Field("CardBoard", &BotBabyBody::CardBoard);
    f.Field("CardBoardInBody", &BotBabyBody::CardBoardInBody);
    f.Field("HideBodyList", &BotBabyBody::HideBodyList);
    f.Field("EffectCardboardList", &BotBabyBody::EffectCardboardList);
});

void BotBabyBody::Awake() {
    MonoBase::Awake();
    _botAi.Reset(gameObject()->GetComponent<BotBaby>());
    _botCatch.Reset(gameObject()->GetComponent<BotCatch>());
}

void BotBabyBody::ChangeBody(GameEnum::BodyType type) {
    BotBaby* owner = _botAi.Get();
    switch (type) {
        case GameEnum::BodyType::Body:
            for (auto& part : HideBodyList)
                if (part) part->SetActive(true);
            if (CardBoard) CardBoard->SetActive(false);
            if (CardBoardInBody) CardBoardInBody->SetActive(true);
            if (owner) owner->SetSpeed(owner->SpeedBody);
            break;
        case GameEnum::BodyType::CardBoard:
            for (auto& part : HideBodyList)
                if (part) part->SetActive(false);
            if (CardBoard) CardBoard->SetActive(true);
            if (CardBoardInBody) CardBoardInBody->SetActive(false);
            if (owner) owner->SetSpeed(owner->SpeedCardBoard);
            break;
        default:
            return;
    }
    PlayEffect();
}

void BotBabyBody::InitChangeBody() { StartCoroutine("ChangeBodyRoutine", ChangeBodyRoutine()); }

void BotBabyBody::StopChangeBody() { StopAllCoroutines(); }

void BotBabyBody::PlayEffect() {
    for (auto& effect : EffectCardboardList)
        if (effect) effect->SetActive(true);
    StopCoroutine("HideEffectRoutine");
    StartCoroutine("HideEffectRoutine", HideEffectRoutine());
}

engine::Vector3 BotBabyBody::RandomNavMeshLocation(float radius) {
    return RandomNavMeshPoint(transform()->Position(), radius);
}

void BotBabyBody::FootStep() {}  // animation event hook

engine::Routine BotBabyBody::ChangeBodyRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Range(10, 20))};
        int ratio = engine::Random::Range(0, 100);
        BotBaby* owner = _botAi.Get();
        if (ratio > 60 && !_isChangeBody && !_isInCloset && !(owner && owner->IsDeath())) {
            ChangeBody(GameEnum::BodyType::CardBoard);
            _isChangeBody = true;
            _navMeshRandomPos = RandomNavMeshLocation(30.f);
            StartCoroutine("ReturnBodyRoutine", ReturnBodyRoutine());
        }
    }
}

engine::Routine BotBabyBody::ReturnBodyRoutine() {
    co_await engine::WaitForSeconds{engine::Random::Range(3.f, 6.f)};
    ChangeBody(GameEnum::BodyType::Body);
    _isChangeBody = false;
}

engine::Routine BotBabyBody::HideEffectRoutine() {
    co_await engine::WaitForSeconds{1.5f};
    for (auto& effect : EffectCardboardList)
        if (effect) effect->SetActive(false);
}
