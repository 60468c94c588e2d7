/*
 * Walks the waiter to the tapped places in the order of the taps and carries out the exchange at
 * each one. AddPointToList queues a place; Update takes the front one, has FindRoute choose the
 * shortest way and moves him a step per frame through WalkStep. Arrive then acts by the kind of
 * place, removes it from the queue and clears isOnTheWay, which lets the next Update start the
 * next trip. Each hand is an item id, a free flag and a picture that have to agree, so
 * TakeIntoHand and EmptyHand change the three together.
 */
#include "game/waiter/WaiterScript.h"

#include <algorithm>
#include <utility>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "game/customers/CustmersScript.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameManager.h"
#include "game/kitchen/EmptySpaceScript.h"
#include "game/kitchen/ItemsProcessingScript.h"
#include "game/kitchen/KitchenSound.h"
#include "game/kitchen/LevelLink.h"
#include "game/kitchen/MainFoodItem.h"
#include "game/kitchen/StorageLocationsScript.h"
#include "game/level/EprisodeManager.h"
#include "game/motion/ItemFlight.h"
#include "game/tutorial/TutorialScript.h"
#include "game/waiter/LocationScript.h"
#include "game/waiter/PointScript.h"

namespace {
constexpr double kTickVisible = 0.4;
constexpr const char* kHideTick = "hideTick";
constexpr float kBoostSpeed = 3;
constexpr const char* kCoffee = "coffee";

// 10.2 and 10.9 both give 10, so positions that differ by a fraction can still count as equal.
int Whole(float v) {
  return static_cast<int>(v);
}  // cut toward zero, as every position test does
}  // namespace

// The level's own waiter has priority; the search through the components is the fallback. The
// predicate lets through nothing but a WaiterScript, which makes the static_cast valid.
WaiterScript* WaiterScript::Current() {
  if (const EprisodeManager* level = LevelController(); level && level->currentWaiter) return level->currentWaiter;
  return static_cast<WaiterScript*>(engine::FindFirstComponent(
      [](const engine::Component* c) { return dynamic_cast<const WaiterScript*>(c) != nullptr; }));
}

void WaiterScript::Awake() {
  items = BuildItemPictureMap(foodItems);
  // Without nodes set in the scene, the component's own node serves both for moving and for
  // sorting.
  if (!myRect) myRect = node();
  if (!myCanves) myCanves = node();
}

void WaiterScript::Start() {
  const int level = GameManager::Instance().CurrentLevel;
  engine::Vector3 start = Position();
  if (level == 31) start.x -= 800;
  if (level == 16) start.x -= 600;
  // The shifts suit a wide kitchen; in a narrower one they would put him off his walking rectangle,
  // where no route reaches him: he stops at its side instead.
  if (!cornners.empty()) {
    float left = cornners.front().x, right = left;
    // Finds the horizontal extent of the walking rectangle. With corners from -500 to 500, a start
    // at -100 moved by -800 becomes -900 and is clamped to -500.
    for (const engine::Vector3& c : cornners) left = std::min(left, c.x), right = std::max(right, c.x);
    start.x = std::clamp(start.x, left, right);
  }
  myRect->SetPosition(start);
  // Lets this node's own sortingOrder count, which WalkStep later switches between back and front.
  myCanves->overrideSorting = true;
  myCanves->sortingOrder = kStartSortingOrder;
  const float volume = KitchenSoundVolume();
  if (myAudio.audioSource) myAudio.audioSource->SetVolume(volume);
  if (myAudio.audioSourceForItemClick) myAudio.audioSourceForItemClick->SetVolume(volume);
  // Has to come before the loop and SetAnimation below, since index selects the body shown, its
  // skeleton and its hand images.
  if (GameManager::Instance().isWaiterBoostActive) {
    index = 1;
    moveSpeed *= kBoostSpeed;
  }
  for (size_t i = 0; i < sG.size(); ++i)
    if (sG[i]) sG[i]->node()->SetActive(static_cast<int>(i) == index);
  SetAnimation();
}

engine::Vector3 WaiterScript::Position() const {
  return myRect->position();
}

// The same place may be queued more than once; each tap is a separate visit. Taps before the game
// has started are ignored.
void WaiterScript::AddPointToList(PointScript* pS) {
  if (!pS || !IsGamePlayStarted()) return;
  // One tick mark serves all the places and moves to the latest one tapped. The pending hide is
  // cancelled first, or the timer of an earlier tap would cut the new tick short.
  if (tick) {
    tick->SetParent(pS->node());
    tick->localPosition = {};
    tick->SetActive(true);
    CancelInvoke(kHideTick);
    Invoke(
        kHideTick, [this] { tick->SetActive(false); }, kTickVisible);
  }
  pointsToGo.push_back(pS);
  OnItemClick();
  pS->Ripple();
}

