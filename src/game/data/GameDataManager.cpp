#include "game/data/GameDataManager.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "game/data/CopyChanges.h"
#include "game/data/CustomLogs.h"
#include "game/data/GameConstants.h"
#include "game/data/JsonHandler.h"
#include "game/data/PlainGameDataReader.h"
#include "game/data/ProgressCopy.h"

namespace {

std::string DocumentFile(const char* documentName) {
  return std::string(documentName) + ".json";
}

const std::string& SavedGameFile() {
  static const std::string file = DocumentFile(GameConstants::GameDataJsonName);
  return file;
}

const std::string& BackupFile() {
  static const std::string file = SavedGameFile() + ".bak";
  return file;
}

std::string KeptCopy(const std::string& aside) {
  return aside.empty() ? std::string("no copy of it could be kept") : "kept a copy as " + aside;
}

std::filesystem::path DocumentPath(const std::string& file) {
  return engine::Application::persistentDataPath() / file;
}

// Reads an old-layout document into `out`; a missing or unreadable one leaves `out` as it is.
template <class T>
bool LoadOldDocument(const char* documentName, T& out) {
  const std::string file = DocumentFile(documentName);
  const std::string text = JsonHandler::LoadDataFromJson(file);
  if (text.empty()) {
    CustomLogs::Log("Old document " + file + " does not exist; nothing loaded");
    return false;
  }
  std::string why;
  if (engine::json::Parse(text, out, &why)) return true;
  CustomLogs::LogError("Old document " + file + " cannot be read: " + why);
  return false;
}

}  // namespace

// Adds the main thread's own time in one store operation to the current frame's saving or reloading
// time. Thread CPU time, not the wall clock: on a loaded machine the wall clock also counts the moments
// the system gives the processor to other work. Reading that clock is a system call, so a span that
// follows another at once starts from the reading that ended it (`lastReading_`).
class GameDataManager::SavingTime {
 public:
  SavingTime(GameDataManager& store, double GameDataManager::*into) : SavingTime(store, into, ThreadSeconds()) {}
  SavingTime(GameDataManager& store, double GameDataManager::*into, double start)
      : store_(store), into_(into), start_(start) {}
  ~SavingTime() {
    const double end = ThreadSeconds();
    store_.*into_ += end - start_;
    store_.lastReading_ = end;
  }

 private:
  static double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
  GameDataManager& store_;
  double GameDataManager::*into_;
  double start_;
};

GameDataManager* GameDataManager::Instance() {
  using Single = engine::SingleInstance<GameDataManager>;
  if (!Single::HasRegistered())
    if (GameDataManager* found = Single::Instance()) found->RegisterAndKeep();
  return Single::Instance();
}

void GameDataManager::RegisterAndKeep() {
  Register(this);
  node()->DontDestroyOnLoad();
}

void GameDataManager::Awake() {
  if (!ClaimOrDestroy(this)) return;  // a later scene's store: the first one keeps the live tree
  node()->DontDestroyOnLoad();
  StartUp();
}

void GameDataManager::Update() {
  // The frame that just ended.
  if (frameSaved_) {
    stats_.savingFrames += 1;
    stats_.totalMs += frameSavingSeconds_ * 1000;
  }
  if (frameSavingSeconds_ > 0 || frameReloadSeconds_ > 0) {
    stats_.longestMs = std::max(stats_.longestMs, frameSavingSeconds_ * 1000);
    stats_.longestReloadMs = std::max(stats_.longestReloadMs, frameReloadSeconds_ * 1000);
    frameSavingSeconds_ = frameReloadSeconds_ = 0;
  }
  frameSaved_ = false;
  // Most frames have nothing to start and nothing to collect, and are not timed. A write on its way is
  // looked at with one atomic load; waiting out the coalescing time costs one clock reading a frame.
  const bool collect = WriteInFlight() && writer_->finished();
  const bool start =
      pending_ && !WriteInFlight() &&
      std::chrono::duration<double>(engine::CoarseSteadyClock::now() - firstChange_).count() >= kCoalesceSeconds;
  if (!start && !collect) return;
  SavingTime timing(*this, &GameDataManager::frameSavingSeconds_);
  WriteWhenDue(false);
}

void GameDataManager::OnDestroy() {
  FinishSaving();  // quitting: the last save reaches the file
  writer_.reset();
  Unregister(this);
}

void GameDataManager::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void GameDataManager::OnApplicationFocus(bool focused) {
  if (!focused) Flush();
}

