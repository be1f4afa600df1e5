// brawltown-server: the local development server of the service layer (see tools/devserver/DevServer.h).
//
//   brawltown-server [--port N] [--content DIR] [--version V] [--house-ad PACKAGE] [--fail ROUTE=VARIANT]...
//                    [--port-file FILE]
//
// Listens on 127.0.0.1 (a free port unless --port), prints its address, writes the port to --port-file (for
// scripts) and serves until it gets SIGINT or SIGTERM.
#include "tools/devserver/DevServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// A signal handler may interrupt the program anywhere, so it only sets a flag of the type the
// language permits for this. The shutdown work is done in main.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

const char* kUsage =
    "usage: brawltown-server [--port N] [--content DIR] [--version V] [--house-ad PACKAGE]\n"
    "                        [--fail ROUTE=VARIANT]... [--port-file FILE]\n"
    "  routes: probe common base time image exit\n"
    "  variants: none status500 malformed missingKeys hang outOfRange huge\n";

// Returns 2 for a wrong command line, so scripts can tell it from 1, which main returns when the
// server cannot start.
int Usage(const char* why) {
    std::fprintf(stderr, "brawltown-server: %s\n\n%s", why, kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::Options options;
    options.contentDir = std::string(BT_SOURCE_DIR) + "/content";
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. It returns false when the option was the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--port") {
            if (!value(v)) return Usage("--port needs a value");
            char* end = nullptr;
            const long p = std::strtol(v.c_str(), &end, 10);
            // *end catches trailing text such as "80x". An empty value converts to 0 and fails the
            // range check, as does an explicit 0; a free port is had by leaving the option out.
            if (*end || p < 1 || p > 65535) return Usage("--port must be 1..65535");
            options.port = static_cast<int>(p);
        } else if (a == "--content") {
            if (!value(options.contentDir)) return Usage("--content needs a folder");
        } else if (a == "--version") {
            if (!value(options.publishedVersion)) return Usage("--version needs a value");
        } else if (a == "--house-ad") {
            if (!value(options.houseAdPackage)) return Usage("--house-ad needs a package id");
        } else if (a == "--port-file") {
            if (!value(portFile)) return Usage("--port-file needs a file");
        } else if (a == "--fail") {
            if (!value(v)) return Usage("--fail needs ROUTE=VARIANT");
            const size_t eq = v.find('=');
            devserver::Failure f;
            // The value is parsed only when an equals sign was found. "image=hang" gives route
            // "image" with Hang, and a later --fail for the same route replaces the earlier one.
            if (eq == std::string::npos || !devserver::ParseFailure(v.substr(eq + 1), f))
                return Usage(("bad --fail \"" + v + "\"").c_str());
            options.failures[v.substr(0, eq)] = f;
        } else {
            return Usage(("unknown argument \"" + a + "\"").c_str());
        }
    }
    devserver::DevServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "brawltown-server: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("brawltown-server: listening on %s\n", server.url().c_str());
    // Output to a pipe is buffered, and the process goes to sleep next, so without the flush a
    // script would not see the address.
    std::fflush(stdout);
    if (!portFile.empty()) {
        // Written only after Start succeeded, so the port is already accepting connections. The
        // temporary stream closes at the end of the statement, which puts the number in the file
        // before the wait begins.
        std::ofstream(portFile) << server.port() << "\n";
    }
    while (!g_stop) pause();
    server.Stop();
    return 0;
}
