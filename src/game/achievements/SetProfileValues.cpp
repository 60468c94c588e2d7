/*
 * Half a second after Start, the saved statistics are copied, reached achievement stages are
 * marked in the save, and the waiting rewards are counted. Rows are painted from the store when
 * they exist; until then copies are kept, and OnPanelMade paints from them. A tap on a collect
 * button starts two independent coroutines, one that pays the gems after a second and one that
 * only animates. The payment advances the stage, then repeats the marking and the counting, in
 * that order, because the count reads the flags that the marking sets.
 */
#include "game/achievements/SetProfileValues.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/analytics/FacebookManager.h"
#include "game/data/GameDataManager.h"
#include "game/level/SoundManager.h"
#include "game/map/MapSelectionScript.h"
#include "game/tutorial/TutorialPopUp.h"

namespace {

constexpr const char* kCollectCounterKey = "AchievementCollectCounter";
constexpr const char* kShowStatistics = "ShowStatistics";

// Accepts null so that results of RowChildAt can be passed straight in, even when the row or child
// does not exist.
void SetShown(engine::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetText(engine::Label* label, int value) {
  if (label) label->text = std::to_string(value);
}

}  // namespace

SetProfileValues* SetProfileValues::Instance() {
  return engine::SingleInstance<SetProfileValues>::Instance();
}

// The index is a position in the saved achievements list, so the cases must keep that list's
// order. Indexes 4 and 5 measure spending as total earned minus what is still held: 500 coins
// earned with 120 left gives 380. An index without a case measures 0.
int SetProfileValues::MeasuredValue(const Stats& s, int index) {
  switch (index) {
    case 0:
      return s.custmersServed;
    case 1:
      return s.spinWheelCount;
    case 2:
      return s.orderDlivers;
    case 3:
      return s.UpdateCount;
    case 4:
      return s.TotalCoins - s.currentCoins;
    case 5:
      return s.TotalJems - s.currentJems;
    case 6:
      return s.itemsInBin;
    case 7:
      return s.burnItems;
    case 8:
      return s.TotalCoins;
    case 9:
      return s.custmersServed;
    case 10:
      return s.totalStars;
    case 11:
      return s.suppliesUse;
    case 12:
      return s.angryCustmers;
    default:
      return 0;
  }
}

void SetProfileValues::Start() {
  Register(this);
  Invoke(
      kShowStatistics, [this] { ShowStatistics(); }, 0.5);
}

void SetProfileValues::OnDestroy() {
  Unregister(this);
}

// Keeps a copy of the statistics, so a panel made later shows the values of this moment. The copy
// is not refreshed after a reward is collected; CollectReward writes the new gem count to
// diamondText itself.
void SetProfileValues::ShowStatistics() {
  if (auto* store = GameDataManager::Instance()) {
    statistics_ = store->data.playerData.stats;
    statisticsShown_ = true;
    PaintStatistics();
  }
  // Marking comes first: updateNotificationText counts the no_collection flags that SetAchivement
  // sets.
  SetAchivement();
  updateNotificationText();
}

// Does nothing until ShowStatistics has taken its copy, so a panel made in the first half second
// is not filled with zeros.
void SetProfileValues::PaintStatistics() {
  if (!statisticsShown_) return;
  const Stats& s = statistics_;
  SetText(customer_served, s.custmersServed);
  SetText(coins_earned, s.TotalCoins);
  SetText(gems_earned, s.TotalJems);
  SetText(levels_tried, s.levelStart);
  SetText(levels_failed, s.levelFailed);
  SetText(angry_customers, s.angryCustmers);
  SetText(items_burned, s.itemsInBin);
  SetText(items_trashed, s.itemsInBin);
  SetText(customer_likes, s.HappyCustmers);
  if (diamondText) diamondText->text = std::to_string(s.currentJems);
}

// The row pointers must be in achievements before this runs, since the kept list is painted once
// and then dropped. From then on SetAchivement paints directly from the store. PaintWaiting comes
// last to move the waiting rows to the top and fill the counter inside the panel.
void SetProfileValues::OnPanelMade() {
  PaintStatistics();
  if (rowsShown_) PaintRows(rowsList_, rowsStats_);
  rowsList_.clear();
  PaintWaiting();
}

// Returns null for an index outside the list or an empty slot, which covers every index while the
// panel is not made. Rows are looked up in the vector, not by sibling position, so reordering them
// on screen does not change which achievement a number means.
engine::Node* SetProfileValues::RowChildAt(int achievementNo, int child) const {
  if (achievementNo < 0 || achievementNo >= static_cast<int>(achievements.size())) return nullptr;
  engine::Node* row = achievements[static_cast<size_t>(achievementNo)];
  return row ? row->GetChild(child) : nullptr;
}

// Marks each achievement whose current stage is reached, then paints the rows or keeps a copy for
// later. It works on freshly loaded data, so changes to the store must be saved before the call.
void SetProfileValues::SetAchivement() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  store->LoadJson();
  std::vector<Achievement>& list = store->data.playerData.achievements;
  const Stats& stats = store->data.playerData.stats;
  bool marked = false;  // a stage newly waits for its reward to be collected
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    Achievement& a = list[static_cast<size_t>(i)];
    // After the last reward the stage equals the number of targets, so without this check the
    // lookup below would read past the end.
    const bool inStage = a.stage >= 0 && a.stage < static_cast<int>(a.stage_targets.size());
    if (inStage && MeasuredValue(stats, i) >= a.stage_targets[static_cast<size_t>(a.stage)].target &&
        a.collect_achive == 0) {
      // Only a change from unmarked to marked counts, so repeated calls with nothing new do not
      // write the save.
      marked = marked || a.no_collection != 1;
      a.no_collection = 1;
    }
  }
  rowsShown_ = true;
  if (achievements.empty()) {
    // Until the rows are made, what they will show is what the last call showed: a stage only moves on
    // by a collect button in a made row, so nothing shown before then is taken back.
    rowsList_ = list;
    rowsStats_ = stats;
  } else {
    PaintRows(list, stats);
  }
  if (marked) store->SaveJson();
}