void WaiterScript::OnItemClick() {
  engine::AudioSource* source = myAudio.audioSourceForItemClick;
  // A click sound that is still playing is left to finish rather than restarted.
  if (source && !source->isPlaying()) source->Play();
}

void WaiterScript::Update() {
  // FindRoute sets iswalk, so the first step of a new trip is taken in the same frame.
  if (!pointsToGo.empty() && !isOnTheWay) FindRoute(pointsToGo.front());
  if (iswalk) WalkStep();
}

// --- Routes ---

void WaiterScript::FindRoute(PointScript* place) {
  // Stays set until Arrive clears it, so taps made during the walk just lengthen the queue.
  isOnTheWay = true;
  routeLeft.clear();
  routeRight.clear();
  MinimumRoute.clear();
  for (LocationScript* point : place->LocationPoints) {
    if (!point) continue;
    Way left = WayTo(point, true);
    Way right = WayTo(point, false);
    left.route.routedis = left.length;
    right.route.routedis = right.length;
    // This copy has to come before the two moves below, which empty left and right. When both ways
    // are equally long the right one is taken.
    MinimumRoute.push_back(left.length < right.length ? left.route : right.route);
    routeLeft.push_back(std::move(left.route));
    routeRight.push_back(std::move(right.route));
  }
  // Compares the first two and drops the longer until one remains: 300, 200, 250 becomes 200, 250
  // and then 200. On a tie the earlier one is dropped.
  while (MinimumRoute.size() > 1) {
    if (MinimumRoute[0].routedis < MinimumRoute[1].routedis)
      MinimumRoute.erase(MinimumRoute.begin() + 1);
    else
      MinimumRoute.erase(MinimumRoute.begin());
  }
  // Set even if no route was found; WalkStep then treats the waiter as having arrived, so the
  // queue does not get stuck.
  iswalk = true;
  SetAnimation();
}

WaiterScript::Way WaiterScript::WayTo(LocationScript* point, bool leftWay) const {
  Way way;
  const engine::Vector3 target = point->node()->position();
  const engine::Vector3 me = Position();
  // Brings any number into 0 to 3, negative ones included: -1 becomes 3.
  const int c = ((leftWay ? point->leftCorner : point->rightCorner) % 4 + 4) % 4;
  way.route.route.reserve(5);  // the place and at most four corners
  // The destination goes in first because WalkStep takes its points from the back.
  way.route.route.push_back(target);
  const float fromCorner = engine::Vector3::Distance(cornners[c], target);
  // He walks straight there when he is at the target's height and no farther from it than the
  // corner is. Otherwise the way leads over the corners, and its length starts with the last leg,
  // from the corner to the target.
  if (fromCorner < engine::Vector3::Distance(me, target) || Whole(me.y) != Whole(target.y)) {
    way.length = fromCorner;
    CornerWalk(way, c, leftWay);
  } else {
    way.length = engine::Vector3::Distance(me, target);
  }
  return way;
}

// Traces the way backwards, from the corner beside the target to the waiter, adding corners to the
// route and distances to the length. The left way counts corners upwards, the right way downwards,
// as adding 3 modulo 4 is one step back. Going left from corner 0 with the waiter on the side
// between corners 1 and 2, it adds corners 0 and 1 and the lengths 0 to 1 and 1 to the waiter.
void WaiterScript::CornerWalk(Way& way, int corner, bool leftWay) const {
  const engine::Vector3 me = Position();
  int p = corner;
  // On a rectangle the walk ends within four corners; the bound keeps a bad layout from looping.
  for (int step = 0; step < 4; ++step) {
    p = (p % 4 + 4) % 4;
    const int n = leftWay ? (p + 1) % 4 : (p + 3) % 4;
    const engine::Vector3 cp = cornners[p];
    const engine::Vector3 cn = cornners[n];
    // Tells whether the waiter stands in line with the side from cp to cn. For a side from (0, 0)
    // to (100, 0) the x test passes because the ends differ, and the y test asks for his y to be
    // 0.
    const bool onSide = (Whole(cp.y) != Whole(cn.y) || Whole(me.y) == Whole(cp.y)) &&
                        (Whole(cp.x) != Whole(cn.x) || Whole(me.x) == Whole(cp.x));
    // Added before the test, because he has to pass this corner even when he is already on its
    // side.
    way.route.route.push_back(cp);
    if (onSide) {
      way.length += engine::Vector3::Distance(cp, me);
      return;
    }
    way.length += engine::Vector3::Distance(cp, cn);
    p = n;
  }
}

