#pragma once
// The profile panel of the map: the player's lifetime statistics and the achievements. Each achievement
// measures one statistic against its stage targets; a reached stage waits with a collect button, its
// gems are paid one second after the tap and the next stage opens; after the last stage the row shows
// the completed mark. The trophy button's counter shows how many rewards wait.
//
// Preference: "AchievementCollectCounter" (rewards collected so far).
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"
#include "game/data/GameData.h"
#include "game/map/MadeOnOpen.h"

namespace engine {
class Label;
}  // namespace engine
class MapSelectionScript;

class SetProfileValues : public engine::Component, public engine::SingleInstance<SetProfileValues> {
 public:
  // The children of an achievement row, by position.
  enum RowChild {
    kRowName = 0,
    kRowDescription = 1,
    kRowIcon = 2,
    kRowProgressFirst = 3,  // 3 to 7: the parts of a stage in progress
    kRowReward = 4,
    kRowGemStart = 5,
    kRowProgressBar = 6,  // child 0 the fill, child 1 the value and target
    kRowCollect = 7,
    kRowProgressLast = 7,
    kRowCompleted = 8,
  };
  static constexpr int kAchievementCount = 13;

  static SetProfileValues* Instance();

  // Set in the scene: the statistics.
  engine::Label* customer_served = nullptr;
  engine::Label* coins_earned = nullptr;
  engine::Label* gems_earned = nullptr;
  engine::Label* levels_tried = nullptr;
  engine::Label* levels_failed = nullptr;
  engine::Label* angry_customers = nullptr;
  engine::Label* items_burned = nullptr;
  engine::Label* items_trashed = nullptr;
  engine::Label* customer_likes = nullptr;
  // The achievement rows, in list order, and the words around each one's target.
  std::vector<engine::Node*> achievements;
  std::vector<std::string> leftTargetText;
  std::vector<std::string> rightTargetText;
  std::string trophyImage;            // icon of a collected achievement
  std::vector<engine::Node*> gems;    // pictures of the gem flight
  engine::Node* position2 = nullptr;  // where the gems fly to
  engine::Label* diamondText = nullptr;
  engine::Label* notificationText = nullptr;            // on the map's trophy button
  engine::Label* notificationInDialogueText = nullptr;  // inside the panel
  engine::Node* Trophy = nullptr;
  engine::Node* StatsButton = nullptr;
  MapSelectionScript* mSS = nullptr;
  // The panel (the rows, statistics, gems and the in-panel counter), made when the trophy is first tapped.
  MadeOnOpen panel;

  // The value an achievement measures (by list index).
  static int MeasuredValue(const Stats& stats, int index);

  // Recomputes every row from the saved game and saves it.
  void SetAchivement();
  // Recounts the waiting rewards into both counters.
  void updateNotificationText();
  // A row's collect button. A second tap while the first one's reward is on its way does nothing.
  void btnCollectReward(int achievementNo);
  // The map's trophy button: ends the map's achievement tutorial.
  void ClickOnStatusBtn();
  void ClickOnPanelStatusBtn();
  void showBarFillingValue(int index, int targetValue, int currentValue);
  // The panel was just made: it shows what it would show had it been made with the map.
  void OnPanelMade();

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowStatistics();
  void PaintStatistics();
  void PaintRows(const std::vector<Achievement>& list, const Stats& stats);
  void PaintWaiting();
  void CheckingAchievementCollectionNo(int achievementNo);
  void hideExtraThings(int achievementNo);
  engine::Node* RowChildAt(int achievementNo, int child) const;
  engine::Sequence CollectReward(int achievementNo);
  engine::Sequence GemFlight(int gem, int achievementNo, double wait);

  bool isinTutorial = false;
  std::set<int> collecting_;  // achievements whose reward is on its way
  // What the panel shows, kept while it is not made yet.
  bool statisticsShown_ = false;
  Stats statistics_;
  bool rowsShown_ = false;
  std::vector<Achievement> rowsList_;
  Stats rowsStats_;
  std::vector<int> waiting_;  // achievements whose reward waits, in list order
};
