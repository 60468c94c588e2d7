/*
 * Builds the two links that the rate prompt opens: the store link is a plain concatenation, while
 * the mail link passes its subject through the escaping function so that separators and spaces
 * cannot break the query.
 */
#include "game/level/FeedbackMail.h"

#include <cctype>

#include "engine/application.h"

std::string EscapeUrlText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Bytes above 127 would be negative in a signed char, which isalnum and the table lookup below
    // cannot take.
    const auto byte = static_cast<unsigned char>(ch);
    if (std::isalnum(byte) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      out += ch;
    } else if (ch == ' ') {
      out += "%20";
    } else {
      out += '%';
      // The high four bits come first: '|' is 0x7C and becomes %7C.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string FeedbackMailUrl(const std::string& recipient) {
  using engine::Application;
  const std::string subject = "Feedback :" + Application::productName() + "|" + Application::identifier() + "|" +
                              Application::version() + "|" + Application::platform();
  return "mailto:" + recipient + "?subject=" + EscapeUrlText(subject) + "&body=" + EscapeUrlText("");
}

std::string StorePageUrl(const std::string& pageAddress) {
  return pageAddress + engine::Application::identifier();
}