void GameDataManager::Flush() {
  SavingTime timing(*this, &GameDataManager::frameSavingSeconds_);
  WriteWhenDue(true);
}

bool GameDataManager::FinishSaving() {
  if (writer_)
    if (const auto outcome = writer_->Wait()) Collect(*outcome);
  if (pending_) {
    StartWrite();
    if (const auto outcome = writer_->Wait()) Collect(*outcome);
  }
  return lastWriteOk_;
}

void GameDataManager::WriteWhenDue(bool now) {
  if (writer_ && writer_->busy())
    if (const auto outcome = writer_->Poll()) Collect(*outcome);
  urgent_ = urgent_ || now;
  if (!pending_ || WriteInFlight()) return;
  const double waited = std::chrono::duration<double>(engine::CoarseSteadyClock::now() - firstChange_).count();
  if (urgent_ || waited >= kCoalesceSeconds) StartWrite();
}

void GameDataManager::StartWrite() {
  if (!writer_) writer_ = std::make_unique<SavedGameWriter>();
  handedOver_ = document_;
  SavedGameWriter::Job job{document_, DocumentPath(SavedGameFile()), std::nullopt};
  // The backup keeps the document this session started from; later writes leave it alone.
  if (!backupRefreshed_ && mainIsGood_ && isJsonExists()) {
    job.backup = DocumentPath(BackupFile());
    backupRefreshed_ = true;
  }
  pending_ = false;
  urgent_ = false;
  stats_.writes += 1;
  frameSaved_ = true;
  writer_->Start(std::move(job));
}

void GameDataManager::Collect(const SavedGameWriter::Outcome& outcome) {
  if (!outcome.backupError.empty())
    CustomLogs::Log("Saved game: could not refresh " + BackupFile() + " (" + outcome.backupError + ")");
  lastWriteOk_ = outcome.written;
  frameSaved_ = true;
  handedOver_.reset();  // the writer has let go of it
  if (!outcome.written) {
    CustomLogs::LogError("Could not save " + SavedGameFile() + " (" + outcome.error + "); the previous copy is kept");
    return;
  }
  known_ = outcome.identity;
  mainIsGood_ = true;
}

void GameDataManager::StartUp() {
  if (data.restorent.empty()) LoadDefaultJson();
  defaults_ = data;

  const engine::FileText probe = engine::ReadTextFile(DocumentPath(SavedGameFile()));
  if (probe.status == engine::FileText::Status::Refused) {
    // Not something the game wrote: neither it nor the backup is touched, and the game goes on in memory.
    StopSaving(SavedGameFile() + " " + probe.why);
    if (!ReadBackup(data)) data = defaults_;
    return;
  }
  bool restored = false;
  if (probe.status == engine::FileText::Status::Missing && HasDefaults() && ReadBackup(data)) {
    CustomLogs::LogError("Saved game: " + SavedGameFile() + " is missing; restored the saved game from " +
                         BackupFile());
    restored = WriteSavedGame(data);
  }

  const bool saved = restored || isJsonExists();
  const std::string version = engine::Application::version();
  if (!HasDefaults()) {
    // Without the design data there is nothing to migrate or repair onto: fitting the saved game to an
    // empty tree would throw the player's restaurants away, and creating a document would store one.
    CustomLogs::LogError("Saved game: no default game data; " +
                         (saved ? "loading " + SavedGameFile() + " as it is, without migration"
                                : std::string("no saved game is created")));
    if (saved) LoadJson();
    return;
  }
  if (Testing && !saved) {
    CustomLogs::Log("Saved game: Testing is set but there is no saved game to migrate yet; creating " +
                    SavedGameFile());
  } else if (Testing ||
             (saved && engine::PlayerPrefs::GetString(GameConstants::applicationCurrentVersion, "0") != version)) {
    Migrate();
  }

  if (saved)
    LoadJson();
  else
    SaveJson();
}

void GameDataManager::Migrate() {
  const std::string version = engine::Application::version();
  engine::PlayerPrefs::SetString(GameConstants::applicationCurrentVersion, version);
  GetOldData();
  GameData migrated = data;
  CopyProgress(oldData, migrated);
  if (ProgressOf(migrated) < ProgressOf(oldData) || PreferBackupIfAhead(migrated)) {
    mainIsGood_ = false;  // the backup is not replaced by the document that holds less
    CustomLogs::LogError("Saved game: the migration would lower the player's progress; " +
                         KeptCopy(JsonHandler::KeepAside(SavedGameFile(), "before-migration")));
  }
  data = std::move(migrated);
  SaveJson();
  CustomLogs::Log("Saved game: migrated to version " + version);
}

