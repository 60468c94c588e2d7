#pragma once
// Keeps what was read from a text document next to the text it came from, so reading the same text
// again costs a comparison instead of a parse. For content documents read on every scene build; the
// result is a pure function of the text, so a changed text is parsed again.
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <typename Result>
class ParsedText {
 public:
  template <typename Parse>
  const Result& Get(int key, const std::string& text, Parse&& parse) {
    auto& entry = entries_[key];
    if (!entry || entry->first != text) entry.emplace(text, std::forward<Parse>(parse)(text));
    return entry->second;
  }

 private:
  std::map<int, std::optional<std::pair<std::string, Result>>> entries_;
};

}  // namespace engine
