/*
 * Turns files and outside text into checked JSON, reporting failures as ContentProblem entries or
 * a JsonError instead of exceptions. Text going into a nlohmann DOM passes CheckJson first, a pass
 * that builds nothing, and is then parsed a second time to build the value. Scenes and other
 * documents go through JsonDocument::Parse instead. LoadDocument adds a cache in front of that,
 * shared by the whole process and guarded by a mutex, which compares the full text on every call.
 */
#include "engine/data/ContentFile.h"

#include "engine/core/Application.h"
#include "engine/core/FileText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// The parser's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: <why>" or
// "[json.exception.out_of_range.406] number overflow parsing '1e999'"; keep only the explanation.
std::string Explanation(std::string_view what) {
    if (what.rfind("[json.exception.", 0) == 0)
        if (size_t end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    // Overflow messages lack this second prefix, so they lose only the bracketed part.
    if (what.rfind("parse error", 0) == 0)
        if (size_t colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    return std::string(what);
}

// Sees every SAX event and builds nothing: the syntax, number-range and depth check before a DOM is built.
class JsonChecker {
public:
    // Returning true tells the parser to carry on; false ends the parse at once.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(int64_t) { return true; }
    bool number_unsigned(uint64_t) { return true; }
    bool number_float(double, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool key(std::string&) { return true; }
    bool start_object(size_t) { return Open(); }
    bool start_array(size_t) { return Open(); }
    bool end_object() { return --depth_, true; }
    bool end_array() { return --depth_, true; }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // Kept as the parser gives it, a 1-based offset, which LineAndColumn expects.
        error_.byte = position;
        error_.message = Explanation(ex.what());
        return false;
    }
    ContentFile::JsonError& error() { return error_; }

private:
    // Exactly kMaxDepth open levels are accepted and one more is refused. Stopping from a callback
    // does not trigger parse_error, so the message has to be set here; byte 0 marks it as having
    // no position.
    bool Open() {
        if (++depth_ <= JsonDocument::kMaxDepth) return true;
        error_.byte = 0;
        error_.message = fmt::format("nesting deeper than {} levels", JsonDocument::kMaxDepth);
        return false;
    }
    int depth_ = 0;
    ContentFile::JsonError error_;
};

// The 1-based line and column of the 1-based byte offset `byte` (the last character the parser read).
std::pair<int, int> LineAndColumn(std::string_view text, size_t byte) {
    size_t stop = byte == 0 ? 0 : std::min(byte - 1, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

template <class J>
bool ParseChecked(std::string_view text, J& out, ContentFile::JsonError& error) {
    // Checking first means text that nests too deeply is refused before any nested value is built.
    if (!ContentFile::CheckJson(text, error)) return false;
    try {
        out = J::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {  // not expected after the check; never let it escape
        error = {0, Explanation(e.what())};
        return false;
    }
}

}  // namespace

std::string ContentFile::JsonError::Describe(std::string_view text) const {
    if (byte == 0) return message;
    auto [line, column] = LineAndColumn(text, byte);
    return fmt::format("line {}, column {}: {}", line, column, message);
}

bool ContentFile::CheckJson(std::string_view text, JsonError& error) {
    // The parser takes a NUL byte for the end of the input; bytes after it would be silently ignored.
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        // The pointer difference starts at 0 and JsonError::byte at 1, so a NUL at the very start
        // is reported as byte 1.
        error = {static_cast<size_t>(static_cast<const char*>(nul) - text.data()) + 1,
                 "a NUL byte (a JSON file holds text only)"};
        return false;
    }
    JsonChecker checker;
    if (nlohmann::json::sax_parse(text.begin(), text.end(), &checker)) return true;
    error = checker.error();
    // Fallback for a refusal that left no message, so that no caller prints an empty reason.
    if (error.message.empty()) error.message = "not a JSON value";
    return false;
}

bool ContentFile::ParseJson(std::string_view text, nlohmann::json& out, JsonError& error) {
    return ParseChecked(text, out, error);
}

bool ContentFile::ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error) {
    return ParseChecked(text, out, error);
}

bool ContentFile::ReadText(const std::string& path, std::string& text,
                           std::vector<ContentProblem>& problems) {
    std::string why;
    FileTextStatus status = ReadFileText(path, text, why);
    if (status == FileTextStatus::Ok) return true;
    std::string message = status == FileTextStatus::Missing ? "the file does not exist"
                                                            : fmt::format("the file cannot be read: {}", why);
    // Missing and unreadable files share one kind; only the message tells them apart.
    problems.push_back({ContentProblemKind::FileMissing, path, 0, 0, {}, {}, std::move(message)});
    return false;
}

bool ContentFile::Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                        std::vector<ContentProblem>& problems) {
    JsonError error;
    if (ParseJson(text, out, error)) return true;
    if (error.byte == 0)
        problems.push_back(
            {ContentProblemKind::SyntaxError, file, 0, 0, {}, {}, "JSON syntax error: " + error.message});
    else
        AddSyntaxError(text, file, error.byte, error.message, problems);
    return false;
}

void ContentFile::AddSyntaxError(std::string_view text, const std::string& file, size_t byte,
                                 const std::string& what, std::vector<ContentProblem>& problems) {
    auto [line, column] = LineAndColumn(text, byte);
    // Parse passes a message that is already shortened. Explanation leaves text without the
    // parser's prefixes unchanged, so both raw and shortened messages work.
    std::string why = Explanation(what);
    problems.push_back(
        {ContentProblemKind::SyntaxError, file, line, column, {}, {}, "JSON syntax error: " + why});
}

bool ContentFile::ReadJson(const std::string& path, nlohmann::json& out,
                           std::vector<ContentProblem>& problems) {
    std::string text;
    // The && skips parsing after a failed read, so a missing file is reported once and not also as
    // a syntax error.
    return ReadText(path, text, problems) && Parse(text, path, out, problems);
}

// Joins the parts as given and does not look at the name; that is the task of IsSafeName.
std::string ContentFile::PathOf(std::string_view folder, std::string_view name, std::string_view extension) {
    return fmt::format("{}/{}/{}{}", Application::dataPath(), folder, name, extension);
}

bool ContentFile::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= matters for a trailing slash: for "a/" the second round starts at 2, the size, finds
    // an empty segment and refuses the name. Dots are refused only as a whole segment, so "..a"
    // passes.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        std::string_view seg =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool ContentFile::ReadDocument(const std::string& path, JsonDocument& out,
                               std::vector<ContentProblem>& problems) {
    std::string text;
    return ReadText(path, text, problems) && out.Parse(text, path, problems);
}

