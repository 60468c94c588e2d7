// The end of a level: extra-mission reports and their second chance, the time-up second chance, the
// decision, the stars, the end panels with their counters, the saved result, the double-coins reward
// and the rate prompt.
#include <algorithm>

#include "engine/animation.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/motions.h"
#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/ads/Quillora.h"
#include "game/analytics/FacebookManager.h"
#include "game/analytics/LevelAnalytics.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/level/EprisodeManager.h"
#include "game/level/FeedbackMail.h"
#include "game/level/NextItemTable.h"
#include "game/level/PanelAnimationHandler.h"
#include "game/level/SoundManager.h"
#include "game/level/TimeText.h"
#include "game/remote/RemoteValues.h"
#include "game/upgrades/CheckUpdate.h"

namespace {

constexpr const char* kMapScene = "MapScene";
constexpr const char* kFillNextItemArea = "FillNextItemArea";
constexpr const char* kShowWinButtons = "ShowWinButtons";
constexpr const char* kFailInterstitial = "FailInterstitial";
constexpr const char* kOpenStoreRating = "OpenStoreRating";
// The win panel's stars pop in one by one once the panel has opened.
constexpr double kStarsPopAfter = 1 + PanelAnimationHandler::kOpenSeconds;
// Seconds between two stars: the third one pops 0.7 after the first.
constexpr double kStarPopEvery = 0.35;

void Show(engine::Node* node, bool on) {
  if (node) node->SetActive(on);
}

void SetText(engine::Label* label, const std::string& text) {
  if (label) label->text = text;
}

void PlayMusic(RestorentSoundMode mode) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetRestorentSound(mode);
}

void ShowBigBanner() {
  if (Quillora* ads = Quillora::Instance())
    ads->showBigBanner(Placeholders::Default, services::admob::AdPosition::BottomRight,
                       services::max::AdViewPosition::BottomRight);
}

void PlayParticles(engine::ParticleSystem* particles) {
  if (!particles) return;
  // The node is switched on before Play, so an effect that was hidden in the scene becomes
  // visible.
  particles->node()->SetActive(true);
  particles->Play();
}

}  // namespace

// --- Extra-mission reports ---

void EprisodeManager::ThrowItemInBin() {
  // Reports from the other parts of the level matter only if the level's mission forbids the
  // event; otherwise they are dropped here. The same holds for the two reports below. None of them
  // sets isItemBurn or isCustmerAngery, on which the stars depend.
  if (levelExtraMission == LevelExtaraMission::noItemTrash) ExtraMissionBreach();
}

void EprisodeManager::ItemBurn() {
  if (levelExtraMission == LevelExtaraMission::noItemBurn) ExtraMissionBreach();
}

void EprisodeManager::CustomerAngery() {
  const bool watched = levelExtraMission == LevelExtaraMission::noCustomerAngery ||
                       levelExtraMission == LevelExtaraMission::noCustomerUnhappy;
  // Once the clock has passed zero the time-up offer is open, and an angry customer must not
  // replace it with a mission offer.
  if (watched && remainingTime >= 0) ExtraMissionBreach();
}

void EprisodeManager::ExtraMissionBreach() {
  if (isEprisodeEnd) return;  // the level is decided already: no second chance over the end panels
  // The first breach opens the offer and the flag stays set for the rest of the level, even if the
  // video was watched. The second breach therefore ends the level as failed without asking.
  if (!isExtramisionCheck) {
    isExtramisionCheck = true;
    OpenSecondChance("OOPS!", RewardedVideoType::OnExtraMissionFail);
    return;
  }
  OnLevelCheck(false, true, "");
}

// --- Second-chance offer ---

void EprisodeManager::OpenSecondChance(const std::string& title, RewardedVideoType type) {
  SetText(UI.rewardedVideoPanelItems.title, title);
  PanelAnimationHandler::PanelOnOff(UI.panels.RewardedVideoPanel, true);
  // An older countdown has to end before the new one starts, or both would run and the older could
  // decline the new offer early.
  StopOfferCountdown();
  offerCountdown_ = StartCoroutine(OfferCountdown(kOfferSeconds));
  // Completing and declining both look at this type to know which offer they are answering.
  rewardedVideoType = type;
  // Game time stops once the panel is open. The countdown goes on, since it waits in real time.
  SetTimeScaleLater(0, PanelAnimationHandler::kOpenSeconds);
}

