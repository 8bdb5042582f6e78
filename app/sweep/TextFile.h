#pragma once
#include <filesystem>
#include <string>

// Whole small text files, as the sweep reads its workers' output and writes its report.
namespace TextFile {

// The file's bytes; "" when it cannot be read.
std::string Read(const std::filesystem::path& path);
// False (and `error` naming the file) when it cannot be written.
bool Write(const std::filesystem::path& path, const std::string& text, std::string& error);

}  // namespace TextFile