namespace {

// The text is kept to compare with the file on the next load. The document is const and shared, so
// evicting an entry does not invalidate a pointer a caller still holds.
struct CachedDocument {
    std::string text;
    std::shared_ptr<const JsonDocument> doc;
    uint64_t lastUse = 0;
};
// The mutex guards the other three fields. `bytes` must equal the summed text sizes of the
// entries, so every insertion and removal adjusts it. `clock` is a counter, not a time: a higher
// lastUse means used more recently.
struct DocumentCache {
    std::mutex mutex;
    std::map<std::string, CachedDocument, std::less<>> entries;
    size_t bytes = 0;
    uint64_t clock = 0;
};
DocumentCache& Documents() {
    static DocumentCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const JsonDocument> ContentFile::LoadDocument(const std::string& path,
                                                              std::vector<ContentProblem>& problems) {
    std::string text;
    if (!ReadText(path, text, problems)) return nullptr;
    DocumentCache& cache = Documents();
    {
        // The lock covers only the lookup and is released before parsing, so a large file does not
        // hold up other threads. Two threads may then parse the same file at once.
        std::lock_guard lock(cache.mutex);
        auto it = cache.entries.find(path);
        if (it != cache.entries.end() && it->second.text == text) {
            it->second.lastUse = ++cache.clock;
            return it->second.doc;
        }
    }
    auto doc = std::make_shared<JsonDocument>();
    // On failure the old entry stays, and it is used again if the file returns to its earlier
    // text.
    if (!doc->Parse(text, path, problems)) return nullptr;
    std::lock_guard lock(cache.mutex);
    // Looked up again because the map may have changed while unlocked. An entry found now is
    // either outdated or was just added by another thread; it is replaced either way.
    auto it = cache.entries.find(path);
    if (it != cache.entries.end()) {
        cache.bytes -= it->second.text.size();
        cache.entries.erase(it);
    }
    // A text larger than the whole budget is returned without being cached, instead of emptying
    // the cache for nothing.
    if (text.size() <= kDocumentCacheBytes) {
        // With 60 MiB held and 10 MiB arriving against the 64 MiB limit, the least recently used
        // entries go until at most 54 MiB remain.
        while (cache.bytes + text.size() > kDocumentCacheBytes && !cache.entries.empty()) {
            auto oldest = std::min_element(
                cache.entries.begin(), cache.entries.end(),
                [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            cache.bytes -= oldest->second.text.size();
            cache.entries.erase(oldest);
        }
        // Added before the move below, after which text.size() could no longer be relied on.
        cache.bytes += text.size();
        cache.entries[path] = CachedDocument{std::move(text), doc, ++cache.clock};
    }
    return doc;
}

// Documents already handed out live on through their shared pointers. The clock is not reset,
// since only the order of its values counts.
void ContentFile::ClearDocumentCache() {
    DocumentCache& cache = Documents();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
    cache.bytes = 0;
}

}  // namespace engine
