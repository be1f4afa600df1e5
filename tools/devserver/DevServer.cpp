/*
 * Serves configuration files, the time, ad pictures and an exit page over loopback HTTP, and can
 * make a route fail in a chosen way. Start registers the handlers, binds the port and runs the
 * httplib loop on a thread of its own. Handlers first count the request and look up the route's
 * variant under a mutex shared with the controlling thread, so variants can change while the
 * server runs. A hanging handler sleeps until Stop sets the stop flag, which therefore has to
 * happen before the thread is joined. Pictures are generated in memory as uncompressed PNGs.
 */
#include "tools/devserver/DevServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

namespace devserver {

namespace {

// The from offset lets Chunk compute the checksum over the tail of the picture built so far,
// without copying the chunk out.
uint32_t Crc32(const std::string& data, size_t from) {
    static uint32_t table[256];
    static bool init = false;
    if (!init) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        init = true;
    }
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < data.size(); ++i) c = table[(c ^ static_cast<uint8_t>(data[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores its numbers with the highest byte first: 640 becomes 00 00 02 80.
void Be32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

void Chunk(std::string& png, const char* type, const std::string& body) {
    Be32(png, static_cast<uint32_t>(body.size()));
    // Taken after the length was written, because the chunk's checksum covers type and body but
    // not the length. With an empty body, as for IEND, it covers the type alone.
    const size_t start = png.size();
    png += type;
    png += body;
    Be32(png, Crc32(png, start));
}

// A file that cannot be opened yields an empty string, which Document turns into an empty JSON
// object.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// Names must match exactly, including case. For an unknown name out keeps its old value, so
// callers have to check the result.
bool ParseFailure(const std::string& name, Failure& out) {
    static const std::map<std::string, Failure> names = {
        {"none", Failure::None},          {"status500", Failure::Status500}, {"malformed", Failure::Malformed},
        {"missingKeys", Failure::MissingKeys}, {"hang", Failure::Hang},      {"outOfRange", Failure::OutOfRange},
        {"huge", Failure::Huge}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

std::string DevServer::MakePng(int w, int h, unsigned seed) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    Be32(ihdr, static_cast<uint32_t>(w));
    Be32(ihdr, static_cast<uint32_t>(h));
    // The explicit length is needed because the bytes contain zeros, at which a plain C string
    // would end.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    Chunk(png, "IHDR", ihdr);
    // Scanlines: a diagonal two-colour banner with a light frame.
    std::string raw;
    raw.reserve(static_cast<size_t>(h) * (1 + 3 * w));
    for (int y = 0; y < h; ++y) {
        // Each PNG row starts with a filter byte; 0 means that the pixels follow unfiltered.
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 8 || y < 8 || x >= w - 8 || y >= h - 8;
            // Stripes are 40 pixels wide along x + y: with seed 0, sums 0 to 39 take one colour
            // and 40 to 79 the other. The seed shifts the pattern.
            const bool stripe = ((x + y + static_cast<int>(seed)) / 40) % 2 == 0;
            raw.push_back(static_cast<char>(frame ? 250 : stripe ? 230 : 40));
            raw.push_back(static_cast<char>(frame ? 250 : stripe ? 120 : 90));
            raw.push_back(static_cast<char>(frame ? 250 : stripe ? 30 : 200));
        }
    }
    // zlib stream of stored blocks.
    std::string z("\x78\x01", 2);
    // The Adler-32 checksum that ends a zlib stream, computed over the raw rows and not over the
    // block headers added below.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, as its length has 16 bits. A 640 by 360 picture
    // has 360 * 1921 = 691560 raw bytes and so takes 11 blocks. The test for off == 0 still writes
    // one final block when there is no data.
    for (size_t off = 0; off < raw.size() || off == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - off);
        const bool last = off + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // Length and its complement go low byte first, the reverse of the order Be32 uses for the
        // checksum that follows the blocks.
        z.push_back(static_cast<char>(n & 0xff));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xff));
        z.push_back(static_cast<char>((~n >> 8) & 0xff));
        z.append(raw, off, n);
        off += n;
        if (last) break;
    }
    Be32(z, (b << 16) | a);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    return png;
}

DevServer::DevServer(Options options) : options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {}

DevServer::~DevServer() { Stop(); }

std::string DevServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DevServer::SetFailure(const std::string& route, Failure f) {
    std::lock_guard g(mutex_);
    options_.failures[route] = f;
}

Failure DevServer::FailureOf(const std::string& route) const {
    std::lock_guard g(mutex_);
    auto it = options_.failures.find(route);
    return it == options_.failures.end() ? Failure::None : it->second;
}

int DevServer::hits(const std::string& route) const {
    std::lock_guard g(mutex_);
    auto it = hits_.find(route);
    return it == hits_.end() ? 0 : it->second;
}

void DevServer::Hit(const std::string& route) {
    std::lock_guard g(mutex_);
    ++hits_[route];
}

// The predicate also covers a request that arrives after Stop: the flag is already set, so the
// wait returns at once.
void DevServer::WaitUntilStopped() {
    std::unique_lock g(mutex_);
    stopped_.wait(g, [this] { return stopping_; });
}

std::string DevServer::Document(const std::string& file, bool base) const {
    // The file is read again for each request, so edits show without a restart. The last argument
    // turns exceptions off: broken text gives a discarded value, which the next line replaces with
    // an empty object.
    nlohmann::json doc = nlohmann::json::parse(ReadFile(options_.contentDir + "/text/" + file), nullptr, false);
    if (!doc.is_object()) doc = nlohmann::json::object();
    if (base) doc["version"] = {{"armv7", options_.publishedVersion}, {"x86", options_.publishedVersion}};
    if (!base && !options_.houseAdPackage.empty()) doc["MenuAd"]["KestrunAd"]["PackageName"] = options_.houseAdPackage;
    return doc.dump(2);
}

bool DevServer::Start(std::string& error) {
    using httplib::Request;
    using httplib::Response;
    // Common handling of a route's variant; true when the variant answered already.
    auto variant = [this](const std::string& route, Response& res) {
        // Counted before the variant is looked at, so requests that fail or hang show up in hits
        // as well.
        Hit(route);
        const Failure f = FailureOf(route);
        if (f == Failure::Hang) {
            WaitUntilStopped();
            res.status = 503;
            return true;
        }
        if (f == Failure::Status500) {
            res.status = 500;
            res.set_content("server error", "text/plain");
            return true;
        }
        // The remaining variants are left to the route's own handler. The probe and exit pages do
        // not look at them and answer normally.
        return false;
    };
    server_->Get("/probe.html", [=](const Request&, Response& res) {
        if (variant("probe", res)) return;
        res.set_content("<html><head><title>ok</title></head><body>ok</body></html>", "text/html");
    });
    auto config = [=, this](const std::string& route, const std::string& file, bool base) {
        // Captures by value, because the names and the variant helper are locals of Start and are
        // gone by the time a request comes in.
        return [=, this](const Request&, Response& res) {
            if (variant(route, res)) return;
            const Failure f = FailureOf(route);
            if (f == Failure::Malformed)
                res.set_content("{\"MenuAds\": [0, ", "application/json");
            else if (f == Failure::MissingKeys)
                res.set_content("{}", "application/json");
            else
                res.set_content(Document(file, base), "application/json");
        };
    };
    server_->Get("/config/CommonData.json", config("common", "CommonData.txt", false));
    server_->Get("/config/BaseData.json", config("base", "BaseData.txt", true));
    server_->Get("/time.php", [=, this](const Request&, Response& res) {
        if (variant("time", res)) return;
        const Failure f = FailureOf("time");
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[64];
        // Local time in the form the game parses, such as 05-11-2019#21:07:30. The missingKeys
        // variant cuts it after ten characters, leaving only the date.
        std::strftime(buf, sizeof buf, "%d-%m-%Y#%H:%M:%S", &tm);
        if (f == Failure::Malformed)
            res.set_content("<html>time</html>", "text/plain");
        else if (f == Failure::MissingKeys)
            res.set_content(std::string(buf).substr(0, 10), "text/plain");
        else if (f == Failure::OutOfRange)
            res.set_content("01-01-1901#00:00:00", "text/plain");
        else
            res.set_content(buf, "text/plain");
    });
    server_->Get(R"(/ads/([A-Za-z0-9_]+)\.png)", [=, this](const Request& req, Response& res) {
        if (variant("image", res)) return;
        const Failure f = FailureOf("image");
        if (f == Failure::Malformed) {
            res.set_content("this is not an image", "image/png");
        } else if (f == Failure::Huge) {
            std::string png = MakePng(16, 16, 0);
            png.resize(24u << 20, '\0');  // far past any cap; the header alone is fine
            res.set_content(png, "image/png");
        } else {
            const bool portrait = req.matches[1].str().find("portrait") != std::string::npos;
            // Made once per orientation: the picture is the same every time.
            static std::mutex made;
            static std::string images[2];
            // Requests can be handled on several threads at once. The lock keeps two of them from
            // building the same picture and is held until the response has been filled from it.
            std::lock_guard g(made);
            std::string& png = images[portrait ? 1 : 0];
            if (png.empty()) png = MakePng(portrait ? 360 : 640, portrait ? 640 : 360, portrait ? 7u : 0u);
            res.set_content(png, "image/png");
        }
    });
    server_->Get("/exit.html", [=](const Request&, Response& res) {
        if (variant("exit", res)) return;
        res.set_content(
            "<html><head><title>Thanks for playing Brawltown!</title></head><body>"
            "<a data-package=\"com.brawltown.streetracer\">Street Racer</a>"
            "<a data-package=\"com.brawltown.citydefender\">City Defender</a>"
            "</body></html>",
            "text/html");
    });

    if (options_.port == 0) {
        // Binding happens before the thread starts, so port_ is known and a failure can be
        // reported from Start itself.
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1" + (options_.port ? ":" + std::to_string(options_.port) : "");
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server whose loop runs: wait for it, or an early Stop would leave it in accept().
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevServer::Stop() {
    {
        // Set under the mutex, so a handler that has just tested the flag but is not yet asleep
        // cannot miss the wake-up.
        std::lock_guard g(mutex_);
        stopping_ = true;
    }
    // Hanging handlers are woken first, because the join below can finish only after they have
    // returned. A second Stop, as from the destructor, finds no thread left to join.
    stopped_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace devserver
