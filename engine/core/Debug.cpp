/*
 * Counts warnings and errors, then hands each line to the current sink. Counting comes first and
 * outside the sink, so the totals hold whichever sink is installed.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {

bool g_verbose = true;
int g_warnings = 0;
int g_errors = 0;

void DefaultSink(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info && !g_verbose) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

Debug::Sink& CurrentSink() {
    static Debug::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) ++g_warnings;
    if (level == LogLevel::Error) ++g_errors;
    CurrentSink()(level, text);
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink old = CurrentSink();
    // An empty function restores the default sink, so CurrentSink always has something to call.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return old;
}

void Debug::SetVerbose(bool v) { g_verbose = v; }
int Debug::warningCount() { return g_warnings; }
int Debug::errorCount() { return g_errors; }

}  // namespace engine