// A row is in one of three states: in progress, reached with its collect button shown, or
// completed. A reached row still gets its reward, bar and description, because only the completed
// state skips the rest.
void SetProfileValues::PaintRows(const std::vector<Achievement>& list, const Stats& stats) {
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    const Achievement& a = list[static_cast<size_t>(i)];
    const int value = MeasuredValue(stats, i);
    if (auto* name = RowChildAt(i, kRowName))
      if (auto* label = name->GetComponent<engine::Label>()) label->text = a.name;
    const bool inStage = a.stage >= 0 && a.stage < static_cast<int>(a.stage_targets.size());
    if (inStage && value >= a.stage_targets[static_cast<size_t>(a.stage)].target && a.collect_achive == 0)
      SetShown(RowChildAt(i, kRowCollect), true);
    // Must come before the inStage check: a completed achievement has a stage past its last target
    // and would otherwise be skipped without its trophy icon and mark.
    if (a.collect_achive == 1) {
      if (auto* icon = RowChildAt(i, kRowIcon)) icon->GetComponent<engine::Image>()->sprite = trophyImage;
      SetShown(RowChildAt(i, kRowCompleted), true);
      hideExtraThings(i);
      continue;
    }
    if (!inStage) continue;
    const Stage_targets& t = a.stage_targets[static_cast<size_t>(a.stage)];
    if (auto* rewardNode = RowChildAt(i, kRowReward))
      if (auto* label = rewardNode->GetComponent<engine::Label>()) label->text = std::to_string(t.reward);
    showBarFillingValue(i, t.target, value);
    const auto index = static_cast<size_t>(i);
    // The word lists may be shorter than the achievements list; a missing entry becomes an empty
    // string.
    const std::string left = index < leftTargetText.size() ? leftTargetText[index] : "";
    const std::string right = index < rightTargetText.size() ? rightTargetText[index] : "";
    // The number appears only for targets above 1: with the words "Serve" and "guests", target 50
    // gives "Serve 50 guests" and target 1 gives "Serve guests".
    if (auto* description = RowChildAt(i, kRowDescription))
      if (auto* label = description->GetComponent<engine::Label>())
        label->text = t.target > 1 ? left + " " + std::to_string(t.target) + " " + right : left + " " + right;
  }
}

