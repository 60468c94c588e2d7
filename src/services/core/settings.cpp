/*
 * Fills and changes the sandboxes' settings through visitors: a service's describe hands its
 * fields, with their keys and limits, to a SettingsVisitor, which decides what to store.
 * Settings::load parses the file and runs a JsonReader over the defaults for each service object
 * it recognises. Settings::set runs a TextSetter over one service and lets it touch the field
 * whose key was asked for. Both look the service up in the same table. A refused value leaves its
 * field as it was and produces a message, so one bad entry does not spoil the others.
 */
#include "services/core/settings.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/files.h"
#include "engine/json_text.h"

namespace services {

namespace {

// Shortest text that reads back as the same number: 1 rather than 1.0.
std::string numberText(double value) {
  // The longest shortest form of a double takes 24 characters, as in -1.7976931348623157e+308, so
  // the buffer always suffices and the error code is not looked at. A limit of 1e9 comes out as
  // 1e+09.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

// Each bound is checked against its own range first and the pair afterwards. A file that gives
// only latency_min 3, with the maximum at its default of 2, ends with 3 for both and one message.
void SettingsVisitor::latency(Latency& latency) {
  number("latency_min", latency.min, 0.01, 3600.0);
  number("latency_max", latency.max, 0.01, 3600.0);
  if (latency.max < latency.min) {
    problem("latency_max " + numberText(latency.max) + " is below latency_min " + numberText(latency.min) + "; using " +
            numberText(latency.min) + " for both");
    // Comes after the message, which still has to show the old maximum.
    latency.max = latency.min;
  }
}

// In this and the other describe methods the key is both the name in services.json and the part
// after the dot in set(), so renaming one turns it into an unknown setting in existing files. The
// limits apply to values from either source, while the defaults in the header are not checked
// against them.
void DeviceSettings::describe(SettingsVisitor& v) {
  v.flag("offline", offline);
}

void AdNetworkSettings::describe(SettingsVisitor& v) {
  v.latency(latency);
  // Rates are shares, not percentages: 0.9 is accepted, 90 is refused.
  v.number("fill_rate", fillRate, 0.0, 1.0);
  v.number("show_failure_rate", showFailureRate, 0.0, 1.0);
  v.number("close_early_rate", closeEarlyRate, 0.0, 1.0);
  v.number("click_rate", clickRate, 0.0, 1.0);
  v.number("ad_seconds", adSeconds, 0.1, 600.0);
  v.number("rewarded_seconds", rewardedSeconds, 0.1, 600.0);
  v.text("reward_type", rewardType);
  v.number("reward_amount", rewardAmount, 0.0, 1e9);
  v.number("revenue_per_impression", revenuePerImpression, 0.0, 1000.0);
}

void MaxSettings::describe(SettingsVisitor& v) {
  // This describe hides the inherited one, so the shared fields have to be visited by an explicit
  // call. Without it, fill_rate under "max" would be reported as unknown.
  AdNetworkSettings::describe(v);
  v.secret("sdk_key", sdkKey);
}

void FirebaseSettings::describe(SettingsVisitor& v) {
  v.flag("dependencies_missing", dependenciesMissing);
  v.latency(latency);
  v.number("fetch_failure_rate", fetchFailureRate, 0.0, 1.0);
}

void ByteBrewSettings::describe(SettingsVisitor& v) {
  v.latency(latency);
  v.textMap("remote_configs", remoteConfigs);
}

void AppsFlyerSettings::describe(SettingsVisitor& v) {
  v.latency(latency);
  v.secret("dev_key", devKey);
  v.text("app_id", appId);
}

void FacebookSettings::describe(SettingsVisitor& v) {
  v.latency(latency);
  // The words are matched exactly, case included, so "Success" is refused.
  v.choice("login", login, {"success", "cancelled", "error"});
  v.text("user_id", userId);
  v.text("name", name);
  v.text("email", email);
  v.text("picture_url", pictureUrl);
}

void PlayStoreSettings::describe(SettingsVisitor& v) {
  v.latency(latency);
  v.flag("review_available", reviewAvailable);
  v.flag("update_available", updateAvailable);
  // Both ends belong to the range: 5 is accepted, 6 is refused.
  v.integer("update_priority", updatePriority, 0, 5);
  v.integer("staleness_days", stalenessDays, 0, 10000);
  v.number("update_download_seconds", updateDownloadSeconds, 0.0, 3600.0);
}

void NotificationSettings::describe(SettingsVisitor& v) {
  v.latency(latency);
  v.flag("permission_granted", permissionGranted);
}

void ConsentSettings::describe(SettingsVisitor& v) {
  v.latency(latency);
  v.flag("consent_required", consentRequired);
  v.flag("form_available", formAvailable);
  v.flag("player_consents", playerConsents);
}

namespace {

// Ties a service's name to a function that picks its part of Settings. A plain function pointer is
// enough because the lambdas below capture nothing, which also lets the table be constexpr.
struct Service {
  const char* name;
  void (*describe)(Settings&, SettingsVisitor&);
};

// A service needs an entry here to be reachable from load() and set(); a describe method alone is
// not enough. Since describe is not virtual, the type of the member decides which one runs, so
// "max" gets the version with the SDK key.
constexpr Service kServices[] = {
    {"device", [](Settings& s, SettingsVisitor& v) { s.device.describe(v); }},
    {"admob", [](Settings& s, SettingsVisitor& v) { s.admob.describe(v); }},
    {"max", [](Settings& s, SettingsVisitor& v) { s.max.describe(v); }},
    {"firebase", [](Settings& s, SettingsVisitor& v) { s.firebase.describe(v); }},
    {"bytebrew", [](Settings& s, SettingsVisitor& v) { s.bytebrew.describe(v); }},
    {"appsflyer", [](Settings& s, SettingsVisitor& v) { s.appsflyer.describe(v); }},
    {"facebook", [](Settings& s, SettingsVisitor& v) { s.facebook.describe(v); }},
    {"playstore", [](Settings& s, SettingsVisitor& v) { s.playstore.describe(v); }},
    {"notifications", [](Settings& s, SettingsVisitor& v) { s.notifications.describe(v); }},
    {"consent", [](Settings& s, SettingsVisitor& v) { s.consent.describe(v); }},
};

// Returns nullptr for an unknown name, which both callers turn into a message. Otherwise the
// pointer leads into the static table and stays valid.
const Service* findService(std::string_view name) {
  for (const auto& service : kServices) {
    if (name == service.name) return &service;
  }
  return nullptr;
}

// A std::string argument also ends up here, through the implicit conversion to json, so texts
// appear in messages quoted and escaped.
std::string show(const nlohmann::json& value) {
  return value.dump();
}
std::string show(double value) {
  return numberText(value);
}
std::string show(int value) {
  return std::to_string(value);
}
std::string show(bool value) {
  return value ? "true" : "false";
}

std::string allowedList(std::initializer_list<const char*> allowed) {
  std::string list;
  for (const char* name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// Comparing through a string_view checks the characters; two plain char pointers would compare
// addresses.
bool isAllowed(std::string_view value, std::initializer_list<const char*> allowed) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return value == name; });
}

// A JSON object's members as texts: strings as they are, any other value as its JSON.
void readTextMap(const nlohmann::json& object, std::map<std::string, std::string>& values) {
  // The given object replaces the whole map, so entries from an earlier value do not survive.
  // {"a": 1.50, "b": "x"} gives the texts 1.5 and x.
  values.clear();
  for (const auto& [name, value] : object.items()) {
    values[name] = value.is_string() ? value.get<std::string>() : value.dump();
  }
}

// Reads one service's object of services.json.
class JsonReader final : public SettingsVisitor {
 public:
  // Keeps references to the object and the message list, so both must outlive the reader. load()
  // makes a new reader per service, so the seen keys start empty each time.
  JsonReader(const nlohmann::json& object, std::string service, std::vector<std::string>& messages)
      : object_(object), service_(std::move(service)), messages_(messages) {}

  void flag(std::string_view key, bool& value) override {
    const auto* found = find(key);
    if (!found) return;
    // Only a JSON true or false will do: 1 and "true" are refused here, though TextSetter accepts
    // the text 1.
    if (found->is_boolean()) {
      value = found->get<bool>();
    } else {
      refuse(key, *found, "true or false", show(value));
    }
  }

  void number(std::string_view key, double& value, double min, double max) override {
    const auto* found = find(key);
    if (!found) return;
    // The type test must come first: get<double>() throws on a string, and load() has left its try
    // block by then. Whole numbers pass too, so 2 is read as 2.0.
    if (found->is_number() && found->get<double>() >= min && found->get<double>() <= max) {
      value = found->get<double>();
    } else {
      refuse(key, *found, "a number from " + show(min) + " to " + show(max), show(value));
    }
  }

  void integer(std::string_view key, int& value, int min, int max) override {
    const auto* found = find(key);
    if (!found) return;
    // The range is tested on the wide type before narrowing to int, so 5000000000 is refused
    // rather than cut down to some smaller number. 3.0 is refused as well, because JSON stores it
    // as a floating-point value.
    if (found->is_number_integer() && found->get<long long>() >= min && found->get<long long>() <= max) {
      value = found->get<int>();
    } else {
      refuse(key, *found, "a whole number from " + show(min) + " to " + show(max), show(value));
    }
  }

  void text(std::string_view key, std::string& value) override { readText(key, value, show(value)); }

  // A secret's message names the value it falls back to without showing it.
  void secret(std::string_view key, std::string& value) override { readText(key, value, "the built-in one"); }

  void choice(std::string_view key, std::string& value, std::initializer_list<const char*> allowed) override {
    const auto* found = find(key);
    if (!found) return;
    if (found->is_string() && isAllowed(found->get<std::string>(), allowed)) {
      value = found->get<std::string>();
    } else {
      refuse(key, *found, "one of " + allowedList(allowed), show(value));
    }
  }

  void textMap(std::string_view key, std::map<std::string, std::string>& values) override {
    const auto* found = find(key);
    if (!found) return;
    if (!found->is_object()) {
      // The map is still at its empty default when a file is read, hence "none" as the value kept.
      refuse(key, *found, "an object of key-value pairs", "none");
      return;
    }
    readTextMap(*found, values);
  }

  void problem(std::string message) override { messages_.push_back("services.json: " + service_ + ": " + message); }

  // Must run after describe, which fills the set of seen keys through find(); called earlier, it
  // would report every key as unknown.
  void reportUnknownKeys() {
    for (const auto& [key, value] : object_.items()) {
      if (!seen_.contains(key))
        messages_.push_back("services.json: unknown setting " + service_ + "." + key + " ignored");
    }
  }

 private:
  // Records the key as known even when the object lacks it, and returns nullptr for a missing one
  // so the default stays without a message. A key that is present with null is found, and then
  // refused for its type. The pointer leads into the parsed object.
  const nlohmann::json* find(std::string_view key) {
    seen_.emplace(key);
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  void readText(std::string_view key, std::string& value, const std::string& keptShown) {
    const auto* found = find(key);
    if (!found) return;
    if (found->is_string()) {
      value = found->get<std::string>();
    } else {
      refuse(key, *found, "a text", keptShown);
    }
  }

  // For a fill_rate of 2 under admob this gives "services.json: admob.fill_rate must be a number
  // from 0 to 1, not 2; using 0.9".
  void refuse(std::string_view key, const nlohmann::json& given, const std::string& expected, const std::string& kept) {
    messages_.push_back("services.json: " + service_ + "." + std::string(key) + " must be " + expected + ", not " +
                        given.dump() + "; using " + kept);
  }

  const nlohmann::json& object_;
  std::string service_;
  std::vector<std::string>& messages_;
  std::set<std::string, std::less<>> seen_;
};

// Sets the one value named by a key, from text.
class TextSetter final : public SettingsVisitor {
 public:
  // The key and the text are held as views, so the caller's strings must outlive the setter; the
  // full path is copied for use in messages.
  TextSetter(std::string_view key, std::string_view text, std::string path)
      : key_(key), text_(text), path_(std::move(path)) {}

  // Tells an unknown key from a refused value: a refused one was found and has a message, an
  // unknown one has neither.
  bool found() const { return found_; }
  const std::optional<std::string>& message() const { return message_; }

  void flag(std::string_view key, bool& value) override {
    // describe visits all fields of the service, so each method first has to pass over those that
    // were not asked for.
    if (!matches(key)) return;
    if (text_ == "true" || text_ == "1") {
      value = true;
    } else if (text_ == "false" || text_ == "0") {
      value = false;
    } else {
      refuse("true or false");
    }
  }

  void number(std::string_view key, double& value, double min, double max) override {
    if (!matches(key)) return;
    double parsed = 0;
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), parsed);
    // The end check refuses trailing characters, so "0.5x" does not pass as 0.5. An empty text or
    // a leading space fails in from_chars, and "nan" fails both range comparisons.
    if (error == std::errc() && end == text_.data() + text_.size() && parsed >= min && parsed <= max) {
      value = parsed;
    } else {
      refuse("a number from " + show(min) + " to " + show(max));
    }
  }

  void integer(std::string_view key, int& value, int min, int max) override {
    if (!matches(key)) return;
    int parsed = 0;
    const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), parsed);
    // "2.5" is refused because parsing stops at the dot, and a number too large for int comes back
    // as an error.
    if (error == std::errc() && end == text_.data() + text_.size() && parsed >= min && parsed <= max) {
      value = parsed;
    } else {
      refuse("a whole number from " + show(min) + " to " + show(max));
    }
  }

