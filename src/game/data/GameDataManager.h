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
//   GameDataManager::Instance()->Change([](GameData& d) { d.playerData.stats.orderDlivers += 1; });
//
// Change() is the reload, change and save of one step: LoadJson(), the change, SaveJson(). Code that
// only shows values may read `data` without the reload. References into `data` taken before a
// LoadJson() must not be used after it: the reload replaces the tree.
//
// The store owns the saved document. A save is an intent: SaveJson() keeps the tree as the document
// at once (a reload returns it), and the file follows off the frame. Saves are coalesced: at most one
// write is in flight, on a worker thread that gets an immutable copy of the tree, and a change reaches
// the file within a second of wall-clock time (kCoalesceSeconds plus the write). Flush() starts the
// write at once (level end, pause, focus loss); quitting waits for it. "GameData.json.bak" is
// refreshed once a session, from the document the session started with, just before its first write.
// A reload parses the file again only when someone else changed it.
//
// A saved game that cannot be read (not JSON, root not an object) is copied aside to
// "GameData.json.corrupt-<UTC ms>" and the store goes on from the newest good copy it has: the tree it
// last wrote or read this session, else "GameData.json.bak" (the document the last session started
// from), else the default game data. A saved game whose arrays do not match the default game data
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
#include <memory>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/component.h"
#include "game/data/GameData.h"
#include "game/data/OldLayoutData.h"
#include "game/data/SavedGameWriter.h"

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

  // Replaces `data` with the saved document: the last save, or the file when someone else changed it
  // (see above for a damaged file). When there is no saved game, `data` is kept and the reason logged.
  void LoadJson();
  // Makes `data` the saved document; the file is written off the frame (see above). Returns false when
  // saving is stopped for this session (something that is no file stands at the saved game's path).
  bool SaveJson();
  // LoadJson(), `change(data)`, SaveJson(): one step of the game that changes saved data.
  template <class F>
  void Change(F&& change) {
    LoadJson();
    change(data);
    SaveChange();
  }
  // Change() for a step that moves the player's counters alone: `change(stats)` may touch nothing of
  // `data` but the stats it is handed. The save then copies the stats instead of comparing the tree.
  template <class F>
  void ChangeStats(F&& change) {
    const bool level = Reload();
    change(data.playerData.stats);
    if (level)
      SaveChangedStats();
    else
      SaveJson();
  }
  // Starts writing the last save now instead of after the coalescing wait.
  void Flush();
  // Waits until the file holds the last save. Returns false when the last write failed (logged).
  bool FinishSaving();

  // What saving has cost this session, for the bot's report and benchmarks.
  struct SaveStats {
    long writes = 0;             // documents handed to the writer
    long savingFrames = 0;       // frames that saved, handed a write over or took its outcome
    double longestMs = 0;        // the most main-thread time one frame spent on saving (thread CPU time;
                                 // a Change()'s change counts as saving, a stats save as free)
    double totalMs = 0;          // over the saving frames
    double longestReloadMs = 0;  // the most main-thread time one frame spent on reloads
  };
  const SaveStats& saveStats() const { return stats_; }
  // How long a change waits for more changes before its write starts.
  static constexpr double kCoalesceSeconds = 0.25;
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
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  enum class ReadResult { Read, Missing, Refused, Unreadable };

  // LoadJson(); true when `data` is now the saved document the store holds.
  bool Reload();
  // Saves a change of the stats alone made to `data` while it was the saved document.
  void SaveChangedStats();
  // SaveJson() for the change Change() has just made after its reload.
  void SaveChange();
  // A save was made: it waits to be written.
  void NoteSave();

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
  // Makes `tree` the saved document and schedules its write; false when saving is stopped.
  bool WriteSavedGame(const GameData& tree);
  // Keeps `tree`, read from or written to a file of `identity`, as what the saved game holds.
  void Remember(const GameData& tree, const FileIdentity& identity);
  bool WriteInFlight() const { return writer_ && writer_->busy(); }
  // Hands the saved document to the writer (which must be idle).
  void StartWrite();
  void Collect(const SavedGameWriter::Outcome& outcome);
  // Starts the pending write when the writer is idle and the change has waited long enough (or `now`).
  void WriteWhenDue(bool now);
  // Adds main-thread time spent on the saved game to the current frame.
  class SavingTime;

  GameData defaults_;
  // The saved document as the game knows it: the last save, or what was last read. A reload returns it.
  std::shared_ptr<GameData> document_;
  std::shared_ptr<GameData> handedOver_;  // the tree the writer holds, while it does
  std::shared_ptr<GameData> spare_;       // the second tree saves alternate with
  FileIdentity known_;                    // the file when the store last read or wrote it
  // The saved game file holds a document the store read or wrote (it is then worth a backup).
  bool mainIsGood_ = false;
  bool savingStopped_ = false;
  bool backupRefreshed_ = false;
  bool lastWriteOk_ = true;
  // A save not handed to the writer yet, and when its first change was made.
  bool pending_ = false;
  bool urgent_ = false;
  engine::CoarseSteadyClock::time_point firstChange_;
  std::unique_ptr<SavedGameWriter> writer_;
  SaveStats stats_;
  double frameSavingSeconds_ = 0;  // main-thread time of the current frame spent on saving
  double frameReloadSeconds_ = 0;  // and on reloads
  double lastReading_ = 0;         // the thread time at the end of the last timed span
  bool frameSaved_ = false;
};