// The value is capped at the target, so 70 against a target of 50 shows "50 / 50" and a full bar,
// while 20 shows "20 / 50" and a fill of 0.4. A target of zero or less leaves the bar untouched
// and avoids dividing by zero.
void SetProfileValues::showBarFillingValue(int index, int targetValue, int currentValue) {
  engine::Node* bar = RowChildAt(index, kRowProgressBar);
  if (!bar || targetValue <= 0) return;
  const int shown = std::min(currentValue, targetValue);
  if (engine::Node* fill = bar->GetChild(0))
    if (auto* image = fill->GetComponent<engine::Image>())
      image->fillAmount = std::clamp(static_cast<float>(shown) / static_cast<float>(targetValue), 0.0f, 1.0f);
  if (engine::Node* text = bar->GetChild(1))
    if (auto* label = text->GetComponent<engine::Label>())
      label->text = std::to_string(shown) + " / " + std::to_string(targetValue);
}

void SetProfileValues::updateNotificationText() {
  auto* store = GameDataManager::Instance();
  if (!store) return;
  const std::vector<Achievement>& list = store->data.playerData.achievements;
  waiting_.clear();
  for (int i = 0; i < kAchievementCount && i < static_cast<int>(list.size()); ++i) {
    if (list[static_cast<size_t>(i)].no_collection != 1) continue;
    waiting_.push_back(i);
    // Event numbers start at 1, so list index 0 is logged as achievement 1. The collected event
    // uses the same numbering.
    CustomAnalytics::LogEvent("Achievement_" + std::to_string(i + 1) + "_Complete");
  }
  PaintWaiting();
  if (!Trophy) return;
  // The rotation loops forever, so the old tween is stopped and the angle reset before a new one
  // starts. Otherwise tweens would pile up, and the trophy would keep swinging or stay tilted once
  // nothing waits.
  engine::Tween::KillAll(Trophy);
  Trophy->localEulerAngles = {0, 0, 0};
  if (!waiting_.empty()) {
    engine::Tween::Rotate(Trophy, {0, 0, 15}, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::PlayerPrefs::GetInt("AchivmentTutourial", 0) == 0 && mSS) SetShown(mSS->tutorialImage, false);
  }
}

void SetProfileValues::PaintWaiting() {
  // Waiting rows go first, the last achievement at the top. The set of waiting rows only grows until a
  // row is collected, so painting the last set alone orders the rows as every call did.
  for (int i : waiting_)
    if (i < static_cast<int>(achievements.size()) && achievements[static_cast<size_t>(i)])
      achievements[static_cast<size_t>(i)]->SetAsFirstSibling();
  // The counter's parent node is hidden along with it at zero, so no empty badge remains.
  for (engine::Label* label : {notificationText, notificationInDialogueText}) {
    if (!label) continue;
    label->text = std::to_string(waiting_.size());
    SetShown(label->node()->parent(), !waiting_.empty());
  }
}

// The number is recorded before the coroutines start, which is what blocks a second tap.
// CollectReward removes it again after its one-second wait.
void SetProfileValues::btnCollectReward(int achievementNo) {
  if (collecting_.contains(achievementNo)) return;
  collecting_.insert(achievementNo);
  StartCoroutine(CollectReward(achievementNo));
  StartCoroutine(GemFlight(0, achievementNo, 0));
}

// Everything is looked up after the wait, because the store and its data may have changed in that
// second.
engine::Sequence SetProfileValues::CollectReward(int n) {
  co_await engine::Wait(1.0);
  // Released before the early exits, so an attempt that ends without paying does not block the
  // button for good.
  collecting_.erase(n);
  auto* store = GameDataManager::Instance();
  if (!store) co_return;
  store->LoadJson();
  std::vector<Achievement>& list = store->data.playerData.achievements;
  if (n < 0 || n >= static_cast<int>(list.size())) co_return;
  Achievement& a = list[static_cast<size_t>(n)];
  // Checked on the reloaded data: only a stage still marked as waiting pays, and the stage must
  // have a target to read the reward from.
  if (a.no_collection != 1 || a.stage < 0 || a.stage >= static_cast<int>(a.stage_targets.size())) co_return;
  if (auto* icon = RowChildAt(n, kRowIcon)) icon->GetComponent<engine::Image>()->sprite = trophyImage;
  const int gemsWon = a.stage_targets[static_cast<size_t>(a.stage)].reward;
  // Both numbers rise together, so a reward does not count as spending. With 60 earned, 20 held
  // and a reward of 5 they become 65 and 25, and index 5 still measures 40.
  store->data.playerData.stats.currentJems += gemsWon;
  store->data.playerData.stats.TotalJems += gemsWon;
  // The gems are saved before the next call because it begins by loading the save again.
  store->SaveJson();
  CheckingAchievementCollectionNo(n);
  store->LoadJson();
  if (diamondText) diamondText->text = std::to_string(store->data.playerData.stats.currentJems);
  engine::PlayerPrefs::SetInt(kCollectCounterKey, engine::PlayerPrefs::GetInt(kCollectCounterKey, 0) + 1);
  // The next stage may already be reached. With targets 10 and 20 and a value of 25, collecting
  // the first reward hides the button, and this call marks the second stage and shows it again.
  SetAchivement();
  updateNotificationText();
  if (mSS) mSS->SetHeader();
}