  void text(std::string_view key, std::string& value) override {
    if (matches(key)) value = std::string(text_);
  }

  void secret(std::string_view key, std::string& value) override { text(key, value); }

  void choice(std::string_view key, std::string& value, std::initializer_list<const char*> allowed) override {
    if (!matches(key)) return;
    if (isAllowed(text_, allowed)) {
      value = std::string(text_);
    } else {
      refuse("one of " + allowedList(allowed));
    }
  }

  void textMap(std::string_view key, std::map<std::string, std::string>& values) override {
    if (!matches(key)) return;
    const auto parsed = engine::json::ParseOutside(text_);
    // Checked before readTextMap clears the map, so a refused text leaves the old entries in
    // place.
    if (!parsed.is_object()) {
      refuse("a JSON object of key-value pairs");
      return;
    }
    readTextMap(parsed, values);
  }

  void problem(std::string message) override { message_ = path_ + ": " + message; }

 private:
  // Has a side effect: a match marks the key as found, even if its value is refused afterwards.
  bool matches(std::string_view key) {
    if (key != key_) return false;
    found_ = true;
    return true;
  }
  void refuse(const std::string& expected) {
    message_ = path_ + " must be " + expected + ", not \"" + std::string(text_) + "\"; nothing set";
  }

  std::string_view key_;
  std::string_view text_;
  std::string path_;
  bool found_ = false;
  std::optional<std::string> message_;
};

}  // namespace

