// Every method that game code calls by name (Invoke, InvokeRepeating, CancelInvoke, IsInvoking, SendMessage,
// BroadcastMessage, CallMethod) resolves to a registered method. The scan reads the game's sources, so a
// misspelt or unregistered name fails here rather than as a warning in the middle of a level.
#include "engine/core/Object.h"
#include "frontend/RegisterFrontend.h"
#include "gameplay/RegisterGame.h"
#include "services/RegisterServices.h"
#include "tests/EngineFixture.h"
#include "tests/gameplay/GameSources.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Names game code sends that no class registers yet, each with its reason. Keep this list short and remove an
// entry as soon as its receiver exists: the test fails on an entry that has become registered or is no longer
// sent.
const std::map<std::string, std::string> kKnownUnregistered = {};

struct NamedCall {
    std::string file;
    int line = 0;
    std::string call;       // Invoke, SendMessage, ...
    std::string ownClass;   // class of the member function the call is in; empty outside one
    std::string className;  // the class named in `&Class::Method`; empty for a string literal
    std::string name;
    bool onThis = false;  // called on the component itself (no `x->` or `x.` in front)
};

std::vector<NamedCall> ScanGameSources() {
    static const std::regex literal(
        R"(((?:->|\.)\s*)?\b(Invoke|InvokeRepeating|CancelInvoke|IsInvoking|SendMessage|BroadcastMessage|CallMethod)\s*\(\s*"([^"]*)\")");
    static const std::regex member(
        R"(\b(Invoke|InvokeRepeating|CancelInvoke|IsInvoking)\s*\(\s*&(\w+)::(\w+))");
    static const std::regex definition(R"(^[A-Za-z][\w:<>*&, ]*?\b(\w+)::~?\w+\()");
    std::vector<NamedCall> out;
    std::string ownClass;
    bt_test::ForEachGameSourceLine(
        [&](const std::string&) { ownClass.clear(); },
        [&](const std::string& file, int line, const std::string& text) {
            std::smatch m;
            if (std::regex_search(text, m, definition)) ownClass = m[1];
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                out.push_back({file, line, (*it)[2], ownClass, "", (*it)[3], !(*it)[1].matched});
            for (std::sregex_iterator it(text.begin(), text.end(), member), end; it != end; ++it)
                out.push_back({file, line, (*it)[1], ownClass, (*it)[2], (*it)[3], false});
        });
    return out;
}

bool AnyClassRegisters(const std::string& name) {
    for (const engine::TypeInfo* t : engine::TypeRegistry::All())
        if (t->FindMethod(name)) return true;
    return false;
}

class MethodNames : public bt_test::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::RegisterGame();
        game::RegisterFrontend();
        game::RegisterServices();
    }
};

TEST_F(MethodNames, EveryNameGameCodeCallsIsRegistered) {
    const std::vector<NamedCall> calls = ScanGameSources();
    ASSERT_FALSE(calls.empty()) << "the scan found no calls by name in " << BT_SOURCE_DIR;
    std::set<std::string> sentUnregistered;
    for (const NamedCall& c : calls) {
        const std::string where =
            c.file + ":" + std::to_string(c.line) + ": " + c.call + " \"" + c.name + "\"";
        // Which class must have it: the named one for a member pointer, the calling class for a timed call on
        // itself, any registered class for a message or a call on another object.
        const std::string& owner = !c.className.empty() ? c.className
                                   : c.onThis && c.call != "SendMessage" && c.call != "BroadcastMessage"
                                       ? c.ownClass
                                       : std::string();
        bool found = false;
        if (!owner.empty()) {
            const engine::TypeInfo* type = engine::TypeRegistry::Find(owner);
            ASSERT_NE(type, nullptr) << where << ": " << owner << " is not a registered component class";
            found = type->FindMethod(c.name) != nullptr;
        } else {
            found = AnyClassRegisters(c.name);
        }
        if (found) continue;
        if (kKnownUnregistered.count(c.name)) {
            sentUnregistered.insert(c.name);
            continue;
        }
        ADD_FAILURE() << where << ": no method \"" << c.name << "\" is registered"
                      << (owner.empty() ? std::string() : " by " + owner + " or its bases");
    }
    // The exceptions stay honest: each is still sent, and still registered nowhere.
    for (const auto& [name, why] : kKnownUnregistered) {
        EXPECT_TRUE(sentUnregistered.count(name))
            << "\"" << name << "\" (" << why << ") is no longer sent unregistered: remove it from the list";
        EXPECT_FALSE(AnyClassRegisters(name))
            << "\"" << name << "\" is registered now: remove it from the list";
    }
}

}  // namespace
