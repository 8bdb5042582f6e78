#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/TabButton.h"

// A row of tabs over a set of content panels: one panel open at a time, the first on start.
class TabManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ContentList;
    std::vector<engine::Ref<TabButton>> TabButtonList;  // in tab order

    // Closes every panel and unhighlights every tab.
    void HideContent();
    // Selects the tab at `index` of TabButtonList; an index outside the list is refused.
    void ActiveTab(int index);

    void Start() override;
};
