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
        engine::Resources::SetAssetsRoot(HIDESEEK_ASSETS_DIR);
    }
};

TEST_F(ServiceTemplatesTest, TheStartUpServicesComeAliveFromTheirTemplate) {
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
    EXPECT_EQ(engine::PlayerPrefs::GetInt("open_session"), 1);
}

TEST_F(ServiceTemplatesTest, TheGameSceneAdsComeAliveFromTheirTemplate) {
    engine::GameObject* original = engine::Resources::Load("Services/Ads");
    ASSERT_NE(original, nullptr);
    engine::GameObject* go = engine::Instantiate(original);
    Step(3);
    EXPECT_TRUE(go->GetComponent<AdsManager>()->IsInterAvailable());
    EXPECT_FALSE(AdsCapping::IsCanShowInter) << "the interval runs from the start of the scene";
    EXPECT_EQ(go->GetComponent<AdsCapping>()->Time, 30);
    EXPECT_EQ(go->GetComponent<AdsShow>()->Type, AdsShowType::Direct);
    EXPECT_TRUE(go->GetComponent<InterBackfill>()->HasAd());
}

}  // namespace
