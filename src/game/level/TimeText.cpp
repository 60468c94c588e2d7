#include "game/level/TimeText.h"

namespace {
// `value` with at least two characters, a leading zero for 0 to 9, as "%02d" gives it.
std::string TwoDigits(int value) {
  return value >= 0 && value < 10 ? std::string{'0', static_cast<char>('0' + value)} : std::to_string(value);
}
}  // namespace

// Without the formatting machinery: the supplies countdown makes a text every second of its waits.
std::string TimeText(int minutes, int seconds) {
  if (minutes >= 0 && minutes < 100 && seconds >= 0 && seconds < 100)  // the usual "mm:ss" in one go
    return {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
            static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10)};
  return TwoDigits(minutes) + ':' + TwoDigits(seconds);
}

std::string TimeTextOfSeconds(int totalSeconds) {
  return TimeText(totalSeconds / 60, totalSeconds % 60);
}