void WaiterScript::WalkStep() {
  // Covers a place without location points: he arrives at once, where he stands.
  if (MinimumRoute.empty() || MinimumRoute.front().route.empty()) {
    iswalk = false;
    SetAnimation();
    Arrive();
    return;
  }
  auto& route = MinimumRoute.front().route;
  const engine::Vector3 target = route.back();
  const engine::Node::Space space = myRect->parentSpace();  // worked out once for both ways
  // Route points are world positions, so the step is taken in world space and converted back for
  // the node. Multiplying by the frame time keeps his speed independent of the frame rate.
  const engine::Vector3 next = engine::Vector3::MoveTowards(space.ToWorld(myRect->localPosition), target,
                                                            moveSpeed * static_cast<float>(engine::Time::deltaTime()));
  myRect->localPosition = space.ToLocal(next);
  if (index >= 0 && index < static_cast<int>(sG.size()) && sG[index]) {
    // Turns the skeleton's parent about the y axis to face the way he walks. When x already equals
    // the target's, as on a vertical side, the last facing stays.
    if (engine::Node* body = sG[index]->node()->parent()) {
      if (next.x > target.x) body->localEulerAngles = {0, 0, 0};
      if (next.x < target.x) body->localEulerAngles = {0, 180, 0};
    }
  }
  // On the height of corner 0 he is sorted to the back, on that of corner 1 to the front; in
  // between he keeps the last order.
  if (myCanves->sortingOrder != kBackSortingOrder && Whole(next.y) == Whole(cornners[0].y))
    myCanves->sortingOrder = kBackSortingOrder;
  if (myCanves->sortingOrder != kFrontSortingOrder && Whole(next.y) == Whole(cornners[1].y))
    myCanves->sortingOrder = kFrontSortingOrder;
  // A point counts as reached when the whole parts match. One point at most is removed per frame,
  // and the next frame heads for the one before it in the list.
  if (Whole(next.x) == Whole(target.x) && Whole(next.y) == Whole(target.y)) route.pop_back();
  if (route.empty()) {
    iswalk = false;
    SetAnimation();
    Arrive();
  }
}

void WaiterScript::Arrive() {
  // Relies on the place FindRoute started from still being at the front of the queue.
  PointScript* place = pointsToGo.front();
  // Shows the bin tutorial at the first arrival after the flag was raised; the flag is cleared
  // even when there is no tutorial to show it.
  if (GameConstants::burnTutorial) {
    if (TutorialScript* tutorial = TutorialScript::Instance()) tutorial->ShowDustbinTutorial();
    GameConstants::burnTutorial = false;
  }
  engine::Node* n = place->node();
  // A place whose node lacks the expected component gets no exchange, but the steps after the
  // switch still run and the queue moves on.
  switch (place->pointType) {
    case PointType::Custmer:
      HandleCustmer(place);
      break;
    case PointType::MainFoodItem:
      if (auto* source = n->GetComponent<MainFoodItem>()) HandelMainFoodItem(source);
      break;
    case PointType::FoodProcesingStation:
      if (auto* station = n->GetComponent<ItemsProcessingScript>()) FoodProcessing(station);
      break;
    case PointType::Storage:
      if (auto* spot = n->GetComponent<StorageLocationsScript>()) HandelStorage(spot);
      break;
    case PointType::Dustbin:
      UseDustbin();
      break;
    case PointType::EmptySpace:
      if (auto* space = n->GetComponent<EmptySpaceScript>()) UseEmptySpace(space);
      break;
  }
  // Runs after the exchange, when both hands hold their final ids; the animation below depends on
  // them in the same way.
  ShowCoffeeExtras();
  place->Ripple();
  SetAnimation();
  // Removed last, since place is used up to here; clearing isOnTheWay then frees Update to start
  // the next trip.
  pointsToGo.erase(pointsToGo.begin());
  isOnTheWay = false;
}

// --- Hands, pictures, sounds, animation ---