void GameDataManager::StopSaving(const std::string& why) {
  savingStopped_ = true;
  const std::string line =
      "Saved game " + why + "; the game goes on without saving, and leaves it and " + BackupFile() + " as they are";
  CustomLogs::LogError(line);
  std::cerr << "emberfold: " << line << "\n";
}

bool GameDataManager::ReadBackup(GameData& out) const {
  const engine::FileText file = engine::ReadTextFile(DocumentPath(BackupFile()));
  if (!file.read()) return false;
  GameData parsed;
  std::string why;
  if (!ParseGameData(file.text, parsed, &why)) {
    CustomLogs::LogError("Saved game: the last good copy " + BackupFile() + " cannot be read either (" + why + ")");
    return false;
  }
  if (HasDefaults() && !ShapeDifferences(parsed, defaults_).empty()) {
    GameData repaired = defaults_;
    CopyProgress(parsed, repaired);
    parsed = std::move(repaired);
  }
  out = std::move(parsed);
  return true;
}

bool GameDataManager::PreferBackupIfAhead(GameData& tree) const {
  GameData backup;
  if (!ReadBackup(backup) || !(ProgressOf(tree) < ProgressOf(backup))) return false;
  tree = std::move(backup);
  CustomLogs::LogError("Saved game: " + BackupFile() + " holds more progress; continuing from it");
  return true;
}

GameDataManager::ReadResult GameDataManager::ReadSavedGame(GameData& out, bool repairShape) {
  const FileIdentity identity = FileIdentity::Of(DocumentPath(SavedGameFile()));
  engine::FileText file = engine::ReadTextFile(DocumentPath(SavedGameFile()));
  if (file.status == engine::FileText::Status::Missing) return ReadResult::Missing;
  if (!file.read()) {
    if (!savingStopped_) StopSaving(SavedGameFile() + " " + file.why);
    return ReadResult::Refused;
  }
  GameData parsed;
  std::string why;
  int warnings = 0;
  if (!ParseGameData(file.text, parsed, &why, &warnings)) {
    mainIsGood_ = false;
    const std::string aside = JsonHandler::KeepAside(SavedGameFile(), "corrupt");
    CustomLogs::LogError("Saved game " + SavedGameFile() + " cannot be read (" + why + "); " + KeptCopy(aside));
    return ReadResult::Unreadable;
  }

  const std::vector<std::string> differences =
      repairShape && HasDefaults() ? ShapeDifferences(parsed, defaults_) : std::vector<std::string>();
  if (differences.empty() && warnings == 0) {
    Remember(parsed, identity);
    out = std::move(parsed);
    return ReadResult::Read;
  }
  if (!repairShape) {  // an older document is expected to be smaller; the migration fits it
    mainIsGood_ = false;
    CustomLogs::LogError("Saved game " + SavedGameFile() + " has fields of the wrong type; " +
                         KeptCopy(JsonHandler::KeepAside(SavedGameFile(), "before-repair")));
    out = std::move(parsed);
    return ReadResult::Read;
  }

  // A repair: the original is kept aside first, and the backup wins when it holds more progress.
  for (const std::string& difference : differences) CustomLogs::Log("Saved game: " + difference);
  mainIsGood_ = false;
  const std::string aside = JsonHandler::KeepAside(SavedGameFile(), "before-repair");
  GameData repaired = std::move(parsed);
  if (!differences.empty()) {
    GameData onto = defaults_;
    CopyProgress(repaired, onto);
    repaired = std::move(onto);
  }
  CustomLogs::LogError(
      "Saved game " + SavedGameFile() +
      (differences.empty() ? " has fields of the wrong type; " : " does not match the default game data; ") +
      KeptCopy(aside) + "; repaired it by copying the player's progress onto the default game data");
  PreferBackupIfAhead(repaired);
  out = repaired;
  WriteSavedGame(repaired);
  return ReadResult::Read;
}

void GameDataManager::Recover(GameData& out) {
  if (document_) {
    out = *document_;
    CustomLogs::LogError("Saved game: continuing from the game data this session last saved or loaded");
    return;
  }
  if (ReadBackup(out)) {
    CustomLogs::LogError("Saved game: continuing from the last good copy " + BackupFile());
    return;
  }
  out = defaults_;
  CustomLogs::LogError("Saved game: continuing from the default game data");
}

