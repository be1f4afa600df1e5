/*
 * Turns collected content problems into text, joined by newlines, each as file, position, object,
 * field and message, leaving out empty parts.
 */
#include "engine/data/ContentProblem.h"

#include <fmt/format.h>

namespace engine {

std::string ContentProblem::Describe() const {
    std::string out = file;
    if (line > 0) out += fmt::format(":{}:{}", line, column);
    out += ": ";
    if (!object.empty()) out += fmt::format("object \"{}\"", object);
    if (!field.empty()) out += fmt::format("{}field \"{}\"", object.empty() ? "" : ", ", field);
    if (!object.empty() || !field.empty()) out += ": ";
    out += message;
    return out;
}

std::string DescribeAll(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const ContentProblem& p : problems) {
        if (!out.empty()) out += '\n';
        out += p.Describe();
    }
    return out;
}

}  // namespace engine
