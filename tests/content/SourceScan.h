#pragma once
#include <string>
#include <vector>

// A small C++ lexer for the content check: string literals and call arguments of the game's
// sources, with comments left out.
namespace content {

struct Literal {
    std::string Value;
    size_t Offset;  // of the opening quote (of the R of a raw string)
};

// Literals of code, not of comments; raw strings and escapes are handled.
std::vector<Literal> StringLiterals(const std::string& text);
// The text with every comment blanked out (line breaks kept, so offsets and lines stay).
std::string WithoutComments(const std::string& text);
int LineOf(const std::string& text, size_t offset);

// One call `Name(arg, arg)` found in code: its arguments, split at top-level commas, trimmed.
struct Call {
    std::vector<std::string> Arguments;
    size_t Offset;
};
std::vector<Call> Calls(const std::string& text, const std::string& name);

// Literals inside an expression, and whether each is the left side of a `+` (a prefix).
struct ExpressionLiteral {
    std::string Value;
    bool IsPrefix;
};
std::vector<ExpressionLiteral> LiteralsOf(const std::string& expression);
bool IsIdentifier(const std::string& expression);

}  // namespace content
