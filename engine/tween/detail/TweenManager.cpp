#include "engine/tween/detail/TweenManager.h"

#include <algorithm>

#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<TweenCore>> tweens;
int passes = 0;  // > 0 while a pass (or a kill sweep) walks the list

void Compact() {
    if (passes == 0) std::erase_if(tweens, [](const auto& t) { return !t->IsActive(); });
}

void EnsureSystem() {
    static const int system [[maybe_unused]] = PlayerLoop::AddSystem(
        LoopPhase::Update, [] { TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

// Ends every active tween that matches.
template <typename Match>
int KillWhere(Match match, bool complete) {
    ++passes;
    int count = 0;
    // Only the tweens there were: a completion may start new ones, which live on.
    size_t existing = tweens.size();
    for (size_t i = 0; i < existing; ++i) {
        std::shared_ptr<TweenCore> t = tweens[i];
        if (t->IsActive() && match(*t)) {
            t->Kill(complete);
            ++count;
        }
    }
    --passes;
    Compact();
    return count;
}

}  // namespace

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    EnsureSystem();
    tweens.push_back(tween);
    return Tween(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    ++passes;
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The list keeps it alive through the pass: nothing leaves it before Compact().
        TweenCore* t = tweens[i].get();
        if (t->IsActive()) t->Advance(t->Unscaled ? unscaledDelta : scaledDelta);
    }
    --passes;
    Compact();
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.IsOn(target); }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return KillWhere([id](const TweenCore& t) { return t.Id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) {
    return target && std::any_of(tweens.begin(), tweens.end(),
                                 [target](const auto& t) { return t->IsActive() && t->IsOn(target); });
}

int TweenManager::ActiveCount() {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

}  // namespace engine
