// DevServer: the local development server of the service layer (cpp-httplib). It serves what the services
// fetch: the probe page, the two configuration documents, the time, the house-ad images and the exit page.
// It listens on the loopback address only. Each route can be switched to a failure variant, so the game and
// the tests can meet every bad answer a real deployment might give.
//
// Routes (name: path):
//   probe:  /probe.html                 a tiny page
//   common: /config/CommonData.json     content/text/CommonData.txt (the packaged copy) with the overrides
//   base:   /config/BaseData.json       content/text/BaseData.txt, "version" set to `publishedVersion`
//   time:   /time.php                   the local time as DD-MM-YYYY#HH:MM:SS
//   image:  /ads/<name>.png             a generated house-ad picture (PNG)
//   exit:   /exit.html                  the exit page, with a store link per other game (data-package)
// Failure variants: status500, malformed (a body that is not JSON / not the format), missingKeys (an empty
// JSON object, or a time without its clock part), hang (no reply until the server stops), outOfRange (a time
// in 1901), huge (an image far over any cap).
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace devserver {

enum class Failure { None, Status500, Malformed, MissingKeys, Hang, OutOfRange, Huge };

// "status500" -> Status500 ...; false for an unknown name.
bool ParseFailure(const std::string& name, Failure& out);

struct Options {
    std::string contentDir;           // the game's content/ folder (for the packaged documents)
    std::string publishedVersion = "1.0";
    std::string houseAdPackage = "";  // overrides MenuAd.KestrunAd.PackageName when set
    std::map<std::string, Failure> failures;  // by route name
    int port = 0;                     // 0: any free port
};

class DevServer {
public:
    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; false (with `error`) when it cannot bind.
    bool Start(std::string& error);
    void Stop();
    int port() const { return port_; }
    std::string url() const;

    // Changes a route's variant while serving (tests).
    void SetFailure(const std::string& route, Failure f);
    // Requests served per route name.
    int hits(const std::string& route) const;

    // A PNG of w x h pixels (stored, uncompressed deflate), for the house-ad pictures.
    static std::string MakePng(int w, int h, unsigned seed);

private:
    Failure FailureOf(const std::string& route) const;
    void Hit(const std::string& route);
    void WaitUntilStopped();
    std::string Document(const std::string& file, bool base) const;

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
};

}  // namespace devserver
