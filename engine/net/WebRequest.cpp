#include "engine/net/WebRequest.h"

#include "engine/core/Debug.h"
#include "engine/net/NetLog.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The worker threads of every request. Finished threads are joined when the next request starts; the
// destructor (process exit) aborts what still runs and joins the rest.
class WorkerPool {
public:
    ~WorkerPool() { AbortAllAndJoin(); }

    void Add(std::shared_ptr<WebRequest> req, std::function<void()> body) {
        std::lock_guard lock(mutex_);
        ReapLocked();
        workers_.push_back({req, std::thread(std::move(body))});
    }

    void AbortAllAndJoin() {
        std::vector<Worker> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(workers_);
        }
        for (auto& w : all) w.request->Abort();
        for (auto& w : all)
            if (w.thread.joinable()) w.thread.join();
    }

private:
    struct Worker {
        std::shared_ptr<WebRequest> request;
        std::thread thread;
    };
    void ReapLocked() {
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->request->isDone()) {
                if (it->thread.joinable()) it->thread.join();
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::vector<uint8_t>* bytes;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->bytes->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->bytes->insert(t->bytes->end(), data, data + n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const WebRequest*>(user)->aborted() ? 1 : 0;
}

}  // namespace

bool WebRequest::IsWebUrl(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    size_t hostStart = 0;
    if (starts("http://"))
        hostStart = 7;
    else if (starts("https://"))
        hostStart = 8;
    else
        return false;
    // A host must follow, and no control characters or blanks anywhere (they would change what is asked).
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
    return Get(url, nullptr, options);
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, std::function<void(const WebRequest&)> done,
                                            WebRequestOptions options) {
    auto req = std::make_shared<WebRequest>();
    req->url_ = url;
    req->options_ = options;
    req->onCompleteWorker_ = std::move(done);
    return Start(std::move(req));
}

std::shared_ptr<WebRequest> WebRequest::Download(const std::string& url, const std::string& path,
                                                 WebRequestOptions options, Validator validate) {
    return Download(url, path, nullptr, options, std::move(validate));
}

std::shared_ptr<WebRequest> WebRequest::Download(const std::string& url, const std::string& path,
                                                 std::function<void(const WebRequest&)> done,
                                                 WebRequestOptions options, Validator validate) {
    auto req = std::make_shared<WebRequest>();
    req->url_ = url;
    req->path_ = path;
    req->options_ = options;
    req->validate_ = std::move(validate);
    req->onCompleteWorker_ = std::move(done);
    return Start(std::move(req));
}

void WebRequest::AbortAllAndJoin() { Pool().AbortAllAndJoin(); }

std::shared_ptr<WebRequest> WebRequest::Start(std::shared_ptr<WebRequest> req) {
    if (!IsWebUrl(req->url_)) {
        Debug::LogWarning("{}: refused \"{}\": only http and https addresses are fetched", kNetLog, req->url_);
        req->Finish("not an http or https address");
        return req;
    }
    GlobalInit();
    WebRequest* raw = req.get();
    Pool().Add(req, [raw] { raw->Run(); });
    return req;
}

void WebRequest::Run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
        Finish("could not start a transfer");
        return;
    }
    Transfer t{&bytes_, options_.maxBytes};
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    if (options_.timeoutSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeoutSeconds * 1000));
    if (options_.connectTimeoutSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutSeconds * 1000));
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode_);
    curl_easy_cleanup(curl);

    std::string error;
    if (aborted())
        error = "aborted";
    else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        error = fmt::format("reply too large (over {} bytes)", options_.maxBytes);
    else if (rc != CURLE_OK)
        error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    else if (responseCode_ >= 400)
        error = fmt::format("HTTP {}", responseCode_);
    text_.assign(bytes_.begin(), bytes_.end());

    if (error.empty() && !path_.empty()) {
        std::string why;
        if (validate_ && !validate_(bytes_, why)) {
            error = "bad data: " + why;
        } else {
            const std::string part = path_ + ".part";
            std::error_code ec;
            {
                std::ofstream out(part, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
                out.flush();
                if (!out) error = "could not write " + part;
            }
            if (error.empty()) {
                fs::rename(part, path_, ec);
                if (ec) error = fmt::format("could not move the download to {}: {}", path_, ec.message());
            }
            if (!error.empty()) fs::remove(part, ec);
        }
    }
    Finish(std::move(error));
}

void WebRequest::Finish(std::string error) {
    error_ = std::move(error);
    if (onCompleteWorker_) {
        try {
            onCompleteWorker_(*this);
        } catch (...) {
            // Worker threads do not log (the log sink belongs to the main thread); the owner sees the request
            // as done either way.
        }
    }
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
