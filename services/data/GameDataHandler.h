// GameDataHandler: holds the one GameData record of the run and keeps it in the file
// GameConstants_Kestrun::LocalGameDataPath().
//
// - The record is absent from Awake until the first load (Start, and the menu-ad scene's load); saves before
//   that write nothing.
// - A load reads the file into a new record the first time. Once a record is in memory it is the truth
//   (only this program writes the file), so a later load keeps it, flags set since the last save included,
//   and only writes it back.
// - The file: "BTGD", a format number, the record's JSON length, the JSON text of the record (with its type
//   name) and an FNV-1a checksum of that text. It is written whole to "<file>.tmp" and renamed over the old
//   one, so a crash mid-write leaves the previous file. A file that cannot be read back (wrong magic, size or
//   checksum, not a GameData record) is kept aside as "<file>.corrupt" with a logged error, and the run
//   starts from an empty record.
// - Saves happen when the application goes to the background, on quit and after every load (the bridge
//   saves on quit and before the exit page closes the game).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InstanceRef.h"
#include "services/data/GameData.h"

#include <optional>
#include <string>

namespace game {

class GameDataHandler : public engine::Behaviour {
    BT_OBJECT(GameDataHandler, engine::Behaviour)
public:
    static engine::InstanceRef<GameDataHandler> Instance;

    std::optional<game::GameData> GameData;

    // The JSON text of the record in `filepath`; empty when there is no file or it cannot be read (a corrupt
    // file is then moved aside).
    static std::string getLocalGameData(const std::string& filepath);
    void NoInternetLoadGameData();
    void InitGameData();
    // Writes `gameData` to `filePath`, only once a record is in memory; false when nothing was written.
    bool SetLocalData(const std::string& filePath, const game::GameData& gameData);
    bool CheckInItSave();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace game
