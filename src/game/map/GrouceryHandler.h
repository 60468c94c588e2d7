#pragma once
// Brings supplies back over wall-clock time: one per full 120 s since the stamp "LastMiliSec" (local
// milliseconds) while fewer than 100 are owned, never beyond 100, also for the time the app was closed.
// One regenerator for the whole run, kept across scene loads; a second one removes its own node.
//
// The checks run in real time, so a frozen level (time scale 0) does not hold them back.
#include <string>

#include "engine/component.h"

class GrouceryHandler : public engine::Component, public engine::SingleInstance<GrouceryHandler> {
 public:
  // The live regenerator; when none is registered yet, the first found in the loaded scenes.
  static GrouceryHandler* Instance();

  std::string time;  // the countdown text the map shows ("01:59")

  // A level start took its supplies: starts regenerating with a fresh stamp when below 100 and not
  // already running.
  void UseGroucery();
  // Credits the whole periods since the stamp, stops at 100, saves and refreshes the map's header.
  void CheckTime();

  bool isRunning() const { return isStartInvoke; }
  int remainingTime() const { return RemaingTime; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StartTimers(double firstCheckDelay);
  void StopTimers();
  void timer();

  bool isStartInvoke = false;
  int RemaingTime = 0;
};
