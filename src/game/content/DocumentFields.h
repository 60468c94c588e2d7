#pragma once
// Reading the game's own JSON documents (kitchen dining rooms, restaurant looks, tutorial scripts): a
// missing field or a value of the wrong kind throws a ReadError whose message names the place
// ("<where>: expected a non-empty text"), which the document's reader hands on as its error.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math.h"

namespace documents {

struct ReadError {
  std::string message;
};

// The field `key` of `object`; `where` names the object in the message.
const nlohmann::json& Field(const nlohmann::json& object, const char* key, const std::string& where);
// A text; `required` refuses an empty one.
std::string ReadText(const nlohmann::json& value, const std::string& where, bool required = true);
// [x, y], as a point in the plane.
engine::Vector3 ReadPoint(const nlohmann::json& value, const std::string& where);
// A whole number from `from` to `to`.
int WholeNumber(const nlohmann::json& value, const std::string& where, int from, int to);

}  // namespace documents
