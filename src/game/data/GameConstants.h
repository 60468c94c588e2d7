#pragma once
// Document names and preference keys used across the game.
// A document's file name is its name followed by ".json"; the shipped asset has no extension.

struct GameConstants {
  // Documents.
  static constexpr const char* GameDataJsonName = "GameData";
  static constexpr const char* MapJsonName = "MapJson";                // old layout
  static constexpr const char* RestorentJsonName = "RestorentJson";    // old layout
  static constexpr const char* Restorent2JsonName = "Restorent2Json";  // names no document
  static constexpr const char* PlayerDataJsonName = "PlayerDataJson";  // old layout
  static constexpr const char* ShopJsonName = "ShopJson";              // old layout

  // Preference keys.
  static constexpr const char* isDailySpinForFirstTime = "IsDailySpinForFirstTime";
  static constexpr const char* dailySpinInMiliSecondsToStore = "DailySpinInMiliSecondsToStore";
  static constexpr const char* achievementCollectCounter = "AchievementCollectCounter";
  static constexpr const char* lastMiliSec = "LastMiliSec";
  static constexpr const char* soundVolume = "SoundVolume";
  static constexpr const char* musicVolume = "MusicVolume";
  static constexpr const char* rateUsCount = "RateUsCount";
  static constexpr const char* lastCustmizationDailougeShowOnLevel = "LastCustmizationDailougeShowOnLevel";
  // The app version for which the saved game was last migrated (string, default "0").
  static constexpr const char* applicationCurrentVersion = "ApplicationCurrentVersion";

  // Not a key: set while the burned-item hint is shown. Lives for the session like GameManager
  // (GameManager::ResetSession clears it).
  static inline bool burnTutorial = false;
};
