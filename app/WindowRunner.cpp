/*
 * Leaves headless mode before handing the options to the window loop.
 */
#include "app/WindowRunner.h"

#include "engine/core/Application.h"
#include "engine/window/WindowLoop.h"

int RunWindowed(const WindowOptions& options) {
    engine::Application::SetHeadless(false);
    return engine::WindowLoop::Run(options);
}