// Moves an achievement on after its reward is paid. With three targets, stage 0 becomes 1 and 1
// becomes 2; collecting at stage 2 sets collect_achive and leaves the stage at 3, one past the
// last target. The caller must have checked the store and the index, as neither is checked here.
void SetProfileValues::CheckingAchievementCollectionNo(int n) {
  auto* store = GameDataManager::Instance();
  store->LoadJson();
  CustomAnalytics::LogEvent("Achievement_" + std::to_string(n + 1) + "_Collected");
  Achievement& a = store->data.playerData.achievements[static_cast<size_t>(n)];
  const int stages = static_cast<int>(a.stage_targets.size());
  if (a.stage + 1 == stages) {
    a.collect_achive = 1;
    SetShown(RowChildAt(n, kRowCompleted), true);
    a.no_collection = 0;
    hideExtraThings(n);
  } else if (a.stage < stages - 1) {
    SetShown(RowChildAt(n, kRowCollect), false);
    a.no_collection = 0;
  }
  a.stage += 1;
  store->SaveJson();
}

// The range covers the reward, the progress bar and the collect button, so a completed row cannot
// be tapped again.
void SetProfileValues::hideExtraThings(int n) {
  for (int child = kRowProgressFirst; child <= kRowProgressLast; ++child) SetShown(RowChildAt(n, child), false);
}

// Each gem starts the next one after its own wait, and each wait is 0.05 longer than the one
// before: gems leave at 0, 0.05, 0.15 and 0.30 seconds. An empty slot ends the chain, and gems
// after it do not fly.
engine::Sequence SetProfileValues::GemFlight(int k, int n, double wait) {
  if (k >= static_cast<int>(gems.size()) || !gems[static_cast<size_t>(k)]) co_return;
  engine::Node* gem = gems[static_cast<size_t>(k)];
  if (engine::Node* start = RowChildAt(n, kRowGemStart)) {
    engine::Vector3 at = start->position();
    at.x += static_cast<float>(engine::Random::Range(-2, 2));
    at.y += static_cast<float>(engine::Random::Range(-2, 2));
    gem->SetPosition(at);
  }
  co_await engine::Wait(wait);
  if (k + 1 < static_cast<int>(gems.size())) StartCoroutine(GemFlight(k + 1, n, wait + 0.05));
  engine::Node* target = position2;
  // Grow, settle, move and shrink take 0.05, 0.15, 0.5 and 0.1 seconds, so the first gem is done
  // after 0.8 seconds, before the reward is paid. The gem ends at scale zero, and the next flight
  // scales it up again. Without a target it stays where it is.
  engine::Tween::Scale(gem, {1.1f, 1.1f, 1.1f}, 0.05).OnComplete([gem, target] {
    SoundManager::PlayEvent(&EventSounds::gemsAddSound);
    engine::Tween::Scale(gem, {1, 1, 1}, 0.15).OnComplete([gem, target] {
      if (!target) return;
      engine::Tween::Move(gem, target->position(), 0.5).OnComplete([gem] {
        engine::Tween::Scale(gem, {0, 0, 0}, 0.1);
      });
    });
  });
}

void SetProfileValues::ClickOnStatusBtn() {
  if (!mSS) return;
  mSS->OnCompleteTutorial();
  // The map's pointer and bubble of the achievement tutorial go once the trophy is tapped.
  SetShown(mSS->tutorialImage, false);
  if (mSS->TutorialPopUp) SetShown(mSS->TutorialPopUp->node(), false);
  if (mSS->AcheivementButton)
    if (auto* animator = mSS->AcheivementButton->GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

void SetProfileValues::ClickOnPanelStatusBtn() {
  if (isinTutorial) SetAchivement();
}
