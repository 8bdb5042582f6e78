/*
 * Keeps one process-wide flag, false at start; nothing here touches the real pointer.
 */
#include "engine/input/Cursor.h"

namespace engine {
namespace {
bool captured = false;
}  // namespace

bool Cursor::IsCaptured() { return captured; }

void Cursor::SetCaptured(bool value) { captured = value; }

void Cursor::ResetForTests() { captured = false; }

}  // namespace engine
