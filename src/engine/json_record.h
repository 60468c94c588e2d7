#pragma once
// Reads and writes records that list their fields (engine/record_fields.h) as JSON.
// Writing: keys in field order, compact, enumerations as integers.
// Reading: missing keys keep the field's default, unknown keys are ignored, a value of the wrong type or
// out of range keeps the default and logs a warning naming the field. A number in the wrong form (a
// fraction for a counter, a number written as text) keeps its value, with a warning.
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/record_fields.h"

namespace engine::json {

namespace detail {

struct Probe {
  template <class T>
  void operator()(const char*, T&) {}
  template <class T>
  void operator()(const char*, T&, IntRange) {}
};

template <class T>
concept Record = requires(T& t, Probe& p) {
  t.Fields(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// A field that reads and writes as a JSON array.
template <class T>
concept ListField = IsVector<T>::value || InlineList<T>;

void AppendEscaped(std::string& out, std::string_view text);
void AppendNumber(std::string& out, double value);
void AppendNumber(std::string& out, float value);

template <class T>
void WriteValue(std::string& out, const T& value);

struct Writer {
  std::string& out;
  bool first = true;
  // Starts the next field: the separator and the key, up to where its value goes.
  void Key(const char* key) {
    if (!first) out.push_back(',');
    first = false;
    // Keys are the records' field names: plain identifiers that never need an escape.
    out.push_back('"');
    out.append(key);
    out.append("\":", 2);
  }
  template <class T>
  void operator()(const char* key, T& value) {
    Key(key);
    WriteValue(out, value);
  }
  template <class T>
  void operator()(const char* key, T& value, IntRange) {
    (*this)(key, value);
  }
};

template <class T>
void WriteValue(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  } else if constexpr (std::is_floating_point_v<T>) {
    AppendNumber(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendEscaped(out, value);
  } else if constexpr (ListField<T>) {
    out.push_back('[');
    bool first = true;
    for (const auto& item : value) {
      if (!first) out.push_back(',');
      first = false;
      WriteValue(out, item);
    }
    out.push_back(']');
  } else {
    static_assert(Record<T>, "field type has no JSON form");
    out.push_back('{');
    Writer w{out};
    const_cast<T&>(value).Fields(w);
    out.push_back('}');
  }
}

void WarnField(std::string_view path, std::string_view problem);
// A value of the wrong form that still reads as a number: kept, with a warning naming the field.
void WarnRead(std::string_view path, std::string_view problem, std::string_view readAs);
// Warnings the reader gave on this thread so far; Parse reports how many a document caused.
int& WarningCount();

// The finite number in a JSON number, or in a text that holds nothing but one ("605", " 6.5").
template <class J>
std::optional<double> NumberIn(const J& j) {
  double number = 0;
  if (j.is_number()) {
    number = j.template get<double>();
  } else if (j.is_string()) {
    const std::string& text = j.template get_ref<const std::string&>();
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && *begin == ' ') ++begin;
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    if (ec != std::errc() || ptr == begin) return std::nullopt;
    for (const char* rest = ptr; rest != end; ++rest)
      if (*rest != ' ') return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

template <class J, class T>
void ReadValue(const J& j, T& value, const std::string& path, const IntRange* range);

template <class J>
struct Reader {
  const J& object;
  const std::string& path;
  template <class T>
  void operator()(const char* key, T& value) {
    Read(key, value, nullptr);
  }
  template <class T>
  void operator()(const char* key, T& value, IntRange range) {
    Read(key, value, &range);
  }
  template <class T>
  void Read(const char* key, T& value, const IntRange* range) {
    auto it = object.find(key);
    if (it == object.end()) return;
    ReadValue(*it, value, path.empty() ? std::string(key) : path + "." + key, range);
  }
};

template <class J, class T>
void ReadValue(const J& j, T& value, const std::string& path, const IntRange* range) {
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean())
      value = j.template get<bool>();
    else
      WarnField(path, "expected true or false");
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    using Int = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
    using I = typename Int::type;
    int64_t v = 0;
    if (j.is_number_integer()) {
      if (j.is_number_unsigned() && j.template get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        WarnField(path, "number out of range");
        return;
      }
      v = j.template get<int64_t>();
    } else if (const std::optional<double> number = NumberIn(j); number && std::fabs(*number) < 9.0e15) {
      // A fraction, or a number written as text: the whole part is what the player had.
      v = static_cast<int64_t>(std::trunc(*number));
      if (j.is_string())
        WarnRead(path, "a number written as text", std::to_string(v));
      else if (static_cast<double>(v) != *number)
        WarnRead(path, "a fraction where a whole number belongs", std::to_string(v));
    } else {
      WarnField(path, "expected a whole number");
      return;
    }
    const int64_t lo = range ? range->min : int64_t(std::numeric_limits<I>::min());
    const int64_t hi = range ? range->max : int64_t(std::numeric_limits<I>::max());
    if (v < lo || v > hi) {
      WarnField(path, "number out of range");
      return;
    }
    value = static_cast<T>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    const std::optional<double> number = NumberIn(j);
    if (!number) WarnField(path, "expected a number");
    // Beyond the field's range the value would become infinite (and be written back as 0).
    else if (std::fabs(*number) > double(std::numeric_limits<T>::max()))
      WarnField(path, "number out of range");
    else
      value = static_cast<T>(*number);
    if (number && j.is_string()) WarnRead(path, "a number written as text", j.template get<std::string>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string())
      value = j.template get<std::string>();
    else
      WarnField(path, "expected a string");
  } else if constexpr (ListField<T>) {
    if (!j.is_array()) {
      WarnField(path, "expected an array");
      return;
    }
    T items;
    size_t count = j.size();
    if constexpr (InlineList<T>) {
      if (count > T::capacity()) {
        count = T::capacity();
        WarnRead(path,
                 "an array of " + std::to_string(j.size()) + " entries where at most " + std::to_string(count) + " fit",
                 "its first " + std::to_string(count));
      }
    } else {
      items.reserve(count);
    }
    for (size_t i = 0; i < count; ++i) {
      typename T::value_type item{};
      ReadValue(j[i], item, path + "[" + std::to_string(i) + "]", range);
      items.push_back(std::move(item));
    }
    value = std::move(items);
  } else {
    static_assert(Record<T>, "field type has no JSON form");
    if (!j.is_object()) {
      WarnField(path, "expected an object");
      return;
    }
    Reader<J> r{j, path};
    value.Fields(r);
  }
}

}  // namespace detail

// Compact JSON text of a record (or of any field type).
template <class T>
std::string Dump(const T& value) {
  std::string out;
  detail::WriteValue(out, value);
  return out;
}

// Appends the same text to `out`. A writer that saves often keeps one buffer and clears it, so a save
// allocates nothing.
template <class T>
void DumpTo(std::string& out, const T& value) {
  detail::WriteValue(out, value);
}

// Fills `record` from a parsed JSON value (nlohmann::json or nlohmann::ordered_json).
template <class J, class T>
void Read(const J& j, T& record) {
  detail::ReadValue(j, record, std::string(), nullptr);
}

// Parses `text` into `record`. Returns false, leaving `record` untouched, when the text is not JSON or
// its root is not an object; `error` then says why.
// `warnings`, when given, receives the number of fields that read with a warning (wrong type, out of
// range, or a number of the wrong form that was kept).
template <class T>
bool Parse(std::string_view text, T& record, std::string* error = nullptr, int* warnings = nullptr) {
  nlohmann::json j = ParseOutside(text, error);
  if (j.is_discarded()) return false;
  if (!j.is_object()) {
    if (error) *error = "the document is not a JSON object";
    return false;
  }
  T parsed{};
  const int before = detail::WarningCount();
  Read(j, parsed);
  if (warnings) *warnings = detail::WarningCount() - before;
  record = std::move(parsed);
  return true;
}

}  // namespace engine::json
