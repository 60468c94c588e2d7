#include "game/data/GameDataManager.h"

#include <filesystem>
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
  if (!ClaimOrDestroy(this)) return;  // a later scene's store: the first one keeps the live tree
  node()->DontDestroyOnLoad();
  StartUp();
}

void GameDataManager::OnDestroy() {
  Unregister(this);
}

void GameDataManager::StartUp() {
  if (data.restorent.empty()) LoadDefaultJson();
  defaults_ = data;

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
  CopyProgress(oldData, data);
  SaveJson();
  CustomLogs::Log("Saved game: migrated to version " + version);
}

GameDataManager::ReadResult GameDataManager::ReadSavedGame(GameData& out, bool repairShape) {
  std::optional<std::string> text = engine::ReadFile(DocumentPath(SavedGameFile()));
  if (!text) return ReadResult::Missing;
  if (mainIsGood_ && *text == lastText_) {  // unchanged since the store wrote or read it
    out = lastTree_;
    return ReadResult::Read;
  }

  GameData parsed;
  std::string why;
  if (!engine::json::Parse(*text, parsed, &why)) {
    mainIsGood_ = false;
    const std::string aside = JsonHandler::KeepAside(SavedGameFile(), "corrupt");
    CustomLogs::LogError("Saved game " + SavedGameFile() + " cannot be read (" + why + "); " + KeptCopy(aside));
    return ReadResult::Unreadable;
  }

  if (repairShape && HasDefaults()) {
    const std::vector<std::string> differences = ShapeDifferences(parsed, defaults_);
    if (!differences.empty()) {
      for (const std::string& difference : differences) CustomLogs::Log("Saved game: " + difference);
      mainIsGood_ = false;
      const std::string aside = JsonHandler::KeepAside(SavedGameFile(), "before-repair");
      GameData repaired = defaults_;
      CopyProgress(parsed, repaired);
      CustomLogs::LogError("Saved game " + SavedGameFile() + " does not match the default game data; " +
                           KeptCopy(aside) +
                           "; repaired it by copying the player's progress onto the default game data");
      out = repaired;
      WriteSavedGame(repaired);
      return ReadResult::Read;
    }
  }

  Remember(*text, parsed);
  out = std::move(parsed);
  return ReadResult::Read;
}

void GameDataManager::Recover(GameData& out, bool repairShape) {
  if (!lastText_.empty()) {
    out = lastTree_;
    CustomLogs::LogError("Saved game: continuing from the game data this session last saved or loaded");
    return;
  }
  if (const std::optional<std::string> backup = engine::ReadFile(DocumentPath(BackupFile()))) {
    GameData parsed;
    std::string why;
    if (engine::json::Parse(*backup, parsed, &why)) {
      if (repairShape && HasDefaults() && !ShapeDifferences(parsed, defaults_).empty()) {
        GameData repaired = defaults_;
        CopyProgress(parsed, repaired);
        parsed = std::move(repaired);
      }
      out = std::move(parsed);
      CustomLogs::LogError("Saved game: continuing from the last good copy " + BackupFile());
      return;
    }
    CustomLogs::LogError("Saved game: the last good copy " + BackupFile() + " cannot be read either (" + why + ")");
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
      return;
    case ReadResult::Missing:
      CustomLogs::Log("Saved game: " + SavedGameFile() + " does not exist; keeping the game data in memory");
      return;
    case ReadResult::Unreadable:
      Recover(data, /*repairShape=*/true);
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
    case ReadResult::Unreadable:
      Recover(oldData, /*repairShape=*/false);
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
