#pragma once
// Every countdown of a level shows whole minutes and the remaining seconds, each at least two digits:
// 125 seconds read "02:05".
#include <string>

std::string TimeText(int minutes, int seconds);
// `totalSeconds` as minutes and seconds ("02:05" for 125).
std::string TimeTextOfSeconds(int totalSeconds);
