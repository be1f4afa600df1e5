/*
 * Reads one whole regular file into a string and reports failure as a status plus a text.
 * ReadFileText opens the path, checks what was opened, then reads to the end of the file within
 * the byte limit. Fd closes the descriptor on whichever return is taken, and text is empty after a
 * failure.
 */
#include "engine/core/FileText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

FileTextStatus OpenError(int err, std::string& why) {
    why = std::strerror(err);
    return err == ENOENT || err == ENOTDIR ? FileTextStatus::Missing : FileTextStatus::Unreadable;
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FileTextStatus ReadFileText(const std::string& path, std::string& text, std::string& why, size_t limit) {
    text.clear();
    if (path.empty()) {
        why = "no file name";
        return FileTextStatus::Missing;
    }
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) {
        // A folder opens fine read-only on Linux; other kinds that fail to open still deserve their own word.
        struct stat st{};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            why = "not a regular file";
            return FileTextStatus::NotRegular;
        }
        return OpenError(errno, why);
    }
    struct stat st{};
    // Asking the descriptor rather than the path describes the file really opened, even if the
    // path has been replaced since.
    if (::fstat(f.fd, &st) != 0) return OpenError(errno, why);
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "not a regular file";
        return FileTextStatus::NotRegular;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
        why = fmt::format("larger than {} bytes", limit);
        return FileTextStatus::TooLarge;
    }
    // The size is a hint only: the file may change while it is read, so read to the end but never past the
    // limit.
    text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            // The buffer can reach limit + 1 bytes, so a full one of that size proves the file is
            // too large.
            if (text.size() > limit) {
                text.clear();
                why = fmt::format("larger than {} bytes", limit);
                return FileTextStatus::TooLarge;
            }
            text.resize(std::min(limit + 1, text.size() * 2 + 4096));
        }
        ssize_t n = ::read(f.fd, text.data() + used, text.size() - used);
        if (n < 0) {
            // A signal interrupted the read before any data arrived; try again.
            if (errno == EINTR) continue;
            // Keep the code before other calls can change errno.
            int err = errno;
            text.clear();
            why = std::strerror(err);
            return FileTextStatus::Unreadable;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > limit) {
        text.clear();
        why = fmt::format("larger than {} bytes", limit);
        return FileTextStatus::TooLarge;
    }
    text.resize(used);
    return FileTextStatus::Ok;
}

}  // namespace engine