void EprisodeManager::StopOfferCountdown() {
  if (offerCountdown_) StopCoroutine(offerCountdown_);
  // Clearing the handle makes a repeated call harmless.
  offerCountdown_ = {};
}

engine::Sequence EprisodeManager::OfferCountdown(int seconds) {
  // Counts from 10 down to 0 inclusive, which is eleven texts of one second each. With the short
  // pause after them an unanswered offer is declined after about 11.1 seconds.
  for (int s = seconds; s >= 0; --s) {
    SetText(UI.rewardedVideoPanelItems.timer, TimeText(0, s));
    // A wait in game time would never end here, because the scale is 0 while the offer is open.
    co_await engine::WaitRealtime(1);
  }
  co_await engine::WaitRealtime(0.1);
  // Declining calls StopOfferCountdown, which would otherwise stop this very sequence while it is
  // still running.
  offerCountdown_ = {};  // ends by itself right after declining
  OnRewardedVideoDialougeskip();
}

void EprisodeManager::ShowRewardedVideo() {
  Quillora* ads = Quillora::Instance();
  // Without the ad layer the request counts as a video not completed, so nothing is granted.
  if (!ads) {
    OnRewardedVideoNotComplete();
    return;
  }
  // The ad layer calls back later; a controller gone by then (the scene left) takes no reward.
  const auto alive = [self = this] { return EprisodeManager::Instance() == self; };
  // Each callback calls alive() before touching this object. The check only compares the captured
  // pointer with the current instance and does not follow it, so it also works after OnDestroy has
  // unregistered the controller.
  ads->showRewardedVideoAds(
      Placeholders::Reward,
      [this, alive] {
        if (alive()) OnRewardedVideoComplete();
      },
      [this, alive] {
        if (alive()) OnRewardedVideoNotComplete();
      });
}

// What the video pays depends on the type set earlier: a second chance closes the offer and lets
// the play go on, while DoubleCoins, set by the end sequence after a win, doubles the level's
// coins.
void EprisodeManager::OnRewardedVideoComplete() {
  switch (rewardedVideoType) {
    case RewardedVideoType::OnExtraMissionFail:
    case RewardedVideoType::OnTimeUp:
      // The countdown has to stop first, or it would decline the offer after the reward was given
      // and end the level.
      StopOfferCountdown();
      CancelInvoke(kFreezeCall);
      engine::Time::SetTimeScale(1);
      // Half the level time in whole seconds: a level of 91 goes from -1 back to 45, and the timer
      // carries on from there. A forgiven mission breach leaves the clock as it is.
      if (rewardedVideoType == RewardedVideoType::OnTimeUp) remainingTime = eprisodeTime / 2;
      PanelAnimationHandler::PanelOnOff(UI.panels.RewardedVideoPanel, false);
      break;
    case RewardedVideoType::DoubleCoins: {
      if (isrewardedVideoCompleted) return;  // one doubling per level
      WinPanelItems& win = UI.winPanelItems;
      isrewardedPlay = true;
      Show(win.doubleCoinsBtn, false);
      isrewardedVideoCompleted = true;
      // The coin pieces are collected again from the children of coinsParent, and CoinShower walks
      // through this list by index.
      coin.clear();
      if (win.coinsParent)
        for (int i = 0; i < win.coinsParent->childCount(); ++i) coin.push_back(win.coinsParent->GetChild(i));
      if (!coin.empty()) StartCoroutine(CoinShower(0, 0));
      SoundManager::PlayEvent(&EventSounds::coinsAddSound);
      StartCoroutine(DoubleCounter());
      PlayParticles(win.coinsParticals);
      if (GameDataManager* store = GameDataManager::Instance())
        store->Change([&](GameData& d) {
          // SetValues has already paid these coins once when the win panel opened, so adding the
          // same amount again makes the double: 120 earned brings 240 in all. The field itself
          // keeps its value of 120.
          d.playerData.stats.currentCoins += eprisodeEarnedCoins;
          d.playerData.stats.TotalCoins += eprisodeEarnedCoins;
        });
      break;
    }
    case RewardedVideoType::none:
      break;
  }
}

// Nothing is granted and nothing is closed: an offer that is still open keeps its countdown and
// can be declined or tried again.
void EprisodeManager::OnRewardedVideoNotComplete() {}

