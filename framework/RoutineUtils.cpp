#include "framework/RoutineUtils.h"

#include <utility>

engine::Routine RoutineUtils::Run(float time, std::function<void()> callback) {
    co_await engine::WaitForSeconds{time};
    // Moved out first so that what the call-back holds is released once it has run.
    if (auto call = std::exchange(callback, nullptr)) call();
}

engine::Routine RoutineUtils::Run(float time, int index, std::function<void(int)> callback) {
    co_await engine::WaitForSeconds{time};
    if (auto call = std::exchange(callback, nullptr)) call(index);
}
