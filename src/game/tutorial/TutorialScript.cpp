/*
 * Steps through a level's script as reports arrive. Start decides whether the tutorial runs;
 * Report passes each event to CheckTutorial, which tests it against the step on show and then
 * calls ShowStep or GroupEnd. Showing a step locks the buttons, advances currntstep and frees the
 * target, in that order, so while a step is on show currntstep already stands for the one after
 * it. The burn and bin hints share the lock, hand and bubble but leave the step counters alone.
 */
#include "game/tutorial/TutorialScript.h"

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/customers/CustmerManager.h"
#include "game/customers/CustmersScript.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/tutorial/SceneButtons.h"
#include "game/tutorial/TipTutorial.h"
#include "game/tutorial/TutorialPointer.h"
#include "game/tutorial/TutorialPopUp.h"

namespace {

constexpr const char* kTipStep = "TipStep";

// Prefers the node's own button, then looks through its children, inactive ones included; null
// when there is none.
engine::Button* ButtonOn(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* button = node->GetComponent<engine::Button>()) return button;
  return node->GetComponentInChildren<engine::Button>(true);
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

void TutorialScript::Awake() {
  if (!ClaimOrDestroy(this)) return;
  // The flag lives in the game manager rather than here, so a value left by an earlier level is
  // cleared before Start decides.
  GameManager::Instance().isInTutorial = false;
}

void TutorialScript::Start() {
  GameDataManager* store = GameDataManager::Instance();
  if (!store) return;
  store->LoadJson();
  const GameManager& session = GameManager::Instance();
  const auto& restorent = store->data.restorent;
  // Restaurant and level count from 1: restaurant 3, level 5 reads restorent[2].eprisode[4].
  // Numbers outside the data leave the tutorial off.
  const int r = session.CurrentRestorent - 1, l = session.CurrentLevel - 1;
  if (r < 0 || r >= static_cast<int>(restorent.size()) || l < 0 ||
      l >= static_cast<int>(restorent[static_cast<size_t>(r)].eprisode.size()))
    return;
  const Eprisode& level = restorent[static_cast<size_t>(r)].eprisode[static_cast<size_t>(l)];
  // Only a level with a script: the easier mode without steps would freeze the clock for good.
  if (level.isNewItemUnlocked && !level.isTutorialCompleted && CurrentScript())
    GameManager::Instance().isInTutorial = true;
}

void TutorialScript::OnDisable() {
  if (TutorialPopUp) TutorialPopUp->node()->SetActive(false);
}

void TutorialScript::OnDestroy() {
  Unregister(this);
}

// Gives null both for a level outside the list and for one without groups, so callers need a
// single test.
const Tutorial* TutorialScript::CurrentScript() const {
  const int index = GameManager::Instance().CurrentLevel - 1;
  if (index < 0 || index >= static_cast<int>(tutorial.size())) return nullptr;
  const Tutorial& script = tutorial[static_cast<size_t>(index)];
  return script.tutorialsteps.empty() ? nullptr : &script;
}

void TutorialScript::LockAll() {
  b.LockAll();
}

void TutorialScript::Lock() {
  LockAll();
  // Counted here rather than in CheckTutorial, so a step whose target is not found does not
  // advance and a later report tries it again.
  currntstep += 1;
}

void TutorialScript::PointAt(engine::Vector3 position, float scale, engine::Button* target, const std::string& text) {
  if (TutorialImage) {
    if (auto* pointer = TutorialImage->GetComponent<TutorialPointer>())
      pointer->PointAt(position, scale);
    else {
      TutorialImage->localScale = {scale, scale, 1};
      TutorialImage->SetPosition(position);
      TutorialImage->SetActive(true);
    }
  }
  if (TutorialPopUp) {
    TutorialPopUp->ShowAwayFrom(position);
    TutorialPopUp->Show_TutorialText(text);
  }
  // Has to come after the lock, which would otherwise switch the target off again.
  if (target) target->interactable = true;
}

void TutorialScript::StartTutorial() {
  if (GameManager::Instance().isInTutorial) LockAll();
}

void TutorialScript::CheckTutorial(const std::string& name) {
  // Reports before the first "custmer" are ignored; from then on this stays set.
  if (name == "custmer") istutorialstart = true;
  if (!istutorialstart || !GameManager::Instance().isInTutorial) return;
  const Tutorial* script = CurrentScript();
  if (!script || currentTutorial < 1 || currentTutorial > static_cast<int>(script->tutorialsteps.size())) return;
  const Tutorialsteps& group = script->tutorialsteps[static_cast<size_t>(currentTutorial - 1)];
  // With currntstep 1 nothing of this group is on show, so any report passes. At 2 the step on
  // show is steps[0], hence the index currntstep - 2. The report only has to contain the id, and a
  // step with the id "egg" accepts any name.
  if (currntstep > 1 && currntstep <= group.stepsCount) {
    const Steps& shown = group.steps[static_cast<size_t>(currntstep - 2)];
    if (!Contains(name, shown.id.c_str()) && shown.id != "egg") return;
  }
  // With stepsCount 3, currntstep is 4 once the third step shows, so the next report closes the
  // group.
  if (currntstep > group.stepsCount) {
    GroupEnd();
    return;
  }
  ShowStep(group.steps[static_cast<size_t>(currntstep - 1)]);
}

void TutorialScript::ShowStep(const Steps& step) {
  switch (step.stepType) {
    case StepType::Custmer: {
      for (CustmersScript* customer : SceneComponents<CustmersScript>()) {
        // Only a visible customer whose order is placed will do; if there is none, the step stays
        // uncounted and waits for another report.
        if (!customer->node()->activeInHierarchy() || !customer->isOrderPlaced) continue;
        engine::Button* seat = customer->seatButton();
        if (!seat) continue;
        Lock();
        PointAt(seat->node()->position(), kCustmerScale, seat, step.Instruction);
        return;
      }
      return;
    }
    case StepType::MainFood:
      for (MainFoodItem* source : SceneComponents<MainFoodItem>()) {
        if (source->name != step.id) continue;
        // A source that fills by itself is pointed at once it holds an item: a tap before that sends the
        // waiter to an empty source, and the item coming out later would end the step with empty hands.
        if (!source->isreadyToNextProcess && !source->isStartManually) {
          // Returns without Lock, so the step still counts as not shown while the source fills.
          WaitForSource(step);
          return;
        }
        // A report can bring the step here while a repeated look is still scheduled; that look is
        // no longer needed.
        CancelInvoke(kWaitForSource);
        Lock();
        engine::Vector3 at = source->node()->position();
        // Drinks are tall: the hand goes higher, as long as it still points at the source's button.
        const bool drink =
            Contains(source->name, "orange") || Contains(source->name, "pomegranate") || Contains(source->name, "coke");
        // The raise must stay within the upper half of the source: at a height of 240, 100 is
        // below 120 and applies; at 180 it exceeds 90 and the hand stays on the centre.
        if (drink && kDrinkRaise < source->node()->size.y / 2) at.y += kDrinkRaise;
        PointAt(at, kPlaceScale, ButtonOn(source->node()), step.Instruction);
        return;
      }
      return;
    case StepType::prossesingOrStorage:
      for (ItemsProcessingScript* station : SceneComponents<ItemsProcessingScript>()) {
        if (station->name != step.id) continue;
        Lock();
        PointAt(station->node()->position(), kPlaceScale, ButtonOn(station->node()), step.Instruction);
        return;
      }
      return;
    case StepType::Tip:
      // The step is not counted until TipStep finds a pile and locks.
      Invoke(
          kTipStep, [this] { TipStep(); }, kTipStepDelay);
      return;
  }
}

void TutorialScript::WaitForSource(const Steps& step) {
  // Both counters are remembered so that a look that fires after the tutorial has moved on does
  // nothing. The step itself is captured by value and does not depend on the caller's reference.
  const int waitingStep = currntstep, waitingGroup = currentTutorial;
  // Keeps at most one look pending, however many reports ask for the same step.
  CancelInvoke(kWaitForSource);
  Invoke(
      kWaitForSource,
      [this, step, waitingStep, waitingGroup] {
        if (currntstep == waitingStep && currentTutorial == waitingGroup) ShowStep(step);
      },
      kSourceLookDelay);
}

void TutorialScript::TipStep() {
  // A marker without a button, or a pile gone meanwhile, leaves the step waiting.
  for (TipTutorial* marker : SceneComponents<TipTutorial>()) {
    engine::Button* button = marker->node()->GetComponent<engine::Button>();
    if (!button || !button->enabled() || !marker->node()->activeInHierarchy()) continue;
    Lock();
    const Tutorial* script = CurrentScript();
    if (!script) return;
    const Tutorialsteps& group = script->tutorialsteps[static_cast<size_t>(currentTutorial - 1)];
    // Lock has already advanced the counter: a tip as third step raises currntstep from 3 to 4,
    // and 4 - 2 gives index 2.
    const int shown = currntstep - 2;
    if (shown < 0 || shown >= static_cast<int>(group.steps.size())) return;
    PointAt(marker->node()->position(), kPlaceScale, button, group.steps[static_cast<size_t>(shown)].Instruction);
    return;
  }
}

void TutorialScript::GroupEnd() {
  const Tutorial* script = CurrentScript();
  // Another group follows: its first step is not shown here but by the next report, and the locked
  // buttons stay locked until then.
  if (script && currentTutorial < static_cast<int>(script->tutorialsteps.size())) {
    currntstep = 1;
    currentTutorial += 1;
    return;
  }
  GameManager& session = GameManager::Instance();
  session.isInTutorial = false;
  if (GameDataManager* store = GameDataManager::Instance()) {
    const int r = session.CurrentRestorent - 1, l = session.CurrentLevel - 1;
    // The indexes are captured by value and checked again against the data that Change passes in.
    store->Change([r, l](GameData& d) {
      auto& restorent = d.restorent;
      if (r >= 0 && r < static_cast<int>(restorent.size()) && l >= 0 &&
          l < static_cast<int>(restorent[static_cast<size_t>(r)].eprisode.size()))
        restorent[static_cast<size_t>(r)].eprisode[static_cast<size_t>(l)].isTutorialCompleted = true;
    });
  }
  // Reached only after the last group, even when there is no data manager to save to.
  EnableAllBtn();
}

void TutorialScript::ShowBurnTutorial(engine::Vector3 position, engine::Button* button) {
  // The mark is kept in the preferences, so the hint does not return in later levels or runs once
  // it has been shown.
  if (engine::PlayerPrefs::GetInt(kBurnTutorialShowed, 0) != 0) return;
  LockAll();
  if (TutorialImage) {
    if (auto* pointer = TutorialImage->GetComponent<TutorialPointer>()) pointer->PointAt(position, kPlaceScale);
  }
  if (TutorialPopUp) {
    TutorialPopUp->ShowAwayFrom(position, {0, -kBurnBubbleDrop, 0});
    TutorialPopUp->Show_TutorialText(kBurnText);
  }
  GameConstants::burnTutorial = true;
  engine::PlayerPrefs::SetInt(kBurnTutorialShowed, 1);
  // Freed after LockAll, leaving the burned item's station as the one button to press.
  if (button) button->interactable = true;
}

void TutorialScript::ShowDustbinTutorial() {
  LockAll();
  engine::Button* bin = ButtonOn(dustbin);
  PointAt(dustbin ? dustbin->position() : engine::Vector3{}, kPlaceScale, bin, kBinText);
  // Marks the lock as the bin hint's own. Without it, any press of the bin during a scripted step
  // would free all the locked buttons.
  binHint_ = true;
}

void TutorialScript::OnDustbinPressed() {
  if (!binHint_) return;
  binHint_ = false;
  EnableAllBtn();
}

void TutorialScript::HidePointer() {
  if (TutorialImage) TutorialImage->SetActive(false);
  if (TutorialPopUp) TutorialPopUp->node()->SetActive(false);
}

void TutorialScript::EnableAllBtn() {
  // Frees only the buttons this lock holds, not every button in the scene.
  b.Release();
  HidePointer();
}

void TutorialScript::Report(const std::string& name) {
  // With no tutorial component in the scene the report is simply dropped.
  if (TutorialScript* tutorial = Instance()) tutorial->CheckTutorial(name);
}
