/*
 * Answers the SDK's calls from the settings' test profile and has the hub deliver each answer on
 * the main thread after a random delay. init() sets the flag that activation, app events and login
 * depend on, and a successful login stores the token that Graph requests depend on. The outcome of
 * a login or Graph request is settled when the call is made, but the token is stored only on
 * delivery. Queued init and login answers use this object, so it must outlive them.
 */
#include "services/facebook/facebook_sandbox.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace services::facebook {

namespace {

constexpr int kDefaultPictureSize = 50;
constexpr int kMaxPictureSize = 1024;  // larger asks get the largest picture, as from the Graph API

// "path?a=1&b=2" into the path without its leading slash and the query's values.
std::pair<std::string, std::map<std::string, std::string>> splitQuery(const std::string& query) {
  const auto mark = query.find('?');
  std::string path = query.substr(0, mark);
  if (path.starts_with('/')) path.erase(0, 1);
  std::map<std::string, std::string> values;
  if (mark == std::string::npos) return {path, values};
  std::size_t start = mark + 1;
  // An empty last piece, as after a closing "&", still gets a turn and is skipped below. For
  // "me?x=1" start is 3 and end 6, then start becomes 7, past the size of 6, and the loop stops.
  while (start <= query.size()) {
    const auto end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    const auto equals = pair.find('=');
    // A key without "=" gets an empty value, and a repeated key keeps its last value.
    if (!pair.empty()) values[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
    start = end + 1;
  }
  return {path, values};
}

// The result lies between 1 and 1024, so callers may divide by it. A missing key, "abc", "0" and
// "-5" all give 50, while "2000" gives 1024.
int sizeValue(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto it = values.find(key);
  if (it == values.end()) return kDefaultPictureSize;
  const int size = std::atoi(it->second.c_str());
  return size > 0 ? std::min(size, kMaxPictureSize) : kDefaultPictureSize;
}

// The test profile's picture: a mirrored five-by-five pattern in a colour of its own on a light ground,
// both drawn from the user id, so each test profile has one picture and two profiles tell apart.
std::vector<std::uint8_t> GeneratedPicture(const std::string& userId, int width, int height) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const unsigned char c : userId) hash = (hash ^ c) * 1099511628211ull;
  // Each channel falls between 40 and 199, so the ink is darker than the ground of 240.
  const std::uint8_t ink[3] = {static_cast<std::uint8_t>(40 + (hash >> 8) % 160),
                               static_cast<std::uint8_t>(40 + (hash >> 16) % 160),
                               static_cast<std::uint8_t>(40 + (hash >> 24) % 160)};
  constexpr int kCells = 5;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Scaling by integer division spreads the cells over sizes that 5 does not divide. At width
      // 128, x = 25 gives 125 / 128 = 0, x = 26 gives cell 1 and x = 127 gives cell 4.
      const int cx = x * kCells / width, cy = y * kCells / height;
      const int column = std::min(cx, kCells - 1 - cx);  // mirrored about the middle column
      // Three bits per row, 32 to 46 of the hash, decide the cells. Columns 0 to 4 read bits 0, 1,
      // 2, 1, 0 of their row.
      const bool filled = (hash >> (32 + cy * 3 + column)) & 1;
      std::uint8_t* pixel = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      for (int i = 0; i < 3; ++i) pixel[i] = filled ? ink[i] : 240;
      pixel[3] = 255;
    }
  return rgba;
}

}  // namespace

FacebookSandbox::FacebookSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("facebook")) {}

double FacebookSandbox::latency() {
  const auto& range = hub_.settings().facebook.latency;
  return random_.uniform(range.min, range.max);
}

void FacebookSandbox::init(std::function<void()> onInitComplete) {
  hub_.after(latency(), Delivery::MainThread, [this, onInitComplete = std::move(onInitComplete)] {
    // Set before the callback runs, so the callback can already log events or start a login.
    initialized_ = true;
    if (onInitComplete) onInitComplete();
  });
}

void FacebookSandbox::activateApp() {
  if (!initialized_) {
    hub_.log(LogLevel::Warning, "Facebook sandbox: activateApp() before init() completed; ignored");
    return;
  }
  hub_.analytics().record(kService, "fb_mobile_activate_app", {}, hub_.now());
}

