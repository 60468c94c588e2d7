#pragma once
// Parsing JSON text that comes from outside the program. The JSON library parses any depth, but writing
// or walking a deeply nested value recurses once per level, so a document nested some ten thousand deep
// overflows the stack. Every reader of outside text checks the nesting first and refuses deeper text.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::json {

// Far deeper than any document the game or its services write (the saved game nests 6 deep).
inline constexpr int kMaxNesting = 64;

// Whether the arrays and objects of `text` nest at most `maxNesting` deep (strings are skipped, so
// brackets inside them do not count). Text that is not JSON may pass; the parser refuses it then.
bool NestingWithin(std::string_view text, int maxNesting = kMaxNesting);

// The message for text refused by NestingWithin.
std::string TooDeepMessage(int maxNesting = kMaxNesting);

// Parses `text` without exceptions: a discarded value when it is not JSON or nests too deep, with the
// reason in `error`.
template <class J = nlohmann::json>
J ParseOutside(std::string_view text, std::string* error = nullptr) {
  if (!NestingWithin(text)) {
    if (error) *error = TooDeepMessage();
    return J(J::value_t::discarded);
  }
  J parsed = J::parse(text, nullptr, false);
  if (parsed.is_discarded() && error) *error = "not valid JSON";
  return parsed;
}

}  // namespace engine::json
