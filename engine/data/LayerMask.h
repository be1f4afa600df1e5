// LayerMask: a set of layers as bits (bit n = layer n), with the layer names of content/settings.json.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1); }

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers. An unknown name adds nothing and logs a warning (it is a typo in code or
    // content, and a silently empty mask would make the query miss everything).
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... S>
    static int GetMask(S&&... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace engine
