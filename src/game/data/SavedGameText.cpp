#include "game/data/SavedGameText.h"

#include <type_traits>

#include "engine/json_record.h"

// The document's own fields as the JSON writer visits them, with the restaurant list taken from the
// texts kept.
struct SavedGameText::Fields {
  engine::json::detail::Writer writer;
  SavedGameText& texts;

  template <class T>
  void operator()(const char* key, T& value) {
    if constexpr (std::is_same_v<T, std::vector<Resturant>>) {
      writer.Key(key);
      texts.AppendRestaurants(writer.out, value);
    } else {
      writer(key, value);
    }
  }
  template <class T>
  void operator()(const char* key, T& value, engine::IntRange range) {
    writer(key, value, range);
  }
};

void SavedGameText::DumpTo(std::string& out, const GameData& tree) {
  out.push_back('{');
  Fields fields{{out}, *this};
  const_cast<GameData&>(tree).Fields(fields);  // the visit only reads
  out.push_back('}');
}

void SavedGameText::AppendRestaurants(std::string& out, const std::vector<Resturant>& restaurants) {
  if (written_.size() > restaurants.size()) written_.resize(restaurants.size());
  out.push_back('[');
  for (size_t i = 0; i < restaurants.size(); ++i) {
    if (i > 0) out.push_back(',');
    const bool known = i < written_.size();
    if (!known) written_.emplace_back();
    Written& w = written_[i];
    if (!known || !(w.restaurant == restaurants[i])) {
      w.restaurant = restaurants[i];
      w.text.clear();
      engine::json::DumpTo(w.text, w.restaurant);
    }
    out.append(w.text);
  }
  out.push_back(']');
}
