// FakeAdBackend: the scriptable ad networks for tests. Each network answers its loads as scripted: fill, fail,
// late (held until the test calls AnswerLate), never, twice (the same answer again, as a buggy SDK might), and
// its events may be moved to a worker thread. Shows are held until the test ends them with FinishShow
// (watched to the end) or CloseShow (closed early); both run the network's own events in its order.
#pragma once

#include "engine/sdk/AdNetworks.h"

#include <deque>
#include <optional>

namespace engine::sdk {

class FakeAdBackend : public AdBackend {
public:
    enum class Answer { Fill, Fail, Late, Never, Twice };
    struct Script {
        Answer answer = Answer::Fill;
        bool filled = true;  // for Late and Twice: the answer given
        std::optional<bool> worker;  // unset: the network's own thread
    };
    std::map<std::string, Script> scripts;  // by network name ("Admob", "Vungle", ...)
    std::map<std::string, int> loads, shows;  // how many loads and shows each network was asked for

    // Installs a fresh fake as the current backend and returns it.
    static std::shared_ptr<FakeAdBackend> Install();

    void Load(const std::string& network, std::function<void(bool filled)> done) override;
    void Show(const std::string& network, ShowEvents events) override;
    bool FromWorker(const std::string& network, bool networkDefault) override;

    // Answers the held loads of `network` (all of them, oldest first).
    void AnswerLate(const std::string& network, bool filled);
    bool ShowOpen() const { return !open_.empty(); }
    const std::string& OpenNetwork() const { return open_.front().network; }
    // The oldest open show: the video played to its end and then closed / closed early.
    void FinishShow();
    void CloseShow();

private:
    struct Held {
        std::string network;
        std::function<void(bool)> done;
    };
    struct Open {
        std::string network;
        ShowEvents events;
    };
    std::deque<Held> late_;
    std::deque<Open> open_;
};

}  // namespace engine::sdk
