// ServerDataHandler: loads the two configuration documents once per online start, the common one first, each
// from its remote address (PluginManager's CommonDataURL / BaseDataURL) or, when that fails, from the copy
// packaged in content/text/<name>.txt, then calls PluginManager's OnServerDataLoaded exactly once.
//
// A remote document "fails" when the request errs, times out (the request's own limit, and the loader's
// watchdog a second later) or its text is not a JSON object; the reason is logged and the packaged copy is
// read instead. A packaged copy that is missing or broken too leaves that document absent (logged); the chain
// goes on either way. Keys that are missing or of the wrong type keep their defaults and are logged.
//
// Readers test `Instance` and the document before use; an absent document is a switched-off feature.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"
#include "services/core/ServerData.h"

#include <optional>
#include <string>

namespace game {

class ServerDataHandler : public engine::Behaviour {
    BT_OBJECT(ServerDataHandler, engine::Behaviour)
public:
    static engine::InstanceRef<ServerDataHandler> Instance;

    std::optional<game::CommonData> CommonData;
    std::optional<game::BaseData> BaseData;
    bool isInitilized = false;
    std::string CommomDataFileName = "CommonData";
    std::string BaseDataFileName = "BaseData";

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

    engine::Routine LoadServerData();

    // Parses a document's text; nullopt (with the reason logged) when it is not a JSON object.
    template <class T>
    static std::optional<T> Parse(const std::string& text, const std::string& source);
    // The packaged copy's text; empty (logged) when the name is not a plain file name or it cannot be read.
    static std::string ReadPackaged(const std::string& baseName);

private:
    template <class T>
    static std::optional<T> Choose(const std::string& remoteText, const std::string& remoteError,
                                   const std::string& url, const std::string& packagedName);
};

}  // namespace game
