#include "engine/data/ContentFile.h"

#include "engine/core/Application.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace engine {

bool ContentFile::ReadText(const std::string& path, std::string& text,
                           std::vector<ContentProblem>& problems) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        problems.push_back({ContentProblemKind::FileMissing,
                            path,
                            0,
                            0,
                            {},
                            {},
                            "the file does not exist or cannot be read"});
        return false;
    }
    // One read of the known size: scene files run to megabytes, and a growing buffer costs more than parsing.
    std::streamoff size = in.tellg();
    in.seekg(0);
    text.resize(size > 0 ? static_cast<size_t>(size) : 0);
    if (size < 0 || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        problems.push_back({ContentProblemKind::FileMissing, path, 0, 0, {}, {}, "the file cannot be read"});
        return false;
    }
    return true;
}

bool ContentFile::Parse(std::string_view text, const std::string& file, nlohmann::json& out,
                        std::vector<ContentProblem>& problems) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        AddSyntaxError(text, file, e.byte, e.what(), problems);
        return false;
    }
}

void ContentFile::AddSyntaxError(std::string_view text, const std::string& file, size_t byte,
                                 const std::string& what, std::vector<ContentProblem>& problems) {
    // `byte` is the 1-based offset of the last character the parser read; turn it into line and column.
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
    // The parser's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: <why>"; keep
    // only the explanation after the position.
    std::string why = what;
    if (size_t colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
    problems.push_back(
        {ContentProblemKind::SyntaxError, file, line, column, {}, {}, "JSON syntax error: " + why});
}

bool ContentFile::ReadJson(const std::string& path, nlohmann::json& out,
                           std::vector<ContentProblem>& problems) {
    std::string text;
    return ReadText(path, text, problems) && Parse(text, path, out, problems);
}

std::string ContentFile::PathOf(std::string_view folder, std::string_view name, std::string_view extension) {
    return fmt::format("{}/{}/{}{}", Application::dataPath(), folder, name, extension);
}

bool ContentFile::IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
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

}  // namespace engine
