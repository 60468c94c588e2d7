/*
 * Sends figures out on a repeating timer and shares out what they compete for: the standing spots
 * and the exit. A spot leaves the list while a figure holds it and returns through
 * LeaveRandomPoint, so it is not offered twice meanwhile. The exit is a single flag, shut by the
 * figure that gets a yes and opened again by a delayed call.
 */
#include "game/customers/RandomCustmersHandler.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/random.h"
#include "game/customers/RandomCustmerScript.h"

namespace {
constexpr const char* kSendNext = "SendNext";
constexpr const char* kOpenExit = "OpenExit";

constexpr double kFirstSend = 3, kSendEvery = 5;
constexpr double kExitShut = 3;
constexpr int kFirstPick = 15;  // the first figure shown is one of the first fifteen
}  // namespace

RandomCustmersHandler* RandomCustmersHandler::instance() {
  return engine::SingleInstance<RandomCustmersHandler>::Instance();
}

void RandomCustmersHandler::Awake() {
  engine::SingleInstance<RandomCustmersHandler>::ClaimOrDestroy(this);
}

void RandomCustmersHandler::OnDestroy() {
  engine::SingleInstance<RandomCustmersHandler>::Unregister(this);
}

void RandomCustmersHandler::Start() {
  if (r_Customers.empty()) return;
  // The list's size caps the pick, so with six figures the index stays within 0 to 5.
  const int first = engine::Random::Range(0, std::min<int>(kFirstPick, static_cast<int>(r_Customers.size())));
  if (r_Customers[static_cast<size_t>(first)]) r_Customers[static_cast<size_t>(first)]->Show();
  InvokeRepeating(
      kSendNext, [this] { SendNext(); }, kFirstSend, kSendEvery);
}

void RandomCustmersHandler::SendNext() {
  if (r_Customers.empty()) return;
  currentCustmerNo %= static_cast<int>(r_Customers.size());
  RandomCustmerScript* figure = r_Customers[static_cast<size_t>(currentCustmerNo)];
  // A lost toss or a figure still out skips this turn, yet the index moves on: with 15 figures,
  // each gets its next chance after 75 s.
  if (engine::Random::Range(0, 2) == 0 && figure && !figure->node()->activeSelf()) figure->Show();
  currentCustmerNo = (currentCustmerNo + 1) % static_cast<int>(r_Customers.size());
}

engine::Node* RandomCustmersHandler::RequestForRandomPoint() {
  if (randomPointsAvalable.empty()) return nullptr;
  const int i = engine::Random::Range(0, static_cast<int>(randomPointsAvalable.size()));
  engine::Node* point = randomPointsAvalable[static_cast<size_t>(i)];
  randomPointsAvalable.erase(randomPointsAvalable.begin() + i);
  return point;
}

void RandomCustmersHandler::LeaveRandomPoint(engine::Node* point) {
  if (point) randomPointsAvalable.push_back(point);
}

bool RandomCustmersHandler::RequestForOutPoint() {
  // A refused figure keeps its spot and asks again on its own timer.
  if (!isOutPointAvalable) return false;
  isOutPointAvalable = false;
  Invoke(
      kOpenExit, [this] { isOutPointAvalable = true; }, kExitShut);
  return true;
}
