#pragma once
// The data store: owns the one live GameData tree of the process, keeps the saved game
// ("GameData.json" in the persistent-data folder) and migrates it when the app's version changes.
//
// Put it on a root node of the first scene that needs it; it keeps itself across scene loads, and a
// second store created by a later scene removes its own node. Set `data` (the default game data of this
// version) and `Testing` in the scene builder; when `data` is left empty the store reads the shipped
// text asset "GameData" instead.
//
// How other code uses it:
//
//   auto* store = GameDataManager::Instance();
//   store->LoadJson();                                   // reload the saved game
//   store->data.playerData.stats.orderDlivers += 1;      // change fields
//   store->SaveJson();                                   // save at once
//
// Code that only shows values may read `data` without the reload. References into `data` taken
// before a LoadJson() must not be used after it: the reload replaces the tree.
//
// Reloading is cheap: when the saved game still holds exactly what the store last wrote or read, the
// store copies the tree it kept instead of parsing the file again.
//
// A saved game that cannot be read (not JSON, root not an object) is copied aside to
// "GameData.json.corrupt-<UTC ms>" and the store goes on from the newest good copy it has: the tree it
// last wrote or read this session, else "GameData.json.bak" (the document as it was before the last
// save), else the default game data. A saved game whose arrays do not match the default game data
// (a truncated or hand-edited file) is copied aside to "GameData.json.before-repair-<UTC ms>" and
// repaired with the migration's copy rule: the player's progress copied onto the default game data.
// A saved game with fields of the wrong type is kept aside the same way. Before a repair or a migration
// that would lower the player's progress, the backup is taken instead when it holds more. Either way the
// saved game is then rewritten from what the store goes on with, and a clear line goes to the debug log.
//
// A missing saved game with a readable backup is restored from the backup. Something at the saved
// game's path that is no readable file (a directory, a named pipe, a dangling link, a file it may not
// read) is left alone: the game goes on in memory from the backup or the default data, saves nothing
// for the rest of the session, and says why once in the debug log and on stderr.
#include <string>

#include "engine/component.h"
#include "game/data/GameData.h"
#include "game/data/OldLayoutData.h"

class GameDataManager : public engine::Component, public engine::SingleInstance<GameDataManager> {
 public:
  // The live store. When none is registered yet, the first store found in the loaded scenes is
  // registered and kept across scene loads; nullptr when there is none.
  static GameDataManager* Instance();

  GameData data;          // the live tree; before start-up, the default game data of this version
  Map map;                // old-layout map document, once loaded (not used by play)
  ShopData shopData;      // old-layout shop document, once loaded
  PlayerData playerData;  // old-layout player document, once loaded
  GameData oldData;       // the saved game as read at the start of a migration
  bool Testing = false;   // migrate at every start

  // Replaces `data` with the saved game (see above for a damaged file). When there is no saved game,
  // `data` is kept and the reason logged.
  void LoadJson();
  // Writes `data` to the saved game, replacing it atomically; the document it replaces becomes
  // "GameData.json.bak". Returns false (logged) when the file could not be written.
  bool SaveJson();
  // Whether the saved game exists.
  bool isJsonExists() const;
  // Replaces `data` with the shipped default game data (text asset "GameData"); keeps `data` and logs
  // an error when the asset is missing or unreadable.
  void LoadDefaultJson();
  // Sets `oldData` to the saved game as stored (no repair against the defaults: an older document is
  // expected to be smaller).
  void GetOldData();

  // Old document layout; no play code calls these.
  void LoadResturantOldJson();   // first restaurant of `data` from "RestorentJson.json"
  void LoadMapOldJson();         // `map` from "MapJson.json"
  void LoadShopOldJson();        // `shopData` from "ShopJson.json"
  void LoadPlayerDataOldJson();  // `playerData` from "PlayerDataJson.json"

  // The default game data this store started from (the migration and repairs copy onto it).
  const GameData& defaultData() const { return defaults_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  enum class ReadResult { Read, Missing, Refused, Unreadable };

  void RegisterAndKeep();
  bool HasDefaults() const { return !defaults_.restorent.empty(); }
  void StartUp();
  void Migrate();
  // Reads the saved game into `out`. An unreadable file is kept aside and `out` left untouched; with
  // `repairShape`, a file that does not match the default data's shape, or has fields of the wrong
  // type, is kept aside, repaired (or replaced by the backup when that holds more progress) and saved.
  // Something at its path that is no readable file stops saving for the session (`Refused`).
  ReadResult ReadSavedGame(GameData& out, bool repairShape);
  // Fills `out` from the newest good copy after the saved game was found unreadable.
  void Recover(GameData& out);
  // Reads "GameData.json.bak", fitted onto the default data's shape; false when there is none to read.
  bool ReadBackup(GameData& out) const;
  // Replaces `tree` by the backup when the backup holds more progress; true when it did.
  bool PreferBackupIfAhead(GameData& tree) const;
  // From now on nothing is written to the saved game or its backup; says why once, in the log and on stderr.
  void StopSaving(const std::string& why);
  bool WriteSavedGame(const GameData& tree);
  // Keeps `text` (taken by swap) and `tree` as what the saved game holds.
  void Remember(std::string& text, const GameData& tree);

  GameData defaults_;
  // The text of the saved game when the store last wrote or read it, and the tree it holds.
  std::string lastText_;
  GameData lastTree_;
  std::string scratch_;  // buffer of the next save; swapped with lastText_ so saves reuse memory
  // The saved game file holds lastText_ as far as the store knows (it is then worth a backup).
  bool mainIsGood_ = false;
  bool savingStopped_ = false;
};
