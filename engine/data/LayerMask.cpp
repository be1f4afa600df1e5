/*
 * Looks layer names and numbers up in the current content settings and combines named layers into
 * one bit mask.
 */
#include "engine/data/LayerMask.h"

#include "engine/core/Debug.h"
#include "engine/data/ContentSettings.h"
#include "engine/data/DataLog.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) { return ContentSettings::Current().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return ContentSettings::Current().LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        // Negative results are filtered out before the shift; layers 0 and 3 together give 1 | 8 =
        // 9.
        if (l < 0)
            Debug::LogWarning("{}: LayerMask.GetMask: \"{}\" is not a layer", kDataLog, n);
        else
            mask |= static_cast<int>(1u << l);  // layer 31 is the sign bit
    }
    return mask;
}

}  // namespace engine
