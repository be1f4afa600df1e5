/*
 * Applies the content settings at start-up and checks the whole content folder for the
 * command-line tool. LoadContent and CheckContent both begin with ContentSettings::Reload and
 * gather ContentProblem entries rather than stopping at the first one. CheckContent then goes
 * through prefabs, scenes, texts and finally the checks that modules added to a shared registry,
 * so those must be registered before it runs. RunContentCheck turns the result into output and an
 * exit code.
 */
#include "engine/data/Content.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentFile.h"
#include "engine/data/ContentSettings.h"
#include "engine/data/JsonReader.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Built on first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, ContentCheck>& Checks() {
    static std::map<std::string, ContentCheck> checks;
    return checks;
}

}  // namespace

void RegisterContentCheck(const std::string& name, ContentCheck check) { Checks()[name] = std::move(check); }

std::vector<std::string> ContentFilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    // The error_code overloads keep file system errors from throwing: a missing folder gives an
    // empty list, and an error while stepping through it ends the walk with the names found so
    // far.
    std::error_code ec;
    fs::path root = fs::path(Application::dataPath()) / folder;
    if (!fs::is_directory(root, ec)) return names;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || (!extension.empty() && it->path().extension() != extension)) continue;
        fs::path rel = fs::relative(it->path(), root, ec);
        if (!extension.empty()) rel.replace_extension();
        // generic_string uses '/' on every platform, the one separator IsSafeName accepts.
        names.push_back(rel.generic_string());
    }
    // Directory iteration has no defined order; sorting makes the reports repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Wraps the function so that its returned list is appended, leaving earlier entries in `problems`
// in place.
void AddContentCheck(const std::string& name, std::vector<ContentProblem> (*check)()) {
    RegisterContentCheck(name, [check](std::vector<ContentProblem>& problems) {
        std::vector<ContentProblem> found = check();
        problems.insert(problems.end(), found.begin(), found.end());
    });
}

bool LoadContent(std::string& error) {
    std::vector<ContentProblem> problems;
    const ContentSettings& s = ContentSettings::Reload(problems);
    Application::productName = s.productName();
    Application::identifier = s.identifier();
    Application::version = s.version();
    // Settings are applied even when Reload reported problems; the caller decides from the return
    // value whether to go on.
    SceneManager::SetBuildList(s.scenes());
    for (auto& [alias, scene] : s.sceneAliases()) SceneManager::SetAlias(alias, scene);
    SceneLoader::InstallSceneProvider();
    error = DescribeAll(problems);
    return problems.empty();
}

std::vector<ContentProblem> CheckContent() {
    // Names that only warn in a running game (a button's unknown action) are problems here.
    const JsonReader::StrictNames strict;
    std::vector<ContentProblem> all;
    std::set<std::string> seen;
    // Problems count as the same when their Describe() text is identical; the first one keeps its
    // place in the order.
    auto add = [&](const std::vector<ContentProblem>& ps) {
        // A broken prefab is reported by every scene that uses it; keep each problem once.
        for (const ContentProblem& p : ps)
            if (seen.insert(p.Describe()).second) all.push_back(p);
    };
    std::vector<ContentProblem> problems;
    const ContentSettings& s = ContentSettings::Reload(problems);
    add(problems);

    for (const std::string& name : ContentFilesIn("prefabs")) {
        problems.clear();
        SceneLoader::LoadPrefab(name, problems);
        add(problems);
    }
    // Build-list scenes come first and stay in the list even without a file, so CheckScene is
    // asked about them too. The loop below adds only scene files the list does not name.
    std::vector<std::string> scenes = s.scenes();
    for (const std::string& name : ContentFilesIn("scenes"))
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
    for (const std::string& name : scenes) {
        problems.clear();
        SceneLoader::CheckScene(name, problems);
        add(problems);
    }
    // Texts are free-form: they only have to be readable.
    for (const std::string& name : ContentFilesIn("text", "")) {
        problems.clear();
        std::string text;
        // The name still has its extension, because ContentFilesIn strips it only when asked for a
        // particular one; hence the empty extension here.
        ContentFile::ReadText(ContentFile::PathOf("text", name, ""), text, problems);
        add(problems);
    }
    // The registry is a std::map, so checks run in order of name, not of registration.
    for (auto& [name, check] : Checks()) {
        problems.clear();
        check(problems);
        add(problems);
    }
    return all;
}

int RunContentCheck() {
    std::vector<ContentProblem> problems = CheckContent();
    for (const ContentProblem& p : problems) std::fprintf(stderr, "%s\n", p.Describe().c_str());
    if (problems.empty()) {
        std::printf("content check: no problems in %s\n", Application::dataPath().c_str());
        return 0;
    }
    std::printf("content check: %zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                Application::dataPath().c_str());
    return 1;
}

nlohmann::json DumpComponents(const GameObject& go) {
    nlohmann::json out = nlohmann::json::array();
    // Starts at 1 because slot 0 holds the Transform. An object with nothing else gives an empty
    // array, not null.
    for (size_t i = 1; i < go.components().size(); ++i)
        out.push_back(JsonWriter::WriteComponent(*go.components()[i]));
    return out;
}

}  // namespace engine