// Starts from the defaults and overwrites only what the file gives validly. A problem with the
// file as a whole returns the defaults with one message; a problem inside one service leaves the
// others to be read.
Settings Settings::load(const std::filesystem::path& file, std::vector<std::string>& messages) {
  Settings settings;
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as missing and
  // gives the defaults silently.
  if (file.empty() || !std::filesystem::exists(file, error)) return settings;
  const engine::FileText text = engine::ReadTextFile(file);
  if (!text.read()) {
    messages.push_back("services.json: " + file.string() + " " + text.why + "; using the default settings");
    return settings;
  }
  // Tested on the raw text, so a file nested too deep is turned away before a JSON tree is built
  // from it.
  if (!engine::json::NestingWithin(text.text)) {
    messages.push_back("services.json: " + engine::json::TooDeepMessage() + "; using the default settings");
    return settings;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.text);
  } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large for a double
    messages.push_back("services.json: not valid JSON (" + std::string(e.what()) + "); using the default settings");
    return settings;
  }
  if (!root.is_object()) {
    messages.push_back("services.json: must hold a JSON object of services; using the default settings");
    return settings;
  }
  for (const auto& [name, object] : root.items()) {
    const Service* service = findService(name);
    if (!service) {
      messages.push_back("services.json: unknown service \"" + name + "\" ignored");
    } else if (!object.is_object()) {
      messages.push_back("services.json: " + name + " must be an object of settings; using its defaults");
    } else {
      JsonReader reader(object, name, messages);
      // Writes straight into the settings through the references that describe hands over.
      service->describe(settings, reader);
      reader.reportUnknownKeys();
    }
  }
  return settings;
}

std::optional<std::string> Settings::set(std::string_view path, std::string_view value) {
  // Splits at the first dot: "admob.fill_rate" gives the service "admob" and the key "fill_rate".
  // Later dots stay in the key, so "bytebrew.remote_configs.x" asks for "remote_configs.x", which
  // no field has.
  const auto dot = path.find('.');
  // Without a dot no lookup is made, and the message below shows the expected form.
  const Service* service = dot == std::string_view::npos ? nullptr : findService(path.substr(0, dot));
  if (!service) return "unknown setting " + std::string(path) + " (write service.key, e.g. admob.fill_rate)";
  TextSetter setter(path.substr(dot + 1), value, std::string(path));
  service->describe(*this, setter);
  if (!setter.found()) return "unknown setting " + std::string(path);
  // Empty when the value was accepted as given.
  return setter.message();
}

}  // namespace services
