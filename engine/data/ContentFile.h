// ContentFile: reads and parses the JSON files under the content folder. A syntax error is reported with the
// file, the 1-based line and column of the last character the parser read (the end of the offending token),
// and the parser's explanation.
#pragma once

#include "engine/data/ContentProblem.h"
#include "engine/data/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentFile {
public:
    // False (with a FileMissing problem) when the file does not exist or cannot be read.
    static bool ReadText(const std::string& path, std::string& text, std::vector<ContentProblem>& problems);
    // False (with a SyntaxError problem) when `text` is not JSON. `file` is only used in the problem.
    static bool Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                      std::vector<ContentProblem>& problems);
    static bool ReadJson(const std::string& path, nlohmann::json& out, std::vector<ContentProblem>& problems);
    // The same into a JsonDocument (what scenes, prefabs and settings are read into).
    static bool ReadDocument(const std::string& path, JsonDocument& out,
                             std::vector<ContentProblem>& problems);
    // A SyntaxError problem for the parser's message `what`, stopped at the 1-based byte offset `byte`.
    static void AddSyntaxError(std::string_view text, const std::string& file, size_t byte,
                               const std::string& what, std::vector<ContentProblem>& problems);

    // `<content folder>/<folder>/<name><extension>`.
    static std::string PathOf(std::string_view folder, std::string_view name, std::string_view extension);
    // A resource or scene name is a relative path inside its folder: non-empty, no leading '/', no '\\', no
    // empty, "." or ".." segments. Names come from content and code, but they end up in file paths, so a name
    // that could leave the content folder is refused rather than trusted.
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine
