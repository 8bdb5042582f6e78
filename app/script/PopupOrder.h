#pragma once
#include <string>
#include <vector>

// The popups open now, in the order they opened. A popup is named after its object at the root of
// the scene (the template's name, "(Clone)" dropped); it counts as open from its Show until its
// Hide, Exit or the end of its Close (PopupBase::IsShow).
class PopupOrder {
public:
    // Looks at the scene once (after every frame).
    void Update();
    const std::vector<std::string>& Open() const { return _open; }
    void Clear() { _open.clear(); }

private:
    std::vector<std::string> _open;
};