void EprisodeManager::OnRewardedVideoDialougeskip() {
  StopOfferCountdown();
  CancelInvoke(kFreezeCall);
  // The end sequence waits in game time, so the scale has to be back at 1 before it is started
  // below.
  engine::Time::SetTimeScale(1);
  PanelAnimationHandler::PanelOnOff(UI.panels.RewardedVideoPanel, false);
  // The clock stands below 1 after a time-up, which is what lets OnLevelCheck accept this call
  // although neither argument is true.
  if (rewardedVideoType == RewardedVideoType::OnTimeUp) OnLevelCheck(false, false, "");
  if (rewardedVideoType == RewardedVideoType::OnExtraMissionFail) OnLevelCheck(false, true, "");
  // Cleared after both comparisons. The end sequence sets DoubleCoins only after its first waits,
  // so this line cannot wipe that out.
  rewardedVideoType = RewardedVideoType::none;
}

// --- The end sequence ---

void EprisodeManager::OnLevelCheck(bool allCustmersServed, bool isExtraMissionFail, const std::string&) {
  // The level is over when all customers are served, when the clock is below 1, or when the
  // mission has failed for good. Other calls are ignored, so callers may ask at any time.
  const bool over = allCustmersServed || remainingTime < 1 || isExtraMissionFail;
  if (!over || isEprisodeEnd) return;
  isEprisodeEnd = true;  // from here on the end cannot be asked for again
  StartCoroutine(EndSequence(allCustmersServed, isExtraMissionFail));
}

