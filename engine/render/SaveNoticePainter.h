#pragma once
#include <string>

struct ImDrawList;
struct ImFont;

namespace engine {

// The small notice at the top of the window while progress is not reaching the disk. It stays for
// as long as the problem lasts and takes no input.
class SaveNoticePainter {
public:
    // "progress is not being saved: <reason>"
    static std::string Text(const std::string& problem);
    static void Draw(ImDrawList& list, ImFont* font, const std::string& problem, int width, int height);
};

}  // namespace engine
