/*
 * Waits briefly, fills a bar over Duration seconds and then loads the game scene. The tween only
 * writes _ratio; Update turns it into the bar's horizontal scale.
 */
#include "ui/scenes/LoadingScene.h"

#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/Constants.h"

REGISTER_COMPONENT(LoadingScene, [](auto& f) { f.Field("Bar", &LoadingScene::Bar); });

void LoadingScene::Start() { StartCoroutine("LoadRoutine", LoadRoutine()); }

void LoadingScene::Update() {
    if (engine::Image* bar = Bar.Get()) bar->transform()->SetLocalScale({_ratio, 1.f, 1.f});
}

engine::Routine LoadingScene::LoadRoutine() {
    co_await engine::WaitForSeconds{StartDelay};
    engine::Ref<LoadingScene> self(this);
    engine::Tweens::Value(0.f, 1.f, Duration, [self](float v) {
        // Going through the Ref, a tween step that comes after this component is gone writes
        // nothing.
        if (LoadingScene* s = self.Get()) s->_ratio = v;
    }).SetTarget(this)
        .OnComplete([] { engine::SceneManager::LoadScene(Constants::GameScene); });
}