void FacebookSandbox::logAppEvent(const std::string& name, const Params& params) {
  if (!initialized_) {
    hub_.log(LogLevel::Warning, "Facebook sandbox: app event \"" + name + "\" before init() completed; dropped");
    return;
  }
  hub_.analytics().record(kService, name, params, hub_.now());
}

void FacebookSandbox::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                               std::function<void(const LoginResult&)> onResult) {
  char digits[17];
  // The digits and the delay are drawn whatever the outcome, so a failed login uses up as many
  // random numbers as a successful one. The buffer holds 16 hex digits and the closing zero.
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random_.next()));
  const double delay = latency();
  const auto& settings = hub_.settings().facebook;
  LoginResult result;
  // The first matching case wins: an uninitialised SDK hides a missing network, which hides the
  // settings' choice. A login setting other than "cancelled" or "error" succeeds and grants every
  // permission asked for.
  if (!initialized_) {
    result.error = "The Facebook SDK is not initialised";
  } else if (hub_.offline()) {
    result.error = "No network connection";
  } else if (settings.login == "cancelled") {
    result.cancelled = true;
  } else if (settings.login == "error") {
    result.error = "The login failed";
  } else {
    result.accessToken = AccessToken{settings.userId, std::string("sandbox-fb-token-") + digits, permissions};
  }
  hub_.after(delay, Delivery::MainThread, [this, result, onResult = std::move(onResult)] {
    // Stored before the callback, so isLoggedIn() is already true inside it. A cancelled or failed
    // login leaves an earlier token in place.
    if (result.accessToken) token_ = result.accessToken;
    if (onResult) onResult(result);
  });
}

// The token is checked before the path, so a logged-out caller gets the token error even for an
// unsupported path. The data comes from the settings' profile, not from the token.
GraphResult FacebookSandbox::answerGraph(const std::string& query) const {
  if (!token_) return {"An active access token must be used to query information about the current user.", "", {}};
  const auto& profile = hub_.settings().facebook;
  const auto [path, values] = splitQuery(query);
  if (path == "me/picture") {
    const int width = sizeValue(values, "width"), height = sizeValue(values, "height");
    const ProfilePicture picture{width, height, profile.pictureUrl, GeneratedPicture(profile.userId, width, height)};
    const nlohmann::json raw = {{"data", {{"url", picture.url}, {"width", picture.width}, {"height", picture.height}}}};
    return {"", raw.dump(), picture};
  }
  if (path != "me") return {"(#803) Unsupported path: " + path, "", {}};

  // Without "fields" the answer has id and name, whereas an empty "fields=" yields "{}".
  const auto fields = values.contains("fields") ? values.at("fields") : std::string("id,name");
  // The ordered kind keeps the fields in the order asked; plain nlohmann::json would sort them by
  // key.
  nlohmann::ordered_json answer = nlohmann::ordered_json::object();
  std::size_t start = 0;
  while (start <= fields.size()) {
    const auto end = std::min(fields.find(',', start), fields.size());
    const std::string field = fields.substr(start, end - start);
    // Advanced before the checks, because the continue for an empty field would otherwise loop
    // forever.
    start = end + 1;
    if (field.empty()) continue;
    if (field == "id") {
      answer["id"] = profile.userId;
    } else if (field == "name") {
      answer["name"] = profile.name;
    } else if (field == "email") {
      answer["email"] = profile.email;
    } else if (field == "picture") {
      answer["picture"] = {{"data", {{"url", profile.pictureUrl}}}};
    } else {
      // One unknown field fails the whole request and discards the fields gathered so far.
      return {"(#100) Tried accessing nonexisting field (" + field + ")", "", {}};
    }
  }
  return {"", answer.dump(), std::nullopt};
}

void FacebookSandbox::api(const std::string& query, HttpMethod method,
                          std::function<void(const GraphResult&)> onResult) {
  const double delay = latency();
  GraphResult result;
  if (hub_.offline()) {
    result.error = "No network connection";
  } else if (method != HttpMethod::Get) {
    result.error = "(#3) The sandbox answers GET requests only";
  } else {
    // Answered now and delivered later, so a logout during the delay does not change the result.
    result = answerGraph(query);
  }
  hub_.after(delay, Delivery::MainThread, [result = std::move(result), onResult = std::move(onResult)] {
    if (onResult) onResult(result);
  });
}

}  // namespace services::facebook
