/*
 * Scans raw text once in a plain loop, tracking only bracket depth and whether it is inside a
 * string, so the check itself cannot overflow the stack.
 */
#include "engine/json_text.h"

namespace engine::json {

bool NestingWithin(std::string_view text, int maxNesting) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The escaped character is skipped too, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxNesting) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string TooDeepMessage(int maxNesting) {
  return "nested more than " + std::to_string(maxNesting) + " levels deep";
}

}  // namespace engine::json
