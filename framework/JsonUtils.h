#pragma once
#include <optional>
#include <string>
#include <string_view>

// Records to and from JSON text. A record type T takes part by declaring, next to its type,
//   std::string ToJsonText(const T&);
//   bool FromJsonText(std::string_view, T&, std::string& error);
// so that the JSON library stays inside the one file that implements them.
class JsonUtils {
public:
    template <typename T>
    static std::string ExportDataString(const T& inputDataObj) {
        return ToJsonText(inputDataObj);
    }

    // A new T read from `json`, or empty (with the reason in `error`, if given) when the text is not
    // JSON or not of T's shape.
    template <typename T>
    static std::optional<T> ParserDataFromJsonString(std::string_view json, std::string* error = nullptr) {
        T data{};
        std::string reason;
        if (FromJsonText(json, data, reason)) return data;
        if (error) *error = std::move(reason);
        return std::nullopt;
    }

    // A T read from the text resource at `fromFileTxt`; empty when it is missing or unreadable.
    template <typename T>
    static std::optional<T> ParserDataFromTxtFile(const std::string& fromFileTxt, std::string* error = nullptr) {
        std::optional<std::string> text = ParserContentDataToText(fromFileTxt);
        if (!text) {
            if (error) *error = "no text resource \"" + fromFileTxt + "\"";
            return std::nullopt;
        }
        return ParserDataFromJsonString<T>(*text, error);
    }

    // The text of the text resource at `txtFile` (a resource path without extension), or empty.
    static std::optional<std::string> ParserContentDataToText(const std::string& txtFile);
};
