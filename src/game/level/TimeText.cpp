#include "game/level/TimeText.h"

#include <cstdio>

std::string TimeText(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

std::string TimeTextOfSeconds(int totalSeconds) {
  return TimeText(totalSeconds / 60, totalSeconds % 60);
}
