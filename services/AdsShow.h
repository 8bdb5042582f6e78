#pragma once
#include "framework/SingletonGame.h"
#include "services/AdsShowType.h"

// A policy for break interstitials: at every break (Direct), only at breaks without a video
// (Event), or alternating between the two (Interspersed).
class AdsShow : public SingletonGame<AdsShow> {
public:
    AdsShowType Type = AdsShowType::Direct;

    void Start() override;
    void ShowInterDirect();
    void ShowInterEvent(bool isWatchAds);
    void ShowInterInterspersed(AdsShowType type, bool isWatchAds);
    void ResetInterspersed();

    AdsShowType ExpectedInterspersed() const { return _typeInterspersed; }
    bool IsShowInterspersed() const { return _isShowInterspersed; }

private:
    AdsShowType _typeInterspersed = AdsShowType::Direct;
    bool _isShowInterspersed = false;
};
