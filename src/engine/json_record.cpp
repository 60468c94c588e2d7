#include "engine/json_record.h"

#include <array>
#include <cstdio>

namespace engine::json::detail {

void AppendEscaped(std::string& out, std::string_view text) {
  out.push_back('"');
  // Characters that need no escape are appended in runs, not one by one: saves write every key and
  // name of a large tree.
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default: {
        std::array<char, 8> buf{};
        std::snprintf(buf.data(), buf.size(), "\\u%04x", c);
        out += buf.data();
      }
    }
  }
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

namespace {
// Shortest text that reads back as the same value; whole numbers keep a ".0" so they read as floats.
template <class F>
void AppendFloating(std::string& out, F value) {
  if (!std::isfinite(value)) {  // JSON has no infinities; keep the document readable
    out += "0.0";
    return;
  }
  std::array<char, 32> buf{};
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  const std::string_view text(buf.data(), static_cast<size_t>(result.ptr - buf.data()));
  out += text;
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}
}  // namespace

void AppendNumber(std::string& out, double value) {
  AppendFloating(out, value);
}
void AppendNumber(std::string& out, float value) {
  AppendFloating(out, value);
}

int& WarningCount() {
  thread_local int count = 0;
  return count;
}

void WarnField(std::string_view path, std::string_view problem) {
  ++WarningCount();
  Debug::LogWarning("JSON field " + std::string(path) + ": " + std::string(problem) + "; keeping the default");
}

void WarnRead(std::string_view path, std::string_view problem, std::string_view readAs) {
  ++WarningCount();
  Debug::LogWarning("JSON field " + std::string(path) + ": " + std::string(problem) + "; read as " +
                    std::string(readAs));
}

}  // namespace engine::json::detail
