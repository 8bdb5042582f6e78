/*
 * Builds the version strings from macros in the generated header; the combined line omits the
 * parentheses when the commit is empty.
 */
#include "BuildVersion.h"  // generated in the build folder
#include "engine/core/Application.h"

namespace engine {

std::string Application::Version() { return HIDESEEK_VERSION; }
std::string Application::BuildCommit() { return HIDESEEK_COMMIT; }

std::string Application::VersionLine() {
    std::string line = HIDESEEK_VERSION;
    if (*HIDESEEK_COMMIT) line.append(" (").append(HIDESEEK_COMMIT).append(")");
    return line;
}

}  // namespace engine
