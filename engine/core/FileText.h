// FileText: reads a whole file of outside data (content, preferences, scripted input) into memory.
//
// Only regular files are read: a folder, a device or a pipe is refused before anything is read (a pipe is
// opened without blocking, so a FIFO cannot hang the open). No more than `limit` bytes are ever read, so a
// file that is endless or keeps growing costs an error message, not the machine's memory. Each way of failing
// has its own status, so callers can tell "not there" (often fine) from "there but unreadable" (never treat
// that as empty: the file may hold data that must not be overwritten).
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class FileTextStatus {
    Ok,
    Missing,     // no such file (or a path component is not a folder)
    NotRegular,  // a folder, device, pipe or socket
    TooLarge,    // more than the limit
    Unreadable,  // exists but cannot be opened or read (permissions, I/O error)
};

// Content files run to a few megabytes; nothing the game reads comes near this.
inline constexpr size_t kMaxFileTextBytes = size_t{64} << 20;

// Reads `path` into `text`. On failure `why` says what is wrong in words ("is a folder", "Permission denied").
FileTextStatus ReadFileText(const std::string& path, std::string& text, std::string& why,
                            size_t limit = kMaxFileTextBytes);

}  // namespace engine
