#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/Time.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The store belongs to the running game: each Engine has its own, loaded by Load() and gone with the engine.
struct PrefsState {
    PlayerPrefs::Store values;
    bool dirty = false;
    double lastSave = -1e9;
    // The file on disk could not be read or kept aside: writing would replace it with what is in memory.
    bool refuseSaves = false;
    std::string error;  // the last failure; logged when it first appears
};

PrefsState& S() { return Engine::Get().State<PrefsState>(); }

// Keeps `why` as the last error and logs it (with `then`, what happens next) when it first appears.
void Fail(std::string why, std::string_view then = {}) {
    auto& s = S();
    if (why != s.error) Debug::LogError("PlayerPrefs: {}{}", why, then);
    s.error = std::move(why);
}

void Set(std::string_view key, PlayerPrefs::Value v) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        s.values.emplace(std::string(key), std::move(v));
    }
    s.dirty = true;
}

std::string Errno() { return std::strerror(errno); }

// Writes `text` to a temporary file next to `path`, flushes it to the disk and renames it over `path`, so the
// file is always the old or the new version, whatever point the process is killed at. False with `why`.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& why) {
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        why = fmt::format("the data folder {} is not a folder or cannot be made", folder.string());
        return false;
    }
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = fmt::format("{}: {}", tmp, Errno());
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = fmt::format("{}: {}", tmp, Errno());
            ok = false;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (ok && ::fsync(fd) != 0) why = fmt::format("{}: {}", tmp, Errno()), ok = false;
    if (::close(fd) != 0 && ok) why = fmt::format("{}: {}", tmp, Errno()), ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) why = fmt::format("{}: {}", path, Errno()), ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Moves `path` to the first free name of path.corrupt, path.corrupt.2, ... without ever replacing a file.
bool KeepAside(const std::string& path, std::string& aside, std::string& why) {
    for (int n = 1; n <= 100; ++n) {
        aside = path + ".corrupt" + (n == 1 ? std::string() : fmt::format(".{}", n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) {
            why = Errno();
            return false;
        }
        // A file system without the no-replace rename: look before renaming.
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return true;
        why = Errno();
        return false;
    }
    why = "too many earlier corrupt files are kept already";
    return false;
}

// SAX reader of the prefs file: a flat object of ints, floats and strings. A value the store cannot hold is
// skipped with its key listed in `dropped`; anything but an object at the top is a corrupt file.
class PrefsReader {
public:
    PlayerPrefs::Store values;
    std::vector<std::string> dropped;
    std::string error;

    bool null() { return Drop("null"); }
    bool boolean(bool) { return Drop("a boolean"); }
    bool number_integer(int64_t v) {
        if (depth_ != 1) return depth_ > 1 || NotAnObject();
        if (v < INT_MIN || v > INT_MAX) return Drop("an integer outside the int range");
        return Keep(static_cast<int>(v));
    }
    bool number_unsigned(uint64_t v) {
        if (depth_ != 1) return depth_ > 1 || NotAnObject();
        if (v > static_cast<uint64_t>(INT_MAX)) return Drop("an integer outside the int range");
        return Keep(static_cast<int>(v));
    }
    bool number_float(double v, const std::string&) {
        if (depth_ != 1) return depth_ > 1 || NotAnObject();
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            return Drop("a number outside the float range");
        return Keep(static_cast<float>(v));
    }
    bool string(std::string& v) {
        if (depth_ != 1) return depth_ > 1 || NotAnObject();
        return Keep(std::move(v));
    }
    bool binary(nlohmann::json::binary_t&) { return Drop("binary data"); }
    bool key(std::string& k) {
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    bool start_object(size_t) { return Open("an object"); }
    bool start_array(size_t) { return Open("an array"); }
    bool end_object() { return --depth_, true; }
    bool end_array() { return --depth_, true; }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        error = fmt::format("byte {}: {}", position, ex.what());
        return false;
    }

private:
    bool Open(const char* what) {
        if (depth_ == 0 && std::string_view(what) != "an object") return NotAnObject();
        if (depth_ == 1) Drop(what);
        ++depth_;
        return true;
    }
    bool Keep(PlayerPrefs::Value v) {
        values.insert_or_assign(key_, std::move(v));
        return true;
    }
    bool NotAnObject() {
        error = "the top level is not an object";
        return false;
    }
    bool Drop(const char* what) {
        if (depth_ == 0) return NotAnObject();
        if (depth_ == 1) {
            values.erase(key_);  // a later bad duplicate still replaces the earlier value, as it would load
            dropped.push_back(fmt::format("\"{}\" ({})", key_, what));
        }
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

class PrefsSubsystem final : public Subsystem {
public:
    int order() const override { return 1000; }
    void EndFrame() override {
        auto& s = S();
        double now = Time::realtimeSinceStartup();
        if (s.dirty && now - s.lastSave >= 1.0) {
            PlayerPrefs::Save();
            s.lastSave = now;
        }
    }
    void OnSceneLoaded() override { PlayerPrefs::Save(); }
    void OnShutdown() override { PlayerPrefs::Save(); }
};

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int d) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return d;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return d;
}
float PlayerPrefs::GetFloat(std::string_view key, float d) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return d;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return d;
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& d) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return d;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return d;
}
void PlayerPrefs::SetInt(std::string_view key, int v) { Set(key, v); }
void PlayerPrefs::SetFloat(std::string_view key, float v) {
    // JSON has no NaN or infinity: such a value would be written as null and make the whole file unreadable.
    if (!std::isfinite(v)) {
        Debug::LogWarning("PlayerPrefs.SetFloat(\"{}\", {}): not a finite number; the key keeps its value", key, v);
        return;
    }
    Set(key, v);
}
void PlayerPrefs::SetString(std::string_view key, const std::string& v) { Set(key, v); }
bool PlayerPrefs::HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }
void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    S().dirty = true;
}
void PlayerPrefs::DeleteAll() {
    if (!S().values.empty()) S().dirty = true;
    S().values.clear();
}
const PlayerPrefs::Store& PlayerPrefs::All() { return S().values; }
bool PlayerPrefs::dirty() { return S().dirty; }
std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

