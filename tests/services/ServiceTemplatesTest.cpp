/*
 * Loads the real start-up template and checks that its services work together as they are wired
 * there, not as a test would build them. One copy is created and given three frames to initialise
 * and load its ads, then a second copy is added to show that a single set of services remains.
 */
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AttributionSdk.h"
#include "services/AdsAppOpenAds.h"
#include "services/AdsShow.h"
#include "services/AttributionManager.h"
#include "services/GPSManager.h"
#include "services/InterBackfill.h"
#include "services/ServicesFixture.h"

namespace {

class ServiceTemplatesTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Comes after the base set-up and points the loader at the real assets, without which the
        // template could not be found.
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
    }
};

TEST_F(ServiceTemplatesTest, TheServicesComeAliveFromTheirTemplate) {
    engine::GameObject* original = engine::Resources::Load("Services/Startup");
    ASSERT_NE(original, nullptr);
    engine::GameObject* go = engine::Instantiate(original);
    Step(3);
    EXPECT_NE(go->GetComponent<GPSManager>(), nullptr);
    EXPECT_NE(go->GetComponent<AttributionManager>(), nullptr);
    EXPECT_EQ(go->GetComponent<AdsAppOpenAds>()->SessionActive, 2);
    EXPECT_TRUE(AnalyticsExecute::isAnalyticsInitialized);
    EXPECT_TRUE(engine::sdk::AttributionSdk::IsStarted());
    EXPECT_TRUE(go->GetComponent<AdsManager>()->IsVideoAvailable());
    EXPECT_TRUE(go->GetComponent<AdsManager>()->IsInterAvailable());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("open_session"), 1);
    // The fixture set this permission to true, so false here comes from the template's own
    // capping.
    EXPECT_FALSE(AdsCapping::IsCanShowInter) << "the interval runs from the start";
    EXPECT_EQ(go->GetComponent<AdsCapping>()->Time, 30);
    EXPECT_EQ(go->GetComponent<AdsShow>()->Type, AdsShowType::Direct);
    EXPECT_TRUE(go->GetComponent<InterBackfill>()->HasAd());
    EXPECT_TRUE(go->IsDontDestroyOnLoad());

    // A second copy (the game scene's, say) stands down before any of its services wakes.
    engine::Ref<engine::GameObject> copy(engine::Instantiate(original));
    // The Ref turns empty once its object is destroyed, so it can be tested afterwards, unlike a
    // raw pointer. The session count staying at 1 shows that the copy's services never counted a
    // start.
    Step(3);
    EXPECT_FALSE(copy);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("open_session"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<AdsManager>().size(), 1u);
}

}  // namespace
