#pragma once

// What the program's exit code tells a script (also listed by --help).
namespace ExitCodes {
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int BadOptions = 2;
constexpr int FolderInUse = 3;  // another instance holds the data folder
constexpr int NotSaved = 4;     // the last changes could not be written to the data folder
}  // namespace ExitCodes