// Decides the result after short pauses, turns it into stars, and then follows either the win or
// the fail branch. The order matters: the stars must be known before SetValues stores them, and
// SetValues must run before the achievements are counted again.
engine::Sequence EprisodeManager::EndSequence(bool allCustmersServed, bool isExtraMissionFail) {
  GameManager& session = GameManager::Instance();
  bool isWin = false;
  // Set before the waiting customers are woken, so that they find the level finished when they
  // update.
  session.isGameComplete = true;
  if (custmerManager)  // the customers still waiting see the end and leave
    for (CustmersScript* figure : custmerManager->Custmers) figure->WakeUpdates();
  // The coins are compared with the target only after this pause, so a payment that arrives during
  // it still counts.
  co_await engine::Wait(1);
  co_await engine::Wait(0.1);

  const int targetCoins = CurrentEprisode().targetCoins;
  std::string failReason;  // what the fail panel tells the player
  // A broken mission loses whatever was earned. The serve-all mission asks only for all customers
  // served and none angry, without looking at the coin target. Other levels need both no customer
  // remaining and the target reached.
  if (isExtraMissionFail) {
    isWin = false;
    failReason = "The level's mission was broken";
  } else if (levelExtraMission == LevelExtaraMission::serveAllCustomer) {
    isWin = allCustmersServed && !isCustmerAngery;
    failReason = "Every customer had to leave happy";
  } else {
    const int remaining = custmerManager ? custmerManager->remainingCustmers : 0;
    isWin = remaining == 0 && eprisodeEarnedCoins >= targetCoins;
    if (remaining > 0)
      failReason = std::to_string(remaining) + (remaining == 1 ? " customer" : " customers") + " not served";
    // The two reasons are joined when both apply: with 2 customers left and 260 of 300 coins the
    // text is "2 customers not served, 40 coins short".
    if (eprisodeEarnedCoins < targetCoins)
      failReason +=
          (failReason.empty() ? "" : ", ") + std::to_string(targetCoins - eprisodeEarnedCoins) + " coins short";
  }
  co_await engine::Wait(1);

  // Being told that all customers were served is worth 3 stars, and a win without that report, for
  // example when the clock ran out with nobody remaining, is worth 2. A burned item or an angry
  // customer costs one star in either case, so a win gives at least 1.
  const bool clean = !isItemBurn && !isCustmerAngery;
  if (!isWin)
    earnedStars = 0;
  else if (allCustmersServed)
    earnedStars = clean ? 3 : 2;
  else
    earnedStars = clean ? 2 : 1;

  WinPanelItems& win = UI.winPanelItems;
  if (isWin) {
    // From here on a completed video means doubling the coins and no longer a second chance.
    rewardedVideoType = RewardedVideoType::DoubleCoins;
    for (int i = 0; i < earnedStars; ++i) {
      // The panel needs at least as many star entries as can be earned, which is three.
      engine::Node* star = win.stars[static_cast<size_t>(i)];
      Show(star, true);
      // The pops are scheduled before the panel opens. The 1 second within kStarsPopAfter stands
      // for the wait below that precedes the opening, so the two have to be changed together.
      if (star) engine::PopIn(star, kStarsPopAfter + kStarPopEvery * i);
    }
    ShowBigBanner();
    CustomAnalytics::LogEvent("Level_Completed_" + std::to_string(GlobalLevelNumber()));
    LevelAnalytics::Completed(GlobalLevelNumber());
    PlayParticles(win.confinitePartical);
    PlayMusic(RestorentSoundMode::Win);
    co_await engine::Wait(1);

    LevelEnded = true;
    Invoke(
        kFillNextItemArea, [this] { FillNextItemArea(); }, 2);
    PanelAnimationHandler::PanelOnOff(UI.panels.winPanel, true);
    // Stores the coins and stars and flushes them, which has to happen before CheckAchievment
    // loads the data again further down.
    SetValues(true);
    engine::Time::SetTimeScale(1);
    co_await engine::Wait(0.1);

    if (win.winPanelEarneCoinText) Show(win.winPanelEarneCoinText->node()->parent(), true);
    StartCoroutine(CoinBounce());
    StartCoroutine(WinCoinCounter());
    co_await engine::Wait(1);

    // Achievements that were already waiting at the start of the level do not raise the tag; only
    // a higher count does.
    if (CheckAchievment() > AcheivementsBeforeLevelStart) Show(win.AcheivementTag, true);
    Show(win.doubleCoinsBtn, true);
    Invoke(
        kShowWinButtons, [this] { Show(UI.winPanelItems.buttons, true); }, 2);
    SoundManager::PlayEvent(&EventSounds::coinsAddSound);
    co_return;
  }

  // The delay of the ad is measured in real time, so a changed time scale cannot stretch it.
  if (RemoteValues::isLevelFailAdDelay())
    Invoke(
        kFailInterstitial,
        [] {
          if (Quillora* ads = Quillora::Instance()) ads->ShowInterestitial(Placeholders::LevelComplete, nullptr);
        },
        2, /*realtime=*/true);
  PlayMusic(RestorentSoundMode::Fail);
  CustomAnalytics::LogEvent("Level_Failed_" + std::to_string(GlobalLevelNumber()));
  // Out of time is reported only if the mission was not broken. Serving everyone but falling short
  // of coins with time left goes down as not applicable.
  LevelAnalytics::Failed(GlobalLevelNumber(), !isExtraMissionFail && remainingTime < 1
                                                  ? FirebaseManager::LevelFailReason::OutOfTime
                                                  : FirebaseManager::LevelFailReason::NotApplicable);
  FailanelItems& fail = UI.failPanelItems;
  SetText(fail.EarnCoinText, std::to_string(eprisodeEarnedCoins));
  SetText(fail.ReqCoinText, "/" + std::to_string(targetCoins));
  SetText(fail.ReasonText, failReason);
  // The share of the target reached, kept between 0 and 1. A target of 0 gives a full bar instead
  // of a division by zero.
  const float fill =
      targetCoins > 0
          ? std::clamp(static_cast<float>(eprisodeEarnedCoins) / static_cast<float>(targetCoins), 0.0f, 1.0f)
          : 1.0f;
  if (fail.Bar) fail.Bar->fillAmount = fill;
  // Moves the handle along with the bar from x -205 when empty to 225 when full: 150 of 200 coins
  // fill 0.75 and place it at 117.5.
  if (fail.Handle) fail.Handle->localPosition = {fill * 430 - 205, 0, 0};
  ShowBigBanner();
  LevelEnded = true;
  PanelAnimationHandler::PanelOnOff(UI.panels.failPanel, true);
  // A lost level still pays its coins and is added to the failed levels.
  SetValues(false);
  engine::Time::SetTimeScale(1);
}

