/*
 * Answers a sign-in request after SignInDelay and remembers the result for IsAuthenticated.
 */
#include "engine/sdk/GameServicesSdk.h"

#include "engine/sdk/SdkScheduler.h"
#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {
namespace {
bool authenticated = false;
int generation = 0;
}  // namespace

void GameServicesSdk::Authenticate(std::function<void(bool signedIn)> done) {
    int asked = generation;
    // The outcome is read when the answer is due, not when it was asked for.
    SdkScheduler::After(SdkSettings::Current().SignInDelay, [asked, done = std::move(done)] {
        // Reset raises the generation, so an older request neither signs in nor calls back.
        if (asked != generation) return;
        authenticated = SdkSettings::Current().GameServicesSignIn;
        if (done) done(authenticated);
    });
}

bool GameServicesSdk::IsAuthenticated() { return authenticated; }

void GameServicesSdk::Reset() {
    authenticated = false;
    ++generation;
}

}  // namespace engine::sdk
