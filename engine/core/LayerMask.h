#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// Layers 0..31 with names; a mask has bit `layer` set for each layer it includes.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 if unknown
    static constexpr int Everything = ~0;
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }
};

}  // namespace engine
