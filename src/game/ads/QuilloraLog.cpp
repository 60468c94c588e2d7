/*
 * Turns values into log text and sends lines through the Quillora instance, or straight to the
 * engine log while none exists.
 */
#include "game/ads/QuilloraLog.h"

#include <charconv>

#include "engine/log.h"
#include "game/ads/Quillora.h"

void QuilloraLog(std::string_view message) {
  if (Quillora* layer = Quillora::Instance())
    layer->log(std::string(message));
  else
    engine::Debug::Log("Quillora: " + std::string(message));
}

std::string QuilloraText(bool value) {
  return value ? "True" : "False";
}

namespace {
template <class Number>
std::string Shortest(Number value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string QuilloraText(double value) {
  return Shortest(value);
}
// Kept apart from double: 0.1f gives 0.1, whereas widened it would give 0.10000000149011612.
std::string QuilloraText(float value) {
  return Shortest(value);
}
