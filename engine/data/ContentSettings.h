// ContentSettings: content/settings.json, the game's project settings.
//
//   { "productName": "Brawltown", "identifier": "com.brawltown.game", "version": "1.0",
//     "scenes": ["Splash", "Menu", ...],                build list: the build index is the position
//     "sceneAliases": { "charSel": "CharSel" },         extra names of build-list scenes
//     "tags": ["Player", ...],                          "Untagged" is always a tag
//     "layers": { "Default": 0, "UI": 5, ... },         names of layers 0..31
//     "ignoredCollisions": [["UI", "Default"], ...],    layer pairs that do not collide (all others do)
//     "inputAxes": [ { "name": "Horizontal", "positive": "right", "negative": "left", "altPositive": "d",
//                      "altNegative": "a", "gravity": 3, "sensitivity": 3, "dead": 0.001 }, ... ],
//     "sdk": { ... },  "services": { ... } }            free-form sections read by their modules
//
// Every key is checked (an unknown top-level key is a problem, since it is nearly always a typo); a module
// that needs a new section adds its name to the known sections in ContentSettings.cpp. Key names of input
// axes are kept as text for the input module to interpret.
//
// Current() reads the settings of the current content folder (Application::dataPath()) on first use and again
// whenever that folder changes; without a readable file it holds the defaults (the built-in layers "Default",
// "TransparentFX", "Ignore Raycast", "Water", "UI") and logs the problems once.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/data/ContentProblem.h"
#include "engine/data/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentSettings {
public:
    struct InputAxis {
        std::string name;
        std::string positive, negative, altPositive, altNegative;  // key names; empty: none
        float gravity = 0;      // units per second back to 0 when no key is held
        float sensitivity = 1;  // units per second towards the target
        float dead = 0;         // |value| below this reads as 0
        void Reflect(Reflector& r);
    };

    ContentSettings();  // the defaults

    static const ContentSettings& Current();
    // Reads Application::dataPath()/settings.json now; its problems (if any) are appended to `problems`.
    static const ContentSettings& Reload(std::vector<ContentProblem>& problems);
    // Settings from the text of a settings file; every problem is appended (with `file` as the file name).
    static ContentSettings Parse(std::string_view text, const std::string& file,
                                 std::vector<ContentProblem>& problems);
    static std::string FilePath();

    const std::string& productName() const { return productName_; }
    const std::string& identifier() const { return identifier_; }
    const std::string& version() const { return version_; }

    const std::vector<std::string>& scenes() const { return scenes_; }
    const std::map<std::string, std::string, std::less<>>& sceneAliases() const { return aliases_; }
    bool InBuildList(std::string_view scene) const;

    const std::vector<std::string>& tags() const { return tags_; }
    bool IsTag(std::string_view tag) const;

    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    // "" for an unnamed or out-of-range layer.
    const std::string& LayerToName(int layer) const;
    // Whether objects on these layers collide (symmetric; false for layers outside 0..31).
    bool LayersCollide(int a, int b) const;

    const std::vector<InputAxis>& inputAxes() const { return axes_; }
    const InputAxis* FindAxis(std::string_view name) const;

    // A top-level section as written in the file ("sdk", "services", ...); null when absent.
    const nlohmann::json* Section(std::string_view name) const;

private:
    std::string productName_ = "Brawltown";
    std::string identifier_ = "com.brawltown.game";
    std::string version_ = "1.0";
    std::vector<std::string> scenes_;
    std::map<std::string, std::string, std::less<>> aliases_;
    std::vector<std::string> tags_;
    std::set<std::string, std::less<>> tagSet_;  // the same tags, for look-ups in logarithmic time
    std::array<std::string, 32> layers_;
    std::array<uint32_t, 32> collides_;  // bit b of collides_[a]: layers a and b collide
    std::vector<InputAxis> axes_;
    nlohmann::json raw_ = nlohmann::json::object();

    void Read(const JsonValue& doc, const std::string& file, std::vector<ContentProblem>& problems);
};

}  // namespace engine
