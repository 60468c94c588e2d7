/*
 * Writes game data as JSON, reusing the stored text of parts that equal what was written last
 * time. DumpTo visits the top record and AppendRestaurant each restaurant, both through Fields,
 * which sends the restaurant list, shops and levels to a Parts object and leaves other fields to
 * the ordinary writer.
 */
#include "game/data/SavedGameText.h"

#include "engine/json_record.h"

// A record's own fields as the JSON writer visits them; `parts` writes the fields whose texts are kept
// (it returns false for any other field, which is then written plainly).
template <class Parts>
struct SavedGameText::Fields {
  engine::json::detail::Writer writer;
  Parts parts;

  template <class T>
  void operator()(const char* key, T& value) {
    // Decided at compile time by the field's type, not its key. A second field of the same type in
    // one record would share the same kept texts.
    if constexpr (requires { parts(writer.out, value); }) {
      writer.Key(key);
      parts(writer.out, value);
    } else {
      writer(key, value);
    }
  }
  template <class T>
  void operator()(const char* key, T& value, engine::IntRange range) {
    writer(key, value, range);
  }
};

template <class T>
void SavedGameText::Kept<T>::AppendTo(std::string& out, const T& now) {
  // A record's JSON has at least its braces, so empty text can mark a part not yet dumped. Without
  // that test, a first part equal to a default-constructed one would add nothing to the output.
  if (text.empty() || !(part == now)) {
    part = now;
    text.clear();
    engine::json::DumpTo(text, part);
  }
  out.append(text);
}

template <class T, class K, class Append>
void SavedGameText::AppendList(std::string& out, const std::vector<T>& items, std::vector<K>& kept, Append append) {
  // Kept texts belong to list positions. New positions start with empty text, and a shifted list
  // only costs rewriting, since each part is compared before its text is used.
  kept.resize(items.size());
  out.push_back('[');
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(',');
    append(out, items[i], kept[i]);
  }
  out.push_back(']');
}

void SavedGameText::AppendRestaurant(std::string& out, const Resturant& restaurant, KeptRestaurant& kept) {
  struct Parts {
    KeptRestaurant& kept;
    void operator()(std::string& out, const Restorentshop& shop) { kept.shop.AppendTo(out, shop); }
    void operator()(std::string& out, const std::vector<Eprisode>& levels) {
      AppendList(out, levels, kept.levels,
                 [](std::string& o, const Eprisode& level, Kept<Eprisode>& k) { k.AppendTo(o, level); });
    }
  };
  out.push_back('{');
  Fields<Parts> fields{{out}, {kept}};
  const_cast<Resturant&>(restaurant).Fields(fields);  // the visit only reads
  out.push_back('}');
}

void SavedGameText::DumpTo(std::string& out, const GameData& tree) {
  struct Parts {
    std::vector<KeptRestaurant>& restaurants;
    void operator()(std::string& out, const std::vector<Resturant>& list) {
      AppendList(out, list, restaurants, AppendRestaurant);
    }
  };
  out.push_back('{');
  Fields<Parts> fields{{out}, {restaurants_}};
  const_cast<GameData&>(tree).Fields(fields);  // the visit only reads
  out.push_back('}');
}
