/*
 * Turns the JSON text of a dining room into a DiningLayout, or into a message saying which field
 * failed. Loading fetches the text asset, parses it through a cache kept per restaurant, and then
 * checks that the document is about the restaurant asked for. While parsing, the field checks
 * throw ReadError at the first problem, and one catch at the end turns it into the result's error.
 * A caller therefore looks at `layout` first and reads `error` when it is empty.
 */
#include "scenes/dining_layout.h"

#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/parsed_text.h"
#include "game/content/DocumentFields.h"

using engine::Vector3;

namespace {

using Json = nlohmann::json;
using namespace documents;

// The index goes into the path handed to ReadText, so a bad third entry is reported under
// "voices.happy[2]". An empty list is accepted and gives an empty vector.
std::vector<std::string> ReadTexts(const Json& value, const std::string& where) {
  if (!value.is_array()) throw ReadError{where + ": expected a list of texts"};
  std::vector<std::string> out;
  for (size_t i = 0; i < value.size(); ++i) out.push_back(ReadText(value[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

}  // namespace

DiningLayoutResult ParseDiningLayout(std::string_view text, const std::string& source) {
  // The last argument turns off the library's exceptions: malformed text comes back as a discarded
  // value, which the next line tests.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return {std::nullopt, source + ": not a JSON object"};
  try {
    DiningLayout layout;
    const Json& restaurant = Field(doc, "restaurant", source);
    // The type test has to come before get<int>(), which throws the library's own exception on a
    // text value, and the catch below takes ReadError alone.
    if (!restaurant.is_number_integer() || restaurant.get<int>() < 1)
      throw ReadError{source + ": \"restaurant\" must be a number from 1"};
    layout.restaurant = restaurant.get<int>();
    const Json& figures = Field(doc, "figures", source);
    // At least one figure is required here; whether there are enough for the seats is not this
    // parser's concern.
    if (!figures.is_array() || figures.empty()) throw ReadError{source + ": \"figures\" must list at least one figure"};
    for (size_t i = 0; i < figures.size(); ++i) {
      const std::string where = source + ": figures[" + std::to_string(i) + "]";
      layout.figures.push_back({ReadText(Field(figures[i], "look", where), where + ".look"),
                                ReadPoint(Field(figures[i], "start", where), where + ".start")});
    }
    // Optional: without the key the default of 170 by 230 from the struct stays. The size is read
    // as a point and its z is dropped.
    if (doc.contains("figureSize")) {
      const Vector3 size = ReadPoint(doc["figureSize"], source + ": figureSize");
      layout.figureSize = {size.x, size.y};
    }
    const Json& pile = Field(doc, "pile", source);
    layout.smallPile = ReadText(Field(pile, "small", source + ": pile"), source + ": pile.small");
    layout.largePile = ReadText(Field(pile, "large", source + ": pile"), source + ": pile.large");
    layout.coin = ReadText(Field(pile, "coin", source + ": pile"), source + ": pile.coin");
    const Json& coins = Field(pile, "coins", source + ": pile");
    // Both ends are allowed, so 0 gives a pile without coin pictures and 101 is refused.
    if (!coins.is_number_integer() || coins.get<int>() < 0 || coins.get<int>() > 100)
      throw ReadError{source + ": pile.coins must be a whole number from 0 to 100"};
    layout.coins = coins.get<int>();
    layout.pileOffset = ReadPoint(Field(pile, "offset", source + ": pile"), source + ": pile.offset");
    const Json& bubble = Field(doc, "bubble", source);
    layout.bubbleOffset = ReadPoint(Field(bubble, "offset", source + ": bubble"), source + ": bubble.offset");
    const Json& scale = Field(bubble, "scale", source + ": bubble");
    // Zero is refused along with negative scales, since it would shrink the bubble to nothing.
    if (!scale.is_number() || scale.get<float>() <= 0) throw ReadError{source + ": bubble.scale must be above 0"};
    layout.bubbleScale = scale.get<float>();
    const Json& voices = Field(doc, "voices", source);
    layout.happy = ReadTexts(Field(voices, "happy", source + ": voices"), source + ": voices.happy");
    layout.sad = ReadTexts(Field(voices, "sad", source + ": voices"), source + ": voices.sad");
    layout.arrival = ReadText(Field(voices, "arrival", source + ": voices"), source + ": voices.arrival");
    layout.order = ReadText(Field(voices, "order", source + ": voices"), source + ": voices.order");
    layout.greeting = ReadText(Field(doc, "greeting", source), source + ": greeting");
    return {std::move(layout), ""};
  } catch (const ReadError& e) {
    // The partly filled layout is dropped, so a failure never hands out half a room.
    return {std::nullopt, e.message};
  }
}

DiningLayoutResult LoadDiningLayout(int restaurant) {
  const std::string name = "dining/restaurant" + std::to_string(restaurant);
  const auto text = engine::Resources::LoadText(name);
  if (!text) return {std::nullopt, name + ": no such text asset"};
  // Static, so the parsed result outlives the call; the restaurant number is the key and the
  // current text is passed along with it.
  static engine::ParsedText<DiningLayoutResult> parsed;  // every level of a restaurant builds this room
  DiningLayoutResult result =
      parsed.Get(restaurant, *text, [&](const std::string& t) { return ParseDiningLayout(t, name); });
  // Checked outside the parser, which does not know the number asked for. If asset 3 holds
  // "restaurant": 2, the error reads "dining/restaurant3: describes restaurant 2". A result that
  // already failed skips this and keeps its own message.
  if (result.layout && result.layout->restaurant != restaurant)
    return {std::nullopt, name + ": describes restaurant " + std::to_string(result.layout->restaurant)};
  return result;
}
