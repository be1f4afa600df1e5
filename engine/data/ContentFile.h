// ContentFile: reads and parses the JSON files under the content folder, and the shared checked parse that every
// reader of outside JSON goes through. A syntax error is reported with the file, the 1-based line and column of
// the last character the parser read (the end of the offending token), and the parser's explanation.
//
// Outside JSON is refused, never thrown at the caller, when it is not one JSON value, when it nests deeper than
// JsonDocument::kMaxDepth (the values built from it are copied, dumped and walked recursively), when a number
// does not fit a double (1e999), or when it holds a NUL byte (the parser would stop there and ignore the rest).
#pragma once

#include "engine/data/ContentProblem.h"
#include "engine/data/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentFile {
public:
    // A parse failure: `byte` is the 1-based offset of the last byte read (0 when not tied to a place);
    // `message` is the explanation without the parser's prefix.
    struct JsonError {
        size_t byte = 0;
        std::string message;
        // "line 3, column 17: <message>" (or just the message) for `text`.
        std::string Describe(std::string_view text) const;
    };
    // The checked parse of outside JSON; never throws.
    static bool ParseJson(std::string_view text, nlohmann::json& out, JsonError& error);
    static bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error);
    // Only the checks (syntax, depth, number range, NUL bytes), building nothing.
    static bool CheckJson(std::string_view text, JsonError& error);

    // False (with a FileMissing problem saying why) when the file does not exist, is not a regular file, is
    // larger than kMaxFileTextBytes or cannot be read.
    static bool ReadText(const std::string& path, std::string& text, std::vector<ContentProblem>& problems);
    // False (with a SyntaxError problem) when `text` is not JSON. `file` is only used in the problem.
    static bool Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                      std::vector<ContentProblem>& problems);
    static bool ReadJson(const std::string& path, nlohmann::json& out, std::vector<ContentProblem>& problems);
    // The same into a JsonDocument (what scenes, prefabs and settings are read into).
    static bool ReadDocument(const std::string& path, JsonDocument& out,
                             std::vector<ContentProblem>& problems);
    // ReadDocument for files read again and again (scenes, prefabs): the parsed document is kept and shared
    // while the file's text stays byte for byte the same, so switching back to a scene does not parse it
    // again. The text is read and compared every time, so an edited file is never served stale. Null (with
    // problems) when the file is missing or not JSON. Up to kDocumentCacheBytes of text are kept, the least
    // recently used going first.
    static std::shared_ptr<const JsonDocument> LoadDocument(const std::string& path,
                                                            std::vector<ContentProblem>& problems);
    static constexpr size_t kDocumentCacheBytes = size_t{64} << 20;
    static void ClearDocumentCache();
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