void GameDataManager::Remember(const GameData& tree, const FileIdentity& identity) {
  document_ = std::make_shared<GameData>(tree);
  known_ = identity;
  mainIsGood_ = true;
}

bool GameDataManager::WriteSavedGame(const GameData& tree) {
  if (savingStopped_) return false;
  // The tree handed to the writer stays as it was until the writer gives it back; the save goes into the
  // other of two trees, reusing its memory (a copy into a tree of the same shape allocates nothing), and
  // only the parts that differ are copied.
  if (document_ && document_ != handedOver_) {
    CopyChanges(tree, *document_);
  } else if (spare_) {
    CopyChanges(tree, *spare_);
    std::swap(document_, spare_);
  } else {
    spare_ = document_;
    document_ = std::make_shared<GameData>(tree);
  }
  NoteSave();
  return true;
}

void GameDataManager::NoteSave() {
  if (!pending_) firstChange_ = engine::CoarseSteadyClock::now();
  pending_ = true;
  frameSaved_ = true;
}

void GameDataManager::LoadJson() {
  Reload();
}

bool GameDataManager::Reload() {
  SavingTime timing(*this, &GameDataManager::frameReloadSeconds_);
  // The store's own document is newer than the file while a save is on its way, and the same as the
  // file while nobody else has touched it.
  if (document_ && (pending_ || WriteInFlight() || FileIdentity::Of(DocumentPath(SavedGameFile())) == known_)) {
    if (!(data == *document_)) CopyChanges(*document_, data);  // comparing costs less than copying
    return true;
  }
  switch (ReadSavedGame(data, /*repairShape=*/true)) {
    case ReadResult::Read:
    case ReadResult::Refused:  // the game goes on with what it holds
      return false;
    case ReadResult::Missing:
      CustomLogs::Log("Saved game: " + SavedGameFile() + " does not exist; keeping the game data in memory");
      return false;
    case ReadResult::Unreadable:
      Recover(data);
      WriteSavedGame(data);
      return false;
  }
  return false;
}

void GameDataManager::SaveChangedStats() {
  // The document the writer holds stays as it is: the save then goes into the other tree, in full.
  if (savingStopped_ || document_ == handedOver_) {
    SaveJson();
    return;
  }
  // Copying the counters takes less time than the two clock readings that would time it: the frame
  // counts as a saving frame, and its time is that of its other store work.
  document_->playerData.stats = data.playerData.stats;
  NoteSave();
}

bool GameDataManager::SaveJson() {
  SavingTime timing(*this, &GameDataManager::frameSavingSeconds_);
  return WriteSavedGame(data);
}

void GameDataManager::SaveChange() {
  // Timed from the end of the reload before the change: the change itself counts as saving time.
  SavingTime timing(*this, &GameDataManager::frameSavingSeconds_, lastReading_);
  WriteSavedGame(data);
}

bool GameDataManager::isJsonExists() const {
  return JsonHandler::IsJsonExists(SavedGameFile());
}

void GameDataManager::LoadDefaultJson() {
  const std::string text = JsonHandler::LoadDataFromDefaultCreatedJson(GameConstants::GameDataJsonName);
  if (text.empty()) {
    CustomLogs::LogError("The default game data (text asset GameData) is missing");
    return;
  }
  std::string why;
  if (!ParseGameData(text, data, &why))
    CustomLogs::LogError("The default game data (text asset GameData) cannot be read: " + why);
}

void GameDataManager::GetOldData() {
  switch (ReadSavedGame(oldData, /*repairShape=*/false)) {
    case ReadResult::Read:
      return;
    case ReadResult::Missing:
      CustomLogs::Log("Saved game: " + SavedGameFile() + " does not exist; no old data to read");
      return;
    case ReadResult::Refused:
      return;
    case ReadResult::Unreadable:
      Recover(oldData);
      return;
  }
}

void GameDataManager::LoadResturantOldJson() {
  Resturant restaurant;
  if (!LoadOldDocument(GameConstants::RestorentJsonName, restaurant)) return;
  if (data.restorent.empty())
    data.restorent.push_back(std::move(restaurant));
  else
    data.restorent.front() = std::move(restaurant);
}

void GameDataManager::LoadMapOldJson() {
  LoadOldDocument(GameConstants::MapJsonName, map);
}
void GameDataManager::LoadShopOldJson() {
  LoadOldDocument(GameConstants::ShopJsonName, shopData);
}
void GameDataManager::LoadPlayerDataOldJson() {
  LoadOldDocument(GameConstants::PlayerDataJsonName, playerData);
}
