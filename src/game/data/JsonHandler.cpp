/*
 * Maps document names to paths in the persistent-data folder and moves whole texts in and out. The
 * record overloads turn their record into text with engine::json::Dump and pass it to
 * SaveTextInJson, so the write and its error line have one home. Loads turn a failed read into an
 * empty string, which a caller cannot tell from an empty document.
 */
#include "game/data/JsonHandler.h"

#include <filesystem>
#include <system_error>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "game/data/CustomLogs.h"
#include "game/data/GameData.h"
#include "game/data/OldLayoutData.h"

namespace {

std::filesystem::path DocumentPath(const std::string& fileName) {
  return engine::Application::persistentDataPath() / fileName;
}

}  // namespace

std::string JsonHandler::LoadDataFromDefaultCreatedJson(const std::string& fileName) {
  return engine::Resources::LoadText(fileName).value_or(std::string());
}

std::string JsonHandler::LoadDataFromJson(const std::string& fileName) {
  return engine::ReadFile(DocumentPath(fileName)).value_or(std::string());
}

bool JsonHandler::SaveTextInJson(std::string_view text, const std::string& fileName) {
  std::string error;
  if (engine::WriteFileAtomically(DocumentPath(fileName), text, &error)) return true;
  CustomLogs::LogError("Could not save " + fileName + " (" + error + "); the previous copy is kept");
  return false;
}

bool JsonHandler::saveDataInJson(const GameData& data, const std::string& fileName) {
  return SaveTextInJson(engine::json::Dump(data), fileName);
}
bool JsonHandler::saveDataInJson(const Resturant& data, const std::string& fileName) {
  return SaveTextInJson(engine::json::Dump(data), fileName);
}
bool JsonHandler::saveDataInJson(const PlayerData& data, const std::string& fileName) {
  return SaveTextInJson(engine::json::Dump(data), fileName);
}
bool JsonHandler::saveDataInJson(const ShopData& data, const std::string& fileName) {
  return SaveTextInJson(engine::json::Dump(data), fileName);
}
bool JsonHandler::saveDataInJson(const Map& data, const std::string& fileName) {
  return SaveTextInJson(engine::json::Dump(data), fileName);
}

// The error_code overload keeps a failed query from throwing; a failure or a directory at the path
// gives false.
bool JsonHandler::IsJsonExists(const std::string& fileName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(DocumentPath(fileName), ec);
}

std::string JsonHandler::KeepAside(const std::string& fileName, std::string_view reason) {
  const std::string stem = fileName + "." + std::string(reason) + "-" + std::to_string(engine::Clock::UtcNowMs());
  std::string aside = stem;
  std::error_code ec;
  // An existing copy is not overwritten: if "a.json.corrupt-5" is taken, "a.json.corrupt-5-1" is
  // tried next, then "-2".
  for (int n = 1; std::filesystem::exists(DocumentPath(aside), ec); ++n) aside = stem + "-" + std::to_string(n);
  // Sets ec afresh, so the check below sees the copy's result and not that of the name search.
  std::filesystem::copy_file(DocumentPath(fileName), DocumentPath(aside), ec);
  if (ec) {
    CustomLogs::LogError("Could not keep a copy of " + fileName + ": " + ec.message());
    return {};
  }
  return aside;
}

void JsonHandler::DeleteAllJsons() {
  std::error_code ec;
  // When the folder cannot be opened, ec is set and the loop has no entries. Subfolders are
  // neither entered nor removed.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Application::persistentDataPath(), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    CustomLogs::Log(entry.path().string());
    std::filesystem::remove(entry.path(), ec);
  }
}