engine::Image* WaiterScript::HandImage(bool rightHand) const {
  // Each hand has one image per body, chosen by the same index as the skeleton; an index without
  // an image gives null.
  const auto& list = rightHand ? RightHandItemImage : LeftHandItemImage;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

std::string WaiterScript::PictureOf(const std::string& id) const {
  auto it = items.find(id);
  return it != items.end() ? it->second : id;
}

void WaiterScript::SetHandPicture(bool rightHand) {
  const std::string& id = rightHand ? rightHandItemId : leftHandItemId;
  engine::Image* image = HandImage(rightHand);
  // An id missing from the map still shows by its own name, so a hand never keeps a stale picture.
  if (id.empty())
    ClearPicture(image);
  else
    ShowPicture(image, PictureOf(id));
}

void WaiterScript::ShowCoffeeExtras() {
  for (bool right : {true, false}) {
    engine::Image* image = HandImage(right);
    // The first child of a hand image is an extra that belongs to coffee alone, so it is switched
    // off for other items and for an empty hand.
    if (image && image->node()->childCount() > 0)
      image->node()->GetChild(0)->SetActive((right ? rightHandItemId : leftHandItemId) == kCoffee);
  }
}

// Replaces whatever the hand held, so callers pass a free hand or first pass the old item on.
// Callers with a choice pass isRightHandFree itself, which means the right hand if it is free and
// otherwise the left.
void WaiterScript::TakeIntoHand(bool rightHand, const std::string& id) {
  HandId(rightHand) = id;
  HandFree(rightHand) = false;
  SetHandPicture(rightHand);
}

// Has to be called before EmptyHand: it reads the hand's id, and with an empty id nothing flies.
void WaiterScript::FlyFromHand(bool rightHand, const engine::Node* place) const {
  const engine::Image* hand = HandImage(rightHand);
  const std::string& id = rightHand ? rightHandItemId : leftHandItemId;
  if (hand && place && !id.empty())
    FlyItem(rightHand ? rightFlight : leftFlight, PictureOf(id), hand->node()->position(), place->position());
}

void WaiterScript::EmptyHand(bool rightHand) {
  HandId(rightHand).clear();
  HandFree(rightHand) = true;
  SetHandPicture(rightHand);
}

void WaiterScript::PlayHandSound(const std::string& clip) {
  PlayClipOnce(myAudio.audioSource, clip);
}

void WaiterScript::SetAnimation() {
  static constexpr const char* kTable[2][2][2] = {
      // [walking][right holds][left holds]
      {{"idel_01", "stand_one_hand_L"}, {"stand_one_hand_R", "stand_two_hand"}},
      {{"walk_011", "walk_one_hand_L"}, {"walk_one_hand_R", "walk_two_hand_up"}},
  };
  // Walking with just the right hand full reads kTable[1][1][0], "walk_one_hand_R".
  animName = kTable[iswalk][!isRightHandFree][!isLeftHandFree];
  speed = iswalk ? 2 : 1;
  // Without this test, repeated calls in the same state would start the looping animation over
  // again.
  if (animName == lastAnim) return;
  if (index >= 0 && index < static_cast<int>(sG.size()) && sG[index]) {
    sG[index]->timeScale = speed;
    sG[index]->SetAnimation(0, animName, true);
  }
  lastAnim = animName;
}

// --- Hand-overs ---

void WaiterScript::HandleCustmer(PointScript* pS) {
  CustmersScript* customer = pS->node()->GetComponentInChildren<CustmersScript>();
  if (!customer) return;
  // Both hands can serve in one visit, right first. The orders are searched anew for the left
  // hand, after OnOrderComplete has dealt with the right one's item.
  for (bool right : {true, false}) {
    if (HandFree(right)) continue;
    const std::string id = HandId(right);
    if (std::find(customer->orders.begin(), customer->orders.end(), id) == customer->orders.end()) continue;
    customer->OnOrderComplete(id, PictureOf(id));
    // The item flies to the place's "Table" node, or to the place itself if it has none.
    const engine::Node* table = pS->node()->Find("Table");
    FlyFromHand(right, table ? table : pS->node());
    EmptyHand(right);
    PlayHandSound(myAudio.itemDeleverSound);
  }
}

void WaiterScript::HandelMainFoodItem(MainFoodItem* source) {
  // Nothing is taken from a source that is not ready, not available or marked isDirectSend, nor
  // when both hands are full.
  if (!source->isreadyToNextProcess || !source->isAvalable || source->isDirectSend) return;
  if (!isRightHandFree && !isLeftHandFree) return;
  TakeIntoHand(isRightHandFree, source->ItemId);
  source->OnItemDeliver();
  PlayHandSound(myAudio.itemPickSound);
}

// Offers one hand's item to the station and returns whether it was used. CheckIntrection decides
// if the item fits and sets the index that OnItemRecive gets.
bool WaiterScript::ProcessHand(ItemsProcessingScript* station, bool rightHand) {
  const std::string id = HandId(rightHand);
  int index = -1;
  if (station->isHasItem) {
    if (!station->isItemReadyToNextProcess || !station->CheckIntrection(id, index)) return false;
    // A single-served station swaps: the finished item goes into the hand first, and then the
    // station receives the hand's old one. Otherwise the finished item is added to the one in the
    // hand, joining the ids: "a" with AddId "b" becomes "ab".
    if (station->isSingleServed) {
      HandId(rightHand) = station->CurrntItemID;
      station->OnItemDeliver();
      SetHandPicture(rightHand);
      station->OnItemRecive(index);
    } else {
      HandId(rightHand) = id + station->AddId;
      SetHandPicture(rightHand);
      station->OnItemDeliver();
    }
    PlayHandSound(myAudio.itemPickSound);
    return true;
  }
  if (!station->CheckIntrection(id, index)) return false;
  // The flight starts while the hand still has its id; EmptyHand clears it.
  FlyFromHand(rightHand, station->node());
  EmptyHand(rightHand);
  station->OnItemRecive(index);
  PlayHandSound(myAudio.itemDeleverForProccesingSound);
  return true;
}

void WaiterScript::FoodProcessing(ItemsProcessingScript* station) {
  const bool rightDone = !isRightHandFree && ProcessHand(station, true);
  // The left hand gets its turn only if the right one did nothing, so at most one held item is
  // used per visit.
  if (!rightDone && !isLeftHandFree) ProcessHand(station, false);
  // A free hand, perhaps one just emptied, picks up a finished single-served item. The station's
  // state is read again for the second hand, as the first may have cleared it.
  for (bool right : {true, false}) {
    if (HandFree(right) && station->isHasItem && station->isItemReadyToNextProcess && station->isSingleServed) {
      TakeIntoHand(right, station->CurrntItemID);
      station->OnItemDeliver();
      PlayHandSound(myAudio.itemPickSound);
    }
  }
  // A station of the other kind that is now empty is started again without an item from the
  // waiter; -1 stands in for the interaction index.
  if (!station->isSingleServed && !station->isHasItem) {
    station->OnItemRecive(-1);
    PlayHandSound(myAudio.itemDeleverForProccesingSound);
  }
}

void WaiterScript::HandelStorage(StorageLocationsScript* spot) {
  if (!spot->isunlocked || spot->currentItemID.empty()) return;
  if (!isRightHandFree && !isLeftHandFree) return;
  // The id is read before OnItemDeliver tells the spot that its item has gone.
  TakeIntoHand(isRightHandFree, spot->currentItemID);
  PlayHandSound(myAudio.itemPickSound);
  spot->OnItemDeliver();
}

void WaiterScript::UseEmptySpace(EmptySpaceScript* space) {
  if (!space->currentItemId.empty()) {
    // A copy, because the space is told to give up its item before the hand takes the id.
    const std::string parked = space->currentItemId;
    if (isRightHandFree || isLeftHandFree) {
      const bool right = isRightHandFree;
      space->OnDeliverItem();
      TakeIntoHand(right, parked);
    } else {
      // With both hands full the right one swaps: holding "a" with "b" parked, he leaves "a" there
      // and takes "b". The space receives the old id before TakeIntoHand overwrites it.
      space->OnDeliverItem();
      space->OnReciveItem(rightHandItemId, PictureOf(rightHandItemId));
      TakeIntoHand(true, parked);
    }
    PlayHandSound(myAudio.itemPickSound);
    return;
  }
  if (isRightHandFree && isLeftHandFree) return;
  const bool right = !isRightHandFree;
  // The space and the flight both need the id, so the hand is emptied after them.
  space->OnReciveItem(HandId(right), PictureOf(HandId(right)));
  FlyFromHand(right, space->node());
  EmptyHand(right);
  if (GameManager::Instance().isInTutorial) TutorialScript::Report("emptySpace");
  PlayHandSound(myAudio.itemDeleverForProccesingSound);
}

// Throws away one item per visit, from the right hand first; with two full hands, emptying both
// takes two visits.
void WaiterScript::UseDustbin() {
  if (isRightHandFree && isLeftHandFree) return;
  const bool right = !isRightHandFree;
  if (EprisodeManager* level = LevelController()) level->ThrowItemInBin();
  PlayHandSound(myAudio.itemThrowInDustbinSound);
  EmptyHand(right);
  if (GameDataManager* store = GameDataManager::Instance())
    store->Change([](GameData& d) { d.playerData.stats.itemsInBin += 1; });
  if (GameManager::Instance().isInTutorial) TutorialScript::Report("dustbin");
}
