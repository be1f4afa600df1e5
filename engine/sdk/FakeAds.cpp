/*
 * Plays back scripted ad behaviour for tests. Load counts the request and then answers it, holds
 * it or drops it as the network's script says, while Show only queues its events. The test
 * releases the held work itself, loads by network and shows oldest first, so nothing here depends
 * on time.
 */
#include "engine/sdk/FakeAds.h"

namespace engine::sdk {

std::shared_ptr<FakeAdBackend> FakeAdBackend::Install() {
    auto fake = std::make_shared<FakeAdBackend>();
    SetCurrent(fake);
    return fake;
}

void FakeAdBackend::Load(const std::string& network, std::function<void(bool filled)> done) {
    ++loads[network];
    // Indexing adds a default script for an unknown network, so its loads fill. Working on a copy
    // keeps both answers of Twice equal even if done edits the scripts.
    const Script s = scripts[network];
    switch (s.answer) {
        case Answer::Fill: done(true); break;
        case Answer::Fail: done(false); break;
        case Answer::Late: late_.push_back({network, std::move(done)}); break;
        case Answer::Never: break;
        case Answer::Twice:
            done(s.filled);
            done(s.filled);
            break;
    }
}

void FakeAdBackend::Show(const std::string& network, ShowEvents events) {
    ++shows[network];
    open_.push_back({network, std::move(events)});
}

bool FakeAdBackend::FromWorker(const std::string& network, bool networkDefault) {
    auto it = scripts.find(network);
    // A worker set to false also overrides the network's default; only an unset one falls through.
    return it != scripts.end() && it->second.worker ? *it->second.worker : networkDefault;
}

void FakeAdBackend::AnswerLate(const std::string& network, bool filled) {
    std::deque<Held> keep, due;
    // The held loads are split before any callback runs, so a callback may load again, and that
    // new load waits for the next AnswerLate.
    for (Held& h : late_) (h.network == network ? due : keep).push_back(std::move(h));
    late_.swap(keep);
    for (Held& h : due) h.done(filled);
}

void FakeAdBackend::FinishShow() {
    if (open_.empty()) return;
    // The show leaves the queue before its events run, so a callback that opens another show does
    // not disturb this one.
    Open o = std::move(open_.front());
    open_.pop_front();
    if (o.events.rewardEarned) o.events.rewardEarned();
    if (o.events.closed) o.events.closed(true);
}

void FakeAdBackend::CloseShow() {
    if (open_.empty()) return;
    Open o = std::move(open_.front());
    open_.pop_front();
    if (o.events.closed) o.events.closed(false);
}

}  // namespace engine::sdk
