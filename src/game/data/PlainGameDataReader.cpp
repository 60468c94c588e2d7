/*
 * Parses JSON game data in one forward pass over the text, filling the records directly.
 * Plain::Read picks a parser by the C++ type of the destination, and lists and records call back
 * into Read for their items and fields, so the record types steer the descent. A false at any
 * depth travels straight up and ends the attempt. ReadPlainGameData therefore reads into a local
 * and moves it out only on success, and ParseGameData otherwise starts again from the same text
 * with the general parser.
 */
#include "game/data/PlainGameDataReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/json_record.h"

namespace {

// A cursor over the text. Every Read returns false as soon as the text leaves the plain form.
class Plain {
 public:
  explicit Plain(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool AtEnd() {
    SkipSpace();
    return p_ == end_;
  }

  // The range, when given, bounds whole numbers and enums. A list hands it on to each of its
  // items; the other types ignore it.
  template <class T>
  bool Read(T& value, const engine::IntRange* range) {
    SkipSpace();
    if constexpr (std::is_same_v<T, bool>) {
      return ReadBool(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
      int64_t v = 0;
      if (!ReadWholeNumber(v)) return false;
      // The value is checked as an int64_t before the cast, so 3000000000 for a 32-bit int is
      // refused instead of wrapping. Without a range an enum is held only to the limits of its
      // underlying type, not to its named values.
      const int64_t lo = range ? range->min : int64_t(std::numeric_limits<I>::min());
      const int64_t hi = range ? range->max : int64_t(std::numeric_limits<I>::max());
      if (v < lo || v > hi) return false;
      value = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      double v = 0;
      // The size is tested before narrowing: 1e39 fits a double but not a float, and converting it
      // would be undefined.
      if (!ReadNumber(v) || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<T>::max())) return false;
      value = static_cast<T>(v);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return ReadString(value);
    } else if constexpr (engine::json::detail::ListField<T>) {
      return ReadList(value, range);
    } else {
      return ReadRecord(value);
    }
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool Take(char c) {
    SkipSpace();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  // What follows the word is not checked here. For "truex" the x stays unread and makes the
  // caller's next Take or AtEnd fail.
  bool TakeWord(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }
  bool ReadBool(bool& value) {
    if (TakeWord("true")) {
      value = true;
    } else if (TakeWord("false")) {
      value = false;
    } else {
      return false;
    }
    return true;
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // A JSON number token; `whole` when it has neither fraction nor exponent.
  bool NumberToken(std::string_view& token, bool& whole) {
    const char* start = p_;
    const char* q = p_;
    if (q != end_ && *q == '-') ++q;
    if (q == end_ || !IsDigit(*q)) return false;
    // A leading zero is the whole integer part. In "012" the token is "0", and the "12" left
    // behind fails the next check for a delimiter.
    if (*q == '0')
      ++q;
    else
      while (q != end_ && IsDigit(*q)) ++q;
    whole = true;
    if (q != end_ && *q == '.') {
      ++q;
      if (q == end_ || !IsDigit(*q)) return false;
      while (q != end_ && IsDigit(*q)) ++q;
      whole = false;
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
      ++q;
      if (q != end_ && (*q == '+' || *q == '-')) ++q;
      if (q == end_ || !IsDigit(*q)) return false;
      while (q != end_ && IsDigit(*q)) ++q;
      whole = false;
    }
    token = std::string_view(start, static_cast<size_t>(q - start));
    p_ = q;
    return true;
  }
  bool ReadWholeNumber(int64_t& value) {
    std::string_view token;
    bool whole = false;
    // Judged by spelling, not by value: "1.0" and "1e3" are refused for a whole number field. A
    // whole number too large for int64_t fails in from_chars.
    if (!NumberToken(token, whole) || !whole) return false;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    return ec == std::errc() && ptr == token.data() + token.size();
  }
  // As the JSON library reads a number: a whole one as an integer first ("-0" is 0, not -0.0).
  bool ReadNumber(double& value) {
    std::string_view token;
    bool whole = false;
    if (!NumberToken(token, whole)) return false;
    const char* end = token.data() + token.size();
    int64_t integer = 0;
    if (whole)
      if (const auto [ptr, ec] = std::from_chars(token.data(), end, integer); ec == std::errc() && ptr == end) {
        value = static_cast<double>(integer);
        return true;
      }
    // Reached by fractions, exponents and whole numbers that do not fit int64_t, such as
    // 12345678901234567890. A magnitude beyond double comes back as an error code and so as false.
    const auto [ptr, ec] = std::from_chars(token.data(), end, value);
    return ec == std::errc() && ptr == end;
  }
  // Bytes from `p_` that make one well-formed UTF-8 sequence of two to four bytes (the JSON library
  // refuses any other), else 0.
  size_t Utf8Sequence() const {
    const auto byte = [this](size_t i) { return static_cast<unsigned char>(p_[i]); };
    const size_t left = static_cast<size_t>(end_ - p_);
    // Reads a byte at once, so the cursor must not be at the end; the loop in ReadString has
    // checked that.
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // Four lead bytes narrow the second byte. After E0 and F0 this shuts out overlong forms (E0
      // 80 80 fails because 80 is below A0), after ED the surrogates, and after F4 the code points
      // above U+10FFFF.
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    }
    // The bytes left are counted before byte(1) is read, so a sequence cut off by the end of the
    // text is refused without reading past it.
    if (length == 0 || left < length || byte(1) < lo || byte(1) > hi) return 0;
    for (size_t i = 2; i < length; ++i)
      if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
  }
  // Text in UTF-8 with the two-character escapes only.
  bool ReadString(std::string& value) {
    if (p_ == end_ || *p_ != '"') return false;
    ++p_;
    value.clear();
    for (;;) {
      // Text between escapes is appended as one run instead of byte by byte. A string holding a,
      // an escaped newline and b takes two runs with one push_back between them.
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) {
        if (static_cast<unsigned char>(*p_) < 0x80) {
          ++p_;
        } else if (const size_t length = Utf8Sequence()) {
          p_ += length;
        } else {
          return false;
        }
      }
      value.append(run, p_);
      if (p_ == end_) return false;
      if (*p_ == '"') {
        ++p_;
        return true;
      }
      // The run stopped at a quote, a backslash or a raw control character. The quote is dealt
      // with above, so anything but a backslash is a control character, which JSON does not allow
      // inside a string.
      if (*p_ != '\\' || ++p_ == end_) return false;
      switch (*p_++) {
        case '"':
          value.push_back('"');
          break;
        case '\\':
          value.push_back('\\');
          break;
        case '/':
          value.push_back('/');
          break;
        case 'b':
          value.push_back('\b');
          break;
        case 'f':
          value.push_back('\f');
          break;
        case 'n':
          value.push_back('\n');
          break;
        case 'r':
          value.push_back('\r');
          break;
        case 't':
          value.push_back('\t');
          break;
        default:
          return false;
      }
    }
  }
  template <class List>
  bool ReadList(List& items, const engine::IntRange* range) {
    if (!Take('[')) return false;
    items.clear();
    // The empty list is settled here, so the loop can demand an item after every comma. That is
    // what refuses "[1,]".
    if (Take(']')) return true;
    do {
      if constexpr (engine::InlineList<List>) {
        // A longer list reads with a warning in the full reader.
        typename List::value_type item{};
        // Fullness is tested before push_back, because a list such as OrderList throws when it has
        // no place left. Here an item too many has to end in false, not in an exception.
        if (items.size() == List::capacity() || !Read(item, range)) return false;
        items.push_back(item);
      } else {
        items.emplace_back();
        if (!Read(items.back(), range)) return false;
      }
    } while (Take(','));
    return Take(']');
  }
  // Finds the field named `key` among a record's fields and reads its value into it.
  struct FieldReader {
    Plain& in;
    std::string_view key;
    int index = 0;
    int found = -1;
    bool ok = false;
    template <class T>
    void operator()(const char* name, T& value) {
      Field(name, value, nullptr);
    }
    template <class T>
    void operator()(const char* name, T& value, engine::IntRange range) {
      Field(name, value, &range);
    }
    template <class T>
    void Field(const char* name, T& value, const engine::IntRange* range) {
      // After the match the visit goes on but reads nothing more. The index counts every field, so
      // found is the field's position in the record, which ReadRecord uses as its bit number.
      if (found < 0 && key == name) {
        found = index;
        ok = in.Read(value, range);
      }
      ++index;
    }
  };
  template <class T>
  bool ReadRecord(T& record) {
    if (!Take('{')) return false;
    // Keys may be missing from the text. Their fields then hold the record type's own defaults,
    // whatever the record held before.
    record = T{};
    if (Take('}')) return true;
    uint64_t seen = 0;
    std::string key;
    do {
      SkipSpace();
      if (!ReadString(key) || !Take(':')) return false;
      FieldReader reader{*this, key};
      record.Fields(reader);
      if (reader.found < 0 || reader.found >= 64 || !reader.ok) return false;  // unknown or bad
      // One bit per field position: the field at position 3 sets bit value 8. Positions from 64 on
      // were refused above, since a shift that wide is undefined.
      const uint64_t bit = uint64_t(1) << reader.found;
      if (seen & bit) return false;  // given twice: the full reader keeps the last one
      seen |= bit;
    } while (Take(','));
    return Take('}');
  }

  const char* p_;
  const char* end_;
};

}  // namespace

bool ReadPlainGameData(std::string_view text, GameData& out) {
  Plain in(text);
  GameData read;
  if (!in.Read(read, nullptr) || !in.AtEnd()) return false;
  out = std::move(read);
  return true;
}

bool ParseGameData(std::string_view text, GameData& out, std::string* error, int* warnings) {
  if (ReadPlainGameData(text, out)) {
    // On this path error stays as the caller passed it in.
    if (warnings) *warnings = 0;
    return true;
  }
  return engine::json::Parse(text, out, error, warnings);
}
