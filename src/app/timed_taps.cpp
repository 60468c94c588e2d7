/*
 * Turns tap texts into timed taps and makes them as game time passes them. The constructor puts
 * them in time order, so AfterFrame only has to look at the front of the list.
 */
#include "app/timed_taps.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/runtime.h"
#include "engine/scene.h"
#include "scenes/bot/tap.h"

std::optional<TimedTap> ParseTimedTap(const std::string& text) {
  // The last '@' splits the text, so a path may hold one itself: "a@b@2" is path "a@b" at 2 s.
  const size_t at = text.rfind('@');
  if (at == std::string::npos || at == 0 || at + 1 >= text.size()) return std::nullopt;
  TimedTap tap{text.substr(0, at), 0, text};
  const char* begin = text.data() + at + 1;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, tap.seconds);
  // The number must fill the rest of the text, so "Button@2s" is refused, as are negative and
  // infinite times.
  if (ec != std::errc() || ptr != end || !std::isfinite(tap.seconds) || tap.seconds < 0) return std::nullopt;
  return tap;
}

TimedTaps::TimedTaps(std::vector<TimedTap> taps) : pending_(std::move(taps)) {
  // A stable sort keeps taps of the same time in the order they were given.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const TimedTap& a, const TimedTap& b) { return a.seconds < b.seconds; });
}

bool TimedTaps::AfterFrame(engine::Runtime& runtime, double elapsed) {
  while (!pending_.empty() && pending_.front().seconds <= elapsed + 1e-9) {
    const TimedTap tap = pending_.front();
    pending_.erase(pending_.begin());
    engine::Scene* scene = runtime.activeScene();
    // The scene's own buttons first, then those kept across scenes (the consent and rating dialogs).
    if (!TapAtPath(scene, tap.path) && !TapAtPath(runtime.persistentScene(), tap.path)) {
      error_ = "--tap " + tap.text + ": no button a finger could reach there in scene '" +
               (scene ? scene->name() : std::string("none")) + "'";
      return false;
    }
  }
  return true;
}
