/*
 * Fetches the raw text that the header's JSON templates parse.
 */
#include "framework/JsonUtils.h"

#include "engine/scene/Resources.h"

std::optional<std::string> JsonUtils::ParserContentDataToText(const std::string& txtFile) {
    return engine::Resources::LoadText(txtFile);
}
