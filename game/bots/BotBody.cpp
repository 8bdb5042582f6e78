#include "game/bots/BotBody.h"

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/bots/BotAI.h"
#include "game/bots/BotCatch.h"
#include "game/bots/NavMeshRandom.h"

REGISTER_COMPONENT(BotBody, [](auto& f) {
    f.Field("CardBoard", &BotBody::CardBoard);
    f.Field("CardBoardInBody", &BotBody::CardBoardInBody);
    f.Field("HideBodyList", &BotBody::HideBodyList);
    f.Field("EffectCardboardList", &BotBody::EffectCardboardList);
});

void BotBody::Awake() {
    MonoBase::Awake();
    _botAi.Reset(gameObject()->GetComponent<BotAI>());
    _botCatch.Reset(gameObject()->GetComponent<BotCatch>());
}

void BotBody::ChangeBody(GameEnum::BodyType type) {
    BotAI* owner = _botAi.Get();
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

void BotBody::InitChangeBody() { StartCoroutine("ChangeBodyRoutine", ChangeBodyRoutine()); }

void BotBody::StopChangeBody() { StopAllCoroutines(); }

void BotBody::PlayEffect() {
    for (auto& effect : EffectCardboardList)
        if (effect) effect->SetActive(true);
    StopCoroutine("HideEffectRoutine");
    StartCoroutine("HideEffectRoutine", HideEffectRoutine());
}

engine::Vector3 BotBody::RandomNavMeshLocation(float radius) {
    return RandomNavMeshPoint(transform()->Position(), radius);
}

void BotBody::FootStep() {}  // animation event hook

engine::Routine BotBody::ChangeBodyRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds{static_cast<float>(engine::Random::Range(10, 20))};
        int ratio = engine::Random::Range(0, 100);
        BotCatch* botCatch = _botCatch.Get();
        BotAI* owner = _botAi.Get();
        if (ratio > 60 && !_isChangeBody && !(botCatch && botCatch->IsHasCatch()) && !(owner && owner->IsDeath())) {
            ChangeBody(GameEnum::BodyType::CardBoard);
            _isChangeBody = true;
            _navMeshRandomPos = RandomNavMeshLocation(30.f);
            StartCoroutine("ReturnBodyRoutine", ReturnBodyRoutine());
        }
    }
}

engine::Routine BotBody::ReturnBodyRoutine() {
    co_await engine::WaitForSeconds{engine::Random::Range(3.f, 6.f)};
    ChangeBody(GameEnum::BodyType::Body);
    _isChangeBody = false;
}

engine::Routine BotBody::HideEffectRoutine() {
    co_await engine::WaitForSeconds{1.5f};
    for (auto& effect : EffectCardboardList)
        if (effect) effect->SetActive(false);
}
