/*
 * Builds a query string from a map, encoding keys and values separately so that the joining "="
 * and "&" stay literal.
 */
#include "framework/HTTPData.h"

#include "engine/net/Url.h"

std::string HTTPData::GenerateURL(const std::map<std::string, std::string>& data) {
    std::string query = "?";
    bool first = true;
    for (const auto& [key, value] : data) {
        if (!first) query += '&';
        first = false;
        query += engine::Url::EncodeComponent(key);
        query += '=';
        query += engine::Url::EncodeComponent(value);
    }
    return query;
}
