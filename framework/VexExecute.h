#pragma once
#include <string>
#include <vector>

#include "framework/SingletonGame.h"

// Holds the rival names the bots wear. The first one to wake keeps its object across scene loads
// and reads the "names" text resource; copies brought in by later scenes stay inert.
class VexExecute : public SingletonGame<VexExecute> {
public:
    static inline bool IsInit = false;
    std::vector<std::string> NameList;  // in file order; blank lines are not names

    void Awake() override;
    void OnDestroy() override;

    // At most numberRival entries of NameList, none twice, in random order.
    std::vector<std::string> GetRivalNames(int numberRival) const;

    // The text with every "\r" removed, split at each "\n"; an empty line gives an empty entry,
    // so a text ending in a line break ends in an empty entry.
    static std::vector<std::string> TextAssetToList(const std::string& text);

private:
    bool _isKeeper = false;
};
