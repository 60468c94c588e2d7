/*
 * Checks one JSON value at a time and converts it, throwing at the first mismatch, so a caller
 * never receives a half-valid value.
 */
#include "game/content/DocumentFields.h"

#include <cstdint>

namespace documents {

using Json = nlohmann::json;

// The result refers into `object`, which must outlive it. A key holding null counts as present.
const Json& Field(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) throw ReadError{where + ": \"" + key + "\" is missing"};
  return object.at(key);
}

std::string ReadText(const Json& value, const std::string& where, bool required) {
  if (!value.is_string() || (required && value.get<std::string>().empty()))
    throw ReadError{where + ": expected a non-empty text"};
  return value.get<std::string>();
}

engine::Vector3 ReadPoint(const Json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    throw ReadError{where + ": expected [x, y]"};
  return {value[0].get<float>(), value[1].get<float>(), 0};
}

int WholeNumber(const Json& value, const std::string& where, int from, int to) {
  // Compared as 64-bit before narrowing, so 4294967297 is refused instead of wrapping to 1.
  if (!value.is_number_integer() || value.get<std::int64_t>() < from || value.get<std::int64_t>() > to)
    throw ReadError{where + ": expected a whole number from " + std::to_string(from) + " to " + std::to_string(to)};
  return value.get<int>();
}

}  // namespace documents