// Writes everything in one Change, so the level record and the player's totals move together. It
// adds to the totals each time it runs, so a second call for the same level would pay twice; the
// isEprisodeEnd guard keeps the end sequence to one run.
void EprisodeManager::SetValues(bool isWin) {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  store->Change([&](GameData& d) {
    const GameManager& session = GameManager::Instance();
    Resturant& restaurant = d.restorent.at(static_cast<size_t>(session.CurrentRestorent - 1));
    Eprisode& level = restaurant.eprisode.at(static_cast<size_t>(session.CurrentLevel - 1));
    Stats& stats = d.playerData.stats;

    // The record takes the latest amount, even if an earlier run earned more.
    level.eprisodeEarnedCoins = eprisodeEarnedCoins;
    stats.currentCoins += eprisodeEarnedCoins;
    stats.TotalCoins += eprisodeEarnedCoins;
    // Stars only go up, and the total grows by the difference: improving from 1 to 3 adds 2, while
    // a replay with 2 stars changes nothing.
    if (level.eprisodeStars < earnedStars) {
      stats.totalStars += earnedStars - level.eprisodeStars;
      level.eprisodeStars = earnedStars;
    }
    // True only for the newest unlocked level, and only if the restaurant has another one after
    // it.
    const bool opensNext = session.CurrentLevel == restaurant.unlockLevels &&
                           restaurant.unlockLevels < static_cast<int>(restaurant.eprisode.size());
    if (isWin && opensNext) {
      // Level numbers count from 1 and the list from 0, so the current number is the index of the
      // next level: after level 5 this opens eprisode[5], which is level 6.
      restaurant.eprisode[static_cast<size_t>(session.CurrentLevel)].isUnlocked = true;
      restaurant.unlockLevels += 1;
    } else if (isWin) {
      // Winning a replay, or the last level of the restaurant, opens nothing and returns supplies
      // instead.
      stats.currentSupplies += kReplaySuppliesRefund;
    }
    if (!isWin) stats.levelFailed += 1;
  });
  store->Flush();  // the level's result goes to the file at once
}

void EprisodeManager::FillNextItemArea() {
  WinPanelItems& win = UI.winPanelItems;
  const LevelUpdatedItem& updated = CheckUpdate::levelUpdatedItem;
  // An item updated by the player takes the place of the preview of the next unlock, so the two
  // pictures are not shown together.
  if (updated.isUpdateAnyThing) {
    if (win.nextUnlockItemImage) win.nextUnlockItemImage->node()->SetActive(false);
    if (win.UpdatedItemImage) {
      win.UpdatedItemImage->sprite = updated.updatedItemImage;
      win.UpdatedItemImage->node()->SetActive(true);
    }
    return;
  }
  if (win.UpdatedItemImage) win.UpdatedItemImage->node()->SetActive(false);
  const GameManager& session = GameManager::Instance();
  const GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  const auto next = NextItemOf(store->data.restorent, session.CurrentRestorent, session.CurrentLevel);
  // With no next item in the table the text and picture keep their present state.
  if (!next) return;
  SetText(win.nextUnlockItemText, next->text);
  if (!win.nextUnlockItemImage) return;
  if (!next->picture.empty()) win.nextUnlockItemImage->sprite = next->picture;
  // An entry without a picture still sets its text, but the image is hidden so that it does not
  // show an old sprite.
  win.nextUnlockItemImage->node()->SetActive(!next->picture.empty());
}

engine::Sequence EprisodeManager::WinCoinCounter() {
  WinPanelItems& win = UI.winPanelItems;
  SetText(win.winPanelEarneCoinText, "0");
  co_await engine::Wait(0.5);
  if (win.CounterSound) win.CounterSound->Play();
  co_await engine::Wait(0.1);
  const int total = eprisodeEarnedCoins;
  // About thirty steps whatever the amount: 100 coins count 3, 6 and so on up to 99, and the line
  // after the loop writes 100. Below 30 coins the step is 0, which would loop forever, so the
  // total appears directly.
  const int step = total / 30;
  if (step > 0)
    for (int shown = step; shown < total; shown += step) {
      SetText(win.winPanelEarneCoinText, std::to_string(shown));
      co_await engine::Wait(0.005);
    }
  SetText(win.winPanelEarneCoinText, std::to_string(total));
  co_await engine::Wait(0.1);
  if (win.CounterSound) win.CounterSound->Stop();
}

engine::Sequence EprisodeManager::CoinBounce() {
  engine::Node* coins = UI.winPanelItems.Coins;
  if (!coins) co_return;
  // Remembered before the first bounce, so that each bounce starts from the same place and the
  // coins do not drift.
  const engine::Vector3 rest = coins->localPosition;
  co_await engine::Wait(1);
  // Ends by itself once the coins are hidden. The pause of 2 seconds leaves room for the bounce of
  // 0.3.
  while (coins->activeInHierarchy()) {
    engine::Bounce(coins, rest, 50, 0.3);
    co_await engine::Wait(2);
  }
}

// Animates the label only; the doubled amount is paid separately. With 130 coins the step is 2, so
// the label runs from 132 to 258 and then shows 260. Below 60 coins it jumps straight to the
// double.
engine::Sequence EprisodeManager::DoubleCounter() {
  engine::Label* label = UI.winPanelItems.winPanelEarneCoinText;
  const int start = eprisodeEarnedCoins;
  const int end = 2 * start;
  const int increment = start / 60;
  if (increment > 0)
    for (int value = start + increment; value < end; value += increment) {
      co_await engine::Wait(0.001);
      SetText(label, std::to_string(value));
    }
  SetText(label, std::to_string(end));
}

