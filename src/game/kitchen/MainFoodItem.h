#pragma once
// A food source: egg tray, bread basket, drink machine, cake plate. It produces its item over ReadyTime
// seconds, up to Maxitems waiting at once (one visible point node each); ReadyTime 0 is an endless,
// always-ready source. A direct-send source puts its item straight onto a free station when tapped.
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
class Node;
}  // namespace engine
class ItemsProcessingScript;

class MainFoodItem : public engine::Component {
 public:
  std::string name;
  std::string ItemId;  // id of the item this source gives
  int ReadyTime = 0;   // seconds per item; 0 = endless
  bool isStartManually = false;
  bool isAuto = false;
  int Maxitems = 1;
  engine::Image* timeBar = nullptr;  // its parent node shows only while producing
  engine::Animator* animator = nullptr;
  engine::Animator* animatorTap = nullptr;
  engine::Node* Particals = nullptr;
  engine::Node* MedinatedChicken = nullptr;
  std::vector<engine::Node*> points;  // one visible node per waiting item
  engine::Image* JuiceFiledImage = nullptr;
  engine::Node* pour = nullptr;
  bool isreadyToNextProcess = false;
  float remainingTime = 0;
  bool IsInProcess = false;
  bool isAvalable = false;
  std::string workingSound;
  int currentItems = 0;
  bool isstart = false;
  bool isDirectSend = false;
  std::vector<ItemsProcessingScript*> itemProcessingUnit;
  bool IceCream = false;
  bool isStopHelperAnim = true;
  bool showtutorial = false;
  bool iscompleteanim = true;

  // Tap on a manual source: starts production when nothing is waiting.
  void StartManual();
  // Lets an automatic source produce by itself.
  void StartManualforAuto();
  // Tap on a direct-send source.
  void SendDirectToProceesing();
  // One item was taken.
  void OnItemDeliver();
  // Applies the instant-cook booster: a positive time becomes 1 s.
  void SetCookingTime();
  // Scales the pouring stream to `scale` in 0.2 s.
  void SetPour(float scale);

  void Start() override;
  void Update() override;

 private:
  // An automatic source with room starts producing by itself.
  bool ProductionDue() const { return !IsInProcess && currentItems < Maxitems && isstart && isAuto; }
  // A full source lets its helper go.
  bool HelperDone() const { return !isStopHelperAnim && currentItems >= Maxitems; }
  void StartProduction();
  // Once the source is full.
  void StopHelperAnimation();
  void ProductionTick();
  void PlaceItem();

  engine::AudioSource* audio_ = nullptr;
  float cycleTime_ = 0;  // length of the running production cycle
};
