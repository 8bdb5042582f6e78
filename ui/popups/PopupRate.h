#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/PopupBase.h"
#include "framework/SingletonGame.h"
#include "game/GameEnum.h"

// The rating prompt put in front of the results until the player has answered it once.
class PopupRate : public SingletonGame<PopupRate> {
public:
    static constexpr int MaxStars = 5;
    static constexpr float CloseDelay = 0.3f;

    engine::Ref<::PopupBase> PopupBase;

    // Does nothing once the player has rated.
    void Show(GameEnum::EndGameType type);
    // 1 to 5; five stars also open the store's review. Anything else is refused.
    void OnClickStar(int star);
    void OnClickExit();
    // Marks the prompt answered and opens the results with the type it was shown for.
    void Hide();
    // The store's review flow on its own; the prompt does not wait for it.
    void StartRequestReview();

    bool IsShow() const { return PopupBase && PopupBase->IsShow(); }

    void Awake() override;

private:
    engine::Routine HideRoutine();

    GameEnum::EndGameType _type = GameEnum::EndGameType::Win;
    bool _isAnswered = false;
};
