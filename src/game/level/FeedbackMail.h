#pragma once
// The rate prompt's links: the feedback mail and the app's store page.
#include <string>
#include <string_view>

// Escapes text for a URL: letters, digits and "-_.~" stay, a space becomes "%20", every other byte
// becomes %XX.
std::string EscapeUrlText(std::string_view text);
// "mailto:" + recipient + "?subject=" + the escaped "Feedback :" subject naming the app (product name,
// package identifier, version and platform, joined with "|") + "&body=" (empty body).
std::string FeedbackMailUrl(const std::string& recipient);
// The store page of this app: the page address followed by the package identifier.
std::string StorePageUrl(const std::string& pageAddress);