bool PlayerPrefs::Save() {
    auto& s = S();
    if (s.refuseSaves) {
        Fail(fmt::format("not saving to {}: the file there could not be read or kept aside, and writing would "
                         "replace it",
                         FilePath()));
        return false;
    }
    if (!s.dirty) return true;
    // Each value keeps its kind: ints are JSON integers, floats JSON numbers with a fraction (1.0 is written
    // as 1.0), strings JSON strings. SetFloat keeps non-finite values out, so the file stays valid JSON.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) {
        if (auto* i = std::get_if<int>(&v))
            j[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j[k] = static_cast<double>(*f);
        else
            j[k] = std::get<std::string>(v);
    }
    std::string why;
    if (!WriteAtomically(FilePath(), j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), why)) {
        Fail(fmt::format("could not save the preferences ({})", why), "; will retry");
        return false;
    }
    if (!s.error.empty()) Debug::Log("PlayerPrefs: saved to {} again", FilePath());
    s.error.clear();
    s.dirty = false;
    return true;
}

const std::string& PlayerPrefs::lastError() { return S().error; }

void PlayerPrefs::Load() {
    auto& s = S();
    s.values.clear();
    s.dirty = false;
    s.refuseSaves = false;
    s.error.clear();
    std::string path = FilePath();
    // A temporary file is only ever left by a write that was killed; the real file is intact.
    ::unlink((path + ".tmp").c_str());

    std::string text, why;
    switch (ReadFileText(path, text, why)) {
        case FileTextStatus::Ok:
            break;
        case FileTextStatus::Missing:
            return;
        default:
            s.refuseSaves = true;
            Fail(fmt::format("{} cannot be read ({}); it is left as it is, the game starts with empty "
                             "preferences and will not save them",
                             path, why));
            return;
    }
    PrefsReader reader;
    if (std::memchr(text.data(), '\0', text.size()))
        reader.error = "it holds a NUL byte";
    else if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader) && reader.error.empty())
        reader.error = "it is not one JSON object";
    if (reader.error.empty()) {
        s.values = std::move(reader.values);
        for (const std::string& d : reader.dropped)
            Debug::LogWarning("PlayerPrefs: {}: dropped the value of {}", path, d);
        return;
    }
    std::string aside, moveWhy;
    if (KeepAside(path, aside, moveWhy)) {
        Debug::LogError("PlayerPrefs: {} is corrupt ({}); kept aside as {} and starting with empty preferences",
                        path, reader.error, aside);
        return;
    }
    s.refuseSaves = true;
    Fail(fmt::format("{} is corrupt ({}) and could not be kept aside ({}); it is left as it is, the game starts "
                     "with empty preferences and will not save them",
                     path, reader.error, moveWhy));
}

void PlayerPrefs::Install() {
    Engine::Get().GetOrAddSubsystem<PrefsSubsystem>();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Application::focusChanged().Add([](bool focused) {
            if (!focused) PlayerPrefs::Save();
        });
        Application::quitting().Add([] { PlayerPrefs::Save(); });
    }
}

}  // namespace engine
