#include "game/data/GameDataManager.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "game/data/CustomLogs.h"
#include "game/data/GameConstants.h"
#include "game/data/JsonHandler.h"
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

// Makes "GameData.json.bak" another name of the current saved game. The save that follows writes a new
// file and renames it over "GameData.json", so the backup keeps the document as it was: a hard link
// costs no copy. Where links are not supported the file is copied.
void BackUpSavedGame() {
  std::error_code ec;
  const auto saved = DocumentPath(SavedGameFile());
  const auto staged = DocumentPath(BackupFile() + ".tmp");
  std::filesystem::remove(staged, ec);
  std::filesystem::create_hard_link(saved, staged, ec);
  if (ec) std::filesystem::copy_file(saved, staged, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(staged, DocumentPath(BackupFile()), ec);
  if (ec) CustomLogs::Log("Saved game: could not refresh " + BackupFile() + " (" + ec.message() + ")");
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
  if (HasRegistered() && engine::SingleInstance<GameDataManager>::Instance() != this) {
    node()->Destroy();  // a later scene's store: the first one keeps the live tree
    return;
  }
  RegisterAndKeep();
  StartUp();
}

void GameDataManager::OnDestroy() {
  Unregister(this);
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
  if (probe.status == engine::FileText::Status::Missing && HasDefaults() && ReadBackup(data)) {
    CustomLogs::LogError("Saved game: " + SavedGameFile() + " is missing; restored the saved game from " +
                         BackupFile());
    WriteSavedGame(data);
  }

  const bool saved = isJsonExists();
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

  if (isJsonExists())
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
  const std::string line = "Saved game " + why + "; the game goes on without saving, and leaves it and " +
                           BackupFile() + " as they are";
  CustomLogs::LogError(line);
  std::cerr << "emberfold: " << line << "\n";
}

bool GameDataManager::ReadBackup(GameData& out) const {
  const engine::FileText file = engine::ReadTextFile(DocumentPath(BackupFile()));
  if (!file.read()) return false;
  GameData parsed;
  std::string why;
  if (!engine::json::Parse(file.text, parsed, &why)) {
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
  engine::FileText file = engine::ReadTextFile(DocumentPath(SavedGameFile()));
  if (file.status == engine::FileText::Status::Missing) return ReadResult::Missing;
  if (!file.read()) {
    if (!savingStopped_) StopSaving(SavedGameFile() + " " + file.why);
    return ReadResult::Refused;
  }
  if (mainIsGood_ && file.text == lastText_) {  // unchanged since the store wrote or read it
    out = lastTree_;
    return ReadResult::Read;
  }

  GameData parsed;
  std::string why;
  int warnings = 0;
  if (!engine::json::Parse(file.text, parsed, &why, &warnings)) {
    mainIsGood_ = false;
    const std::string aside = JsonHandler::KeepAside(SavedGameFile(), "corrupt");
    CustomLogs::LogError("Saved game " + SavedGameFile() + " cannot be read (" + why + "); " + KeptCopy(aside));
    return ReadResult::Unreadable;
  }

  const std::vector<std::string> differences =
      repairShape && HasDefaults() ? ShapeDifferences(parsed, defaults_) : std::vector<std::string>();
  if (differences.empty() && warnings == 0) {
    Remember(file.text, parsed);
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
  CustomLogs::LogError("Saved game " + SavedGameFile() +
                       (differences.empty() ? " has fields of the wrong type; " : " does not match the default game data; ") +
                       KeptCopy(aside) + "; repaired it by copying the player's progress onto the default game data");
  PreferBackupIfAhead(repaired);
  out = repaired;
  WriteSavedGame(repaired);
  return ReadResult::Read;
}

void GameDataManager::Recover(GameData& out) {
  if (!lastText_.empty()) {
    out = lastTree_;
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

void GameDataManager::Remember(std::string& text, const GameData& tree) {
  lastText_.swap(text);
  lastTree_ = tree;
  mainIsGood_ = true;
}

bool GameDataManager::WriteSavedGame(const GameData& tree) {
  if (savingStopped_) return false;
  scratch_.clear();
  engine::json::DumpTo(scratch_, tree);
  if (mainIsGood_ && isJsonExists()) BackUpSavedGame();
  if (!JsonHandler::SaveTextInJson(scratch_, SavedGameFile())) return false;
  Remember(scratch_, tree);
  return true;
}

void GameDataManager::LoadJson() {
  switch (ReadSavedGame(data, /*repairShape=*/true)) {
    case ReadResult::Read:
    case ReadResult::Refused:  // the game goes on with what it holds
      return;
    case ReadResult::Missing:
      CustomLogs::Log("Saved game: " + SavedGameFile() + " does not exist; keeping the game data in memory");
      return;
    case ReadResult::Unreadable:
      Recover(data);
      WriteSavedGame(data);
      return;
  }
}

bool GameDataManager::SaveJson() {
  return WriteSavedGame(data);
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
  if (!engine::json::Parse(text, data, &why))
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
