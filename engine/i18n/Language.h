#pragma once

namespace engine {

// The languages the texts can be shown in. Source: the game's own texts as written in its
// content and code (Chinese, with a few English words); English: the English catalogue.
enum class Language { Source,
                      English };

}  // namespace engine
