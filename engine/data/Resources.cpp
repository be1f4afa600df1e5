/*
 * Finds loaded content by type and name and remembers the outcome for the engine session.
 * LoadAsset checks that a loader is registered and that the name is usable, then runs the loader
 * once per type and name and keeps either the object or the error text. The loader table is a
 * process-wide static, while the results live in an engine subsystem, so a new Engine starts with
 * an empty cache but the same loaders. Prefabs bypass both and go to SceneLoader, which has its
 * own cache.
 */
#include "engine/data/Resources.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/data/ContentFile.h"
#include "engine/data/DataLog.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TextAsset.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>

namespace engine {
namespace {

// The first existing file wins. If that file cannot be read the search stops with its problems, so
// a broken Strings.txt is not hidden by a good Strings.json. The name is not checked here;
// LoadAsset has done so.
std::unique_ptr<TextAsset> LoadText(const std::string& name, std::string& error) {
    // The exact file first, so "config.json" and "config" both work; then the usual text extensions.
    for (const char* ext : {"", ".txt", ".json", ".csv"}) {
        std::string path = ContentFile::PathOf("text", name, ext);
        std::error_code ec;
        // Takes an error_code so that a failed lookup skips this extension instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::string text;
        std::vector<ContentProblem> problems;
        if (!ContentFile::ReadText(path, text, problems)) {
            error = DescribeAll(problems);
            return nullptr;
        }
        return std::make_unique<TextAsset>(name, std::move(text));
    }
    error = fmt::format("no file {} (.txt, .json, .csv)", ContentFile::PathOf("text", name, ""));
    return nullptr;
}

// Built on first use with the text loader already in it, so RegisterLoader works whichever caller
// comes first.
std::map<const TypeInfo*, Resources::Loader>& Loaders() {
    static std::map<const TypeInfo*, Resources::Loader> loaders = [] {
        std::map<const TypeInfo*, Resources::Loader> m;
        m[&TextAsset::StaticType()] = [](const std::string& n, std::string& e) -> std::unique_ptr<Object> {
            return LoadText(n, e);
        };
        return m;
    }();
    return loaders;
}

// Loaded resources of one engine session; destroyed with the engine, which makes every handle to them null.
class AssetCache final : public Subsystem {
public:
    struct Entry {
        std::unique_ptr<Object> object;
        std::string error;  // why the load failed (object is null)
    };
    std::map<std::pair<const TypeInfo*, std::string>, Entry> entries;
};

}  // namespace

// A second registration for a type replaces the first, but results already cached stay as they
// are.
void Resources::RegisterLoader(const TypeInfo& type, Loader loader) { Loaders()[&type] = std::move(loader); }

bool Resources::HasLoader(const TypeInfo& type) { return Loaders().count(&type) > 0; }

GameObject* Resources::LoadPrefab(const std::string& name, std::vector<ContentProblem>* problems) {
    std::vector<ContentProblem> found;
    GameObject* root = SceneLoader::LoadPrefab(name, found);
    if (problems) {
        problems->insert(problems->end(), found.begin(), found.end());
    } else if (!root) {
        // The list can be empty although the load failed: a refused name or a prefab cycle adds no
        // problem, and the colon is then left out.
        Debug::LogWarning("{}: Resources.Load: prefab \"{}\" could not be loaded{}", kDataLog, name,
                          found.empty() ? "" : ":");
        for (const ContentProblem& p : found) Debug::LogWarning("  {}", p.Describe());
    }
    return root;
}

Object* Resources::LoadAsset(const TypeInfo& type, const std::string& name, std::string* error) {
    auto loader = Loaders().find(&type);
    std::string why;
    Object* result = nullptr;
    if (loader == Loaders().end()) {
        why = fmt::format("{} is not a kind of resource (no loader is registered)", type.name);
    } else if (!ContentFile::IsSafeName(name)) {
        why = fmt::format("\"{}\" is not a usable resource name", name);
    } else {
        auto& cache = Engine::Get().GetOrAddSubsystem<AssetCache>();
        // std::map keeps this iterator valid if the loader loads further resources.
        auto [it, inserted] = cache.entries.try_emplace({&type, name});
        if (inserted) {
            it->second.object = loader->second(name, it->second.error);
            // A failure needs a text, since the same entry answers later requests for this name.
            if (!it->second.object && it->second.error.empty())
                it->second.error = "the loader returned nothing";
        }
        result = it->second.object.get();
        why = it->second.error;
    }
    if (!result) {
        if (error)
            *error = why;
        else
            Debug::LogWarning("{}: Resources.Load<{}>(\"{}\"): {}", kDataLog, type.name, name, why);
    }
    return result;
}

std::string Resources::NameOf(const Object& o) {
    if (auto* go = dynamic_cast<const GameObject*>(&o)) return SceneLoader::PrefabNameOf(*go);
    if (!Engine::Exists()) return {};
    if (auto* cache = Engine::Get().GetSubsystem<AssetCache>())
        for (auto& [key, e] : cache->entries)
            if (e.object.get() == &o) return key.second;
    return {};
}

}  // namespace engine
