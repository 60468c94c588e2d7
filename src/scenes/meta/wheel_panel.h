#pragma once
// The spin wheel's place on the map: the wheel panel with its sectors, pointer, stars, buttons and
// countdown, the prize pop-up, and the countdown under the map's wheel button.
//
//   Canvas/SpinWheelButton                         opens the wheel; its "Countdown/Text" shows the wait
//   Canvas/SpinWheelPanel/Wheel/Frame/SpinButton   the free spin
//   Canvas/SpinWheelPanel/Wheel/Frame/VideoSpinButton
//   Canvas/SpinWheelPanel/Wheel/Frame/CloseButton
//   Canvas/SpinWheelPanel/Wheel/Prize/Frame/ClaimButton
struct MapFeatureSlot;

void InstallSpinWheel(MapFeatureSlot& slot);
