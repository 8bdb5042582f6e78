/*
 * Moves whole files in and out of strings in binary mode, so the bytes are not translated.
 */
#include "app/sweep/TextFile.h"

#include <fstream>
#include <sstream>

namespace TextFile {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Write(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write failure also shows in the check below.
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace TextFile
