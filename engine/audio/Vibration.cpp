/*
 * Counts vibration requests in one atomic total that any thread may raise.
 */
#include "engine/audio/Vibration.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> count{0};
}

void Vibration::Vibrate() { ++count; }
int Vibration::Count() { return count; }
void Vibration::ResetCount() { count = 0; }

}  // namespace engine
