// WebRequest: HTTP(S) requests and file downloads on worker threads (libcurl), polled from the main thread.
//
//     auto req = WebRequest::Get(url);          // starts at once on a worker thread
//     co_await WaitUntil{[req] { return req->isDone(); }};
//     if (req->error().empty()) Use(req->text());
//
// - Only http:// and https:// addresses are accepted (also for redirects); anything else completes at once
//   with an error and no thread is started.
// - A reply is capped at `maxBytes`; a larger one fails ("reply too large") instead of filling memory.
// - A reply with an HTTP status of 400 or more is an error ("HTTP 500"), its body is still kept.
// - Download writes into "<path>.part" next to the destination and renames it over `path` only when the
//   transfer finished and the optional `validate` check accepted the bytes; on any failure the temporary file
//   is removed and an existing file at `path` stays as it was.
// - `Abort()` (the owner gave up, e.g. after its own time limit) ends the transfer soon; the request then
//   completes with the error "aborted". A request can also carry a whole-transfer time limit.
// - The `done` callback (optional) runs on the worker thread once the result is final, before isDone() turns true. It
//   must only hand the result over (to the main-thread dispatcher); it must not touch game objects.
// - Worker threads are owned by a process-wide pool: each finished thread is joined, and at process exit the
//   pool aborts what is still running and joins every thread, so no thread outlives the program's statics.
//
// Results (error, text, bytes, responseCode) may be read only once isDone() is true.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebRequestOptions {
    size_t maxBytes = 8u << 20;
    float timeoutSeconds = 30;        // whole transfer; 0: no limit of our own
    float connectTimeoutSeconds = 10;
};

class WebRequest {
public:
    using Validator = std::function<bool(const std::vector<uint8_t>& bytes, std::string& why)>;

    static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});
    // Downloads `url` into `path` (see the header comment). `validate` (optional) runs on the worker thread
    // before the rename; returning false fails the download with its reason.
    static std::shared_ptr<WebRequest> Download(const std::string& url, const std::string& path,
                                                WebRequestOptions options = {}, Validator validate = {});

    // True for an http:// or https:// address with a host (letter case of the scheme ignored).
    static bool IsWebUrl(std::string_view url);

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Empty on success.
    const std::string& error() const { return error_; }
    const std::string& text() const { return text_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    long responseCode() const { return responseCode_; }
    const std::string& path() const { return path_; }

    void Abort() { abort_.store(true, std::memory_order_relaxed); }
    bool aborted() const { return abort_.load(std::memory_order_relaxed); }

    static std::shared_ptr<WebRequest> Get(const std::string& url, std::function<void(const WebRequest&)> done,
                                           WebRequestOptions options = {});
    static std::shared_ptr<WebRequest> Download(const std::string& url, const std::string& path,
                                                std::function<void(const WebRequest&)> done,
                                                WebRequestOptions options = {}, Validator validate = {});

    // Aborts every running request and waits for the worker threads (tests between cases; process exit).
    static void AbortAllAndJoin();

    WebRequest() = default;

private:
    static std::shared_ptr<WebRequest> Start(std::shared_ptr<WebRequest> req);
    void Run();
    void Finish(std::string error);

    std::string url_, path_;
    WebRequestOptions options_;
    Validator validate_;
    std::function<void(const WebRequest&)> onCompleteWorker_;
    std::string error_, text_;
    std::vector<uint8_t> bytes_;
    long responseCode_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
};

}  // namespace engine
