#pragma once
#include <string>

namespace engine::sdk {

// Why a load or a show of the mediation SDK failed.
struct AdErrorInfo {
    int Code = 0;
    std::string Message;
};

}  // namespace engine::sdk
