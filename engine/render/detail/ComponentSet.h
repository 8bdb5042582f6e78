#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind, kept by the components themselves (OnEnable/OnDisable and
// their destructor), so the renderer never scans the whole world or holds a dead pointer.
template <typename T>
class ComponentSet {
public:
    void Add(T* c) {
        if (std::find(_items.begin(), _items.end(), c) == _items.end()) _items.push_back(c);
    }
    void Remove(T* c) { std::erase(_items, c); }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};

}  // namespace engine