engine::Sequence EprisodeManager::CoinShower(int index, double wait) {
  engine::Label* label = UI.winPanelItems.winPanelEarneCoinText;
  engine::Node* target = label ? label->node()->parent() : nullptr;
  for (size_t i = static_cast<size_t>(index); i < coin.size(); ++i) {
    // The wait grows by 0.025 with each piece, so the gaps widen: the first four leave at 0,
    // 0.025, 0.075 and 0.15 seconds.
    co_await engine::Wait(wait);
    engine::Node* piece = coin[i];
    // Without a target the piece is sent to its own position and so stays where it is.
    const engine::Vector3 destination = target ? target->position() : piece->position();
    engine::FlyTo(piece, destination);
    wait += 0.025;
  }
}

// --- Leaving a won level and the rate prompt ---

void EprisodeManager::OnNextEprisodeBtnPressed() {
  if (async || IsInvoking(kOpenRatePrompt)) return;  // already on the way out
  if (Quillora* ads = Quillora::Instance()) {
    ads->hideBigBanner();
    if (RemoteValues::isLevelCompleteAdDelay()) ads->ShowInterestitial(Placeholders::LevelComplete, nullptr);
  }
  GameManager& session = GameManager::Instance();
  session.restartData.ComingBackFrom = true;
  SoundManager::PlayEvent(&EventSounds::buttonClick);
  // The ad layer's review prompt, at the level its configuration names, takes the place of the rate
  // prompt below, so that the player is asked once.
  if (Quillora* ads = Quillora::Instance(); ads && ads->ShowRateUsDialog(GlobalLevelNumber())) {
    LoadScene(kMapScene);
    return;
  }
  const int level = session.CurrentLevel;
  // Asks after levels 3, 10, 17, 24 and so on of a restaurant. The map is not loaded in this case:
  // the buttons of the prompt do that, and the pending call blocks another press of the next
  // button until the prompt opens.
  if (level >= 3 && (level - 3) % 7 == 0) {
    PanelAnimationHandler::PanelOnOff(UI.panels.winPanel, false);
    Invoke(
        kOpenRatePrompt, [this] { PanelAnimationHandler::PanelOnOff(UI.panels.RateUsPanel, true); }, 1);
    // rateCount keeps the number of earlier prompts while the stored value is raised by one: the
    // first time they are 0 and 1.
    rateCount = engine::PlayerPrefs::GetInt(GameConstants::rateUsCount, 0);
    engine::PlayerPrefs::SetInt(GameConstants::rateUsCount, rateCount + 1);
    return;
  }
  LoadScene(kMapScene);
}

// Only leads on to the second panel, one second after the first is closed. The scene is left from
// the buttons of that panel.
void EprisodeManager::CLickOnLikeBtn() {
  PanelAnimationHandler::PanelOnOff(UI.panels.RateUsPanel, false);
  Invoke(
      kOpenStoreRating, [this] { PanelAnimationHandler::PanelOnOff(UI.panels.RateUsPanel2, true); }, 1);
}

void EprisodeManager::CLickOnFeedBackBtn() {
  if (async) return;
  engine::Application::OpenURL(FeedbackMailUrl(feedbackMailRecipient));
  PanelAnimationHandler::PanelOnOff(UI.panels.RateUsPanel, false);
  LoadScene(kMapScene);
}

// An argument of 1 closes the first panel, any other value the second; both then leave for the
// map.
void EprisodeManager::ClickOnNotNowBtn(int a) {
  PanelAnimationHandler::PanelOnOff(a == 1 ? UI.panels.RateUsPanel : UI.panels.RateUsPanel2, false);
  LoadScene(kMapScene);
}

void EprisodeManager::CLickOnRateUsBtn() {
  if (async) return;  // the reward is paid once, on the way out
  engine::Application::OpenURL(StorePageUrl(storePageAddress));
  PanelAnimationHandler::PanelOnOff(UI.panels.RateUsPanel2, false);
  if (GameDataManager* store = GameDataManager::Instance())
    store->Change([](GameData& d) {
      d.playerData.stats.currentJems += kRateGems;
      d.playerData.stats.TotalJems += kRateGems;
    });
  // Starting the load sets async, which is what the check at the top relies on to refuse a second
  // payment.
  LoadScene(kMapScene);
}
