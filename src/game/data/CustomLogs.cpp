/*
 * Passes log text straight on, with errors through their own call.
 */
#include "game/data/CustomLogs.h"

#include "engine/log.h"

void CustomLogs::Log(std::string_view text) {
  engine::Debug::Log(text);
}
void CustomLogs::LogError(std::string_view text) {
  engine::Debug::LogError(text);
}
