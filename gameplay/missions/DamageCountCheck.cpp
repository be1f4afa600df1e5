/*
 * Scans the scene and prefab files for damage counters written as 0 or less and returns one
 * problem for each. CheckDamageCounts opens the files and hands their objects to Walk, which
 * recurses through children while building the path shown in the report. All findings go into one
 * list, and the documents are only read.
 */
#include "gameplay/missions/DamageCountCheck.h"

#include "engine/data/Content.h"
#include "engine/data/ContentFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game {

namespace {

// Walks one object (and its children) of a content file; `path` is the object's path in the file.
void Walk(const nlohmann::json& obj, const std::string& path, const std::string& file,
          std::vector<engine::ContentProblem>& problems) {
    // Anything that is not an object ends this branch quietly.
    if (!obj.is_object()) return;
    auto checkComponents = [&](const nlohmann::json& list, const std::string& where) {
        if (!list.is_array()) return;
        for (const auto& c : list) {
            if (!c.is_object() || c.value("type", "") != "VehicleDamageCount") continue;
            auto it = c.find("DamageCount");
            // Only a number that is written out is judged: 0 and -2 are reported, 0.5 passes, and
            // a missing or non-numeric field is passed over.
            if (it == c.end() || !it->is_number() || it->get<double>() > 0) continue;
            problems.push_back({engine::ContentProblemKind::BadValue, file, 0, 0, where,
                                "VehicleDamageCount.DamageCount",
                                fmt::format("{} would count as a wreck when the level starts; give it more than 0",
                                            it->dump())});
        }
    };
    // Components can be written in three places: on the object itself, in its overrides and on its
    // children. An override keyed "Body" on "/Car" is reported as "/Car/Body".
    checkComponents(obj.value("components", nlohmann::json::array()), path);
    if (auto o = obj.find("overrides"); o != obj.end() && o->is_object())
        for (const auto& [sub, entry] : o->items())
            if (entry.is_object()) checkComponents(entry.value("components", nlohmann::json::array()), path + "/" + sub);
    if (auto ch = obj.find("children"); ch != obj.end() && ch->is_array())
        for (const auto& child : *ch) Walk(child, path + "/" + child.value("name", child.value("prefab", "?")), file, problems);
}

}  // namespace

std::vector<engine::ContentProblem> CheckDamageCounts() {
    std::vector<engine::ContentProblem> problems;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const std::string& name : engine::ContentFilesIn(folder)) {
            const std::string file = engine::ContentFile::PathOf(folder, name, ".json");
            nlohmann::json doc;
            std::vector<engine::ContentProblem> unreadable;  // the scene and prefab checks report those
            // One unreadable file is skipped without ending the scan of the rest.
            if (!engine::ContentFile::ReadJson(file, doc, unreadable)) continue;
            const std::string shown = std::string(folder) + "/" + name + ".json";
            // A file with an "objects" list holds several roots, each walked separately; otherwise
            // the document is itself the root object, named after the file if it has no name.
            if (auto objs = doc.find("objects"); objs != doc.end() && objs->is_array()) {
                for (const auto& o : *objs) Walk(o, "/" + o.value("name", o.value("prefab", "?")), shown, problems);
            } else {
                Walk(doc, "/" + doc.value("name", name), shown, problems);
            }
        }
    }
    return problems;
}

}  // namespace game
