#pragma once
// Reads and writes JSON documents in the app's persistent-data folder and reads shipped text assets.
// `fileName` includes ".json" for documents; text assets are named without an extension ("GameData").
#include <string>
#include <string_view>

struct GameData;
struct Resturant;
struct PlayerData;
struct ShopData;
struct Map;

class JsonHandler {
 public:
  // Text of the shipped text asset, or "" when there is none.
  static std::string LoadDataFromDefaultCreatedJson(const std::string& fileName);
  // Text of the document, or "" when it does not exist.
  static std::string LoadDataFromJson(const std::string& fileName);

  // Writes the record as compact JSON (keys in field order), replacing the document atomically: a
  // crash or power cut leaves either the old or the new document. Returns false, with an error line in
  // the debug log, when the document could not be written; the old one is then untouched.
  static bool saveDataInJson(const GameData& data, const std::string& fileName);
  static bool saveDataInJson(const Resturant& data, const std::string& fileName);
  static bool saveDataInJson(const PlayerData& data, const std::string& fileName);
  static bool saveDataInJson(const ShopData& data, const std::string& fileName);
  static bool saveDataInJson(const Map& data, const std::string& fileName);
  // The same for text already in JSON form.
  static bool SaveTextInJson(std::string_view text, const std::string& fileName);

  static bool IsJsonExists(const std::string& fileName);

  // Copies the document to "<fileName>.<reason>-<UTC milliseconds>" so it is kept before being
  // overwritten. Returns the copy's file name, or "" when it could not be copied.
  static std::string KeepAside(const std::string& fileName, std::string_view reason);

  // Deletes every file in the persistent-data folder (not only documents), logging each path first.
  static void DeleteAllJsons();
};
