/*
 * Prepares the saved data in Awake, then fills a timed bar and loads the game scene when it is
 * full. The tween feeds _ratio and Update scales the bar from it. The bar follows time alone, not
 * the progress of any loading.
 */
#include "ui/scenes/SplashScene.h"

#include "data/VexSave.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/Constants.h"
#include "services/AdsAppOpenAds.h"

REGISTER_COMPONENT(SplashScene, [](auto& f) {
    f.Field("IsTest", &SplashScene::IsTest);
    f.Field("IsTestFull", &SplashScene::IsTestFull);
    f.Field("Bar", &SplashScene::Bar);
});

void SplashScene::Awake() {
    MonoBase::Awake();
    // The wipe comes before the VexSave set-up, so that anything the set-up puts in the
    // preferences is not erased.
    if (IsTest) engine::PlayerPrefs::DeleteAll();
    if (IsTestFull)
        VexSave::InitTest();
    else
        VexSave::Init();
    engine::Application::SetTargetFrameRate(60);
}

void SplashScene::Start() { StartCoroutine("LoadRoutine", LoadRoutine()); }

void SplashScene::Update() {
    if (engine::Image* bar = Bar.Get()) bar->transform()->SetLocalScale({_ratio, 1.f, 1.f});
}

// Ends the tween with its component, so it does not run on and load the game scene later.
void SplashScene::OnDestroy() { _tween.Kill(); }

float SplashScene::WaitSeconds() {
    // Without the app-open ad component no such ad can appear; asking must not create one.
    const bool appOpen = AdsAppOpenAds::HasInstance() && AdsAppOpenAds::Instance()->IsCanOpen();
    return appOpen ? AppOpenWait : ShortWait;
}

engine::Routine SplashScene::LoadRoutine() {
    // The wait lets the app-open ad count this session before the length is chosen.
    co_await engine::WaitForSeconds{StartDelay};
    engine::Ref<SplashScene> self(this);
    // WaitSeconds is read here, after the delay, and stays fixed for the whole fill: the splash
    // takes about 7.1 seconds when an app-open ad can open and about 3.1 otherwise.
    _tween = engine::Tweens::Value(0.f, 1.f, WaitSeconds(), [self](float v) {
                 if (SplashScene* s = self.Get()) s->_ratio = v;
             }).SetTarget(this)
                 .OnComplete([] { engine::SceneManager::LoadScene(Constants::GameScene); });
}
