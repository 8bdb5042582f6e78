#include "app/ExitSignals.h"

#include <csignal>

#include "engine/core/Application.h"

namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int signal) {
    if (received == 0) received = signal;
    engine::Application::Quit();  // a lock-free atomic store: safe here
}

}  // namespace

void ExitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one takes the default way out
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

int ExitSignals::Received() { return received; }
