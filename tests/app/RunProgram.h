#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

struct ProgramResult {
    int ExitCode;
    std::string Out;
};

// Runs the built program with `args` (after `prefix`, such as "env LANG=C "); stdout captured,
// stderr discarded, or captured with it when `keepStderr`.
inline ProgramResult RunProgram(const std::string& args, const std::string& prefix = "", bool keepStderr = false) {
    std::string command =
        prefix + std::string(HIDESEEK_BINARY_DIR) + "/hideseek " + args + (keepStderr ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A fresh data folder per test.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hideseek-program-XXXXXX";
        _dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::string DataDir() const { return "--data-dir " + _dir; }
    std::string _dir;
};
