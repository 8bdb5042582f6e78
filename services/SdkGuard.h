#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"

// Calls into outside SDKs never stop the game: a failure is written to the log and play goes on.
class SdkGuard {
public:
    template <typename Call>
    static bool Run(const char* what, Call call) {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            engine::Log::Error(what, ": ", e.what());
        } catch (...) {
            engine::Log::Error(what, ": unknown failure");
        }
        return false;
    }
};
