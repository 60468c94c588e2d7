/*
 * Keeps the list of scheduled notifications in memory and mirrors it to a JSON file in the hub's
 * data folder. The constructor loads the file, and the calls that change the list write it back
 * whole through save(). fireDue() is to be polled with the current time: it hands out what is due
 * and moves or removes those entries. Each change to the list has to clear firstFireMs_, the
 * cached earliest time, or fireDue() would trust an outdated value. Channels and the permission
 * answer are held in memory only.
 */
#include "services/notifications/notifications_sandbox.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/files.h"
#include "engine/json_text.h"

namespace services::notifications {

namespace {

// An empty path stands for a hub without a data folder; load() and save() then do nothing and the
// list lives in memory.
std::filesystem::path fileIn(const ServiceHub& hub) {
  return hub.dataFolder().empty() ? std::filesystem::path() : hub.dataFolder() / "notifications.json";
}

// The keys have to match those fromJson() reads. The ordered type keeps them in the sequence
// written here.
nlohmann::ordered_json toJson(const Notification& n) {
  return {{"id", n.id},     {"channel", n.channelId},       {"title", n.title},
          {"text", n.text}, {"fire_time_ms", n.fireTimeMs}, {"repeat_interval_ms", n.repeatIntervalMs}};
}

// A whole number that fits I; a fraction or a value out of range is refused like a wrong type (the
// library's own conversion of such a value is undefined).
template <class I>
I wholeNumber(const nlohmann::json& j, const char* key) {
  const auto& value = j.at(key);
  // Unsigned values are tested first, because one above the signed 64-bit maximum would turn
  // negative if read as signed. For an int, 3000000000 is refused as larger than 2147483647, and
  // 5.0 is refused because it is stored as a fraction.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<I>::max())
                        : value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<I>::min() &&
                              value.get<std::int64_t>() <= std::numeric_limits<I>::max();
  if (!fits) throw std::out_of_range(std::string(key) + " is not a whole number in range: " + value.dump());
  return static_cast<I>(value.get<std::int64_t>());
}

// The values follow the field order of Notification. Every key is required: a missing one throws,
// and load() then gives up the whole list.
Notification fromJson(const nlohmann::json& j) {
  return {wholeNumber<int>(j, "id"),
          j.at("channel").get<std::string>(),
          j.at("title").get<std::string>(),
          j.at("text").get<std::string>(),
          wholeNumber<std::int64_t>(j, "fire_time_ms"),
          wholeNumber<std::int64_t>(j, "repeat_interval_ms")};
}

}  // namespace

NotificationsSandbox::NotificationsSandbox(ServiceHub& hub) : hub_(hub), random_(hub.random("notifications")) {
  load();
}

void NotificationsSandbox::load() {
  firstFireMs_.reset();
  const auto file = fileIn(hub_);
  if (file.empty()) return;
  const engine::FileText text = engine::ReadTextFile(file);
  if (text.status == engine::FileText::Status::Missing) return;
  // Setting unusable_ turns save() off for the rest of this object's life; notifications scheduled
  // from now on are kept in memory only.
  if (!text.read()) {  // not a file the game wrote: left as it is, and nothing is saved over it
    unusable_ = true;
    hub_.log(LogLevel::Warning, "Notifications sandbox: " + file.string() + " " + text.why +
                                    "; no notification is scheduled and the list is not saved");
    return;
  }
  try {
    // Thrown here to end in the same handler as a parse error, before the parser sees the text.
    if (!engine::json::NestingWithin(text.text)) throw std::runtime_error(engine::json::TooDeepMessage());
    const auto document = nlohmann::json::parse(text.text);
    for (const auto& entry : document.at("scheduled")) scheduled_.push_back(fromJson(entry));
  } catch (const std::exception& e) {  // the library's parse and type errors, and wholeNumber's
    // Entries are added one by one, so a bad third entry leaves two behind; clearing makes the
    // load all or nothing.
    scheduled_.clear();
    std::error_code error;
    // Moving the file away keeps the next save() from overwriting it. The error_code form is used
    // so that a failed rename does not throw out of the constructor.
    std::filesystem::rename(file, std::filesystem::path(file) += ".broken", error);
    hub_.log(LogLevel::Warning, "Notifications sandbox: " + file.string() + " cannot be read (" + e.what() +
                                    "); kept aside as notifications.json.broken, no notification is scheduled");
  }
}

// Writes the complete list each time; a failed write is logged and the list in memory stays as it
// is.
void NotificationsSandbox::save() const {
  const auto file = fileIn(hub_);
  if (file.empty() || unusable_) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& notification : scheduled_) list.push_back(toJson(notification));
  // The old list stays whole until the new one is complete.
  std::string error;
  if (!engine::WriteFileAtomically(file, nlohmann::ordered_json{{"scheduled", list}}.dump(2) + "\n", &error, false))
    hub_.log(LogLevel::Warning, "Notifications sandbox: " + error);
}

void NotificationsSandbox::requestPermission(const std::string& permission,
                                             std::function<void(PermissionStatus)> onAnswer) {
  const auto& settings = hub_.settings().notifications;
  // Delay and answer are both settled at the time of the call; only their delivery waits.
  const double delay = random_.uniform(settings.latency.min, settings.latency.max);
  const bool known = permission == kPostNotificationsPermission;
  const auto answer = known && settings.permissionGranted ? PermissionStatus::Granted : PermissionStatus::Denied;
  if (!known) hub_.log(LogLevel::Warning, "Notifications sandbox: unknown permission \"" + permission + "\" denied");
  hub_.after(delay, Delivery::MainThread, [this, known, answer, onAnswer = std::move(onAnswer)] {
    // An unknown permission is answered with Denied but leaves the stored answer for the real one
    // untouched.
    if (known) permission_ = answer;
    if (onAnswer) onAnswer(answer);
  });
}

// Registering an id again replaces the channel in its old position, so ids stay unique.
void NotificationsSandbox::registerChannel(const Channel& channel) {
  const auto it =
      std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channel.id; });
  if (it == channels_.end()) {
    channels_.push_back(channel);
  } else {
    *it = channel;
  }
}

void NotificationsSandbox::schedule(const Notification& notification) {
  // The new time may be earlier than the cached one, and fireDue() would return too soon if the
  // old value stayed.
  firstFireMs_.reset();
  const auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                               [&](const Notification& n) { return n.id == notification.id; });
  if (it == scheduled_.end()) {
    scheduled_.push_back(notification);
  } else {
    *it = notification;
  }
  save();
}

void NotificationsSandbox::cancel(int id) {
  firstFireMs_.reset();
  // The file is written only if an entry was removed; cancelling an unknown id costs no write.
  if (std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; }) > 0) save();
}

std::vector<Notification> NotificationsSandbox::fireDue(std::int64_t nowMs) {
  if (!firstFireMs_) {
    // The maximum is the starting value for the minimum search and also the result for an empty
    // list, so later calls return at the comparison below.
    firstFireMs_ = std::numeric_limits<std::int64_t>::max();
    for (const auto& notification : scheduled_) firstFireMs_ = std::min(*firstFireMs_, notification.fireTimeMs);
  }
  std::vector<Notification> fired;
  if (nowMs < *firstFireMs_) return fired;
  for (auto& notification : scheduled_) {
    if (notification.fireTimeMs > nowMs) continue;
    // Copied before the time is moved on, so the caller gets the time at which it was due.
    fired.push_back(notification);
    if (notification.repeatIntervalMs > 0) {
      // Unsigned arithmetic: times read back from notifications.json may lie anywhere in the 64-bit
      // range. A next time beyond it ends the repetition.
      const auto interval = static_cast<std::uint64_t>(notification.repeatIntervalMs);
      // Occurrences missed in the meantime are fired as one. With a fire time of 1000, an interval
      // of 300 and now at 1700, late is 700 and steps is 700 / 300 + 1 = 3, so the next time is
      // 1900. When now equals the fire time, late is 0 and the time moves by one interval.
      const std::uint64_t late =
          static_cast<std::uint64_t>(nowMs) - static_cast<std::uint64_t>(notification.fireTimeMs);
      const std::uint64_t steps = late / interval + 1;
      const std::uint64_t room = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) -
                                 static_cast<std::uint64_t>(notification.fireTimeMs);
      // Dividing the room instead of multiplying the steps keeps the test itself from overflowing.
      // If the next time does not fit, the old one stays and the erase below removes the entry.
      if (steps <= room / interval)
        notification.fireTimeMs =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(notification.fireTimeMs) + steps * interval);
    }
  }
  if (fired.empty()) return fired;
  firstFireMs_.reset();
  // One test covers both cases: one-off notifications and ended repetitions still have a time at
  // or before now, while those moved on lie after it.
  std::erase_if(scheduled_, [nowMs](const Notification& n) { return n.fireTimeMs <= nowMs; });
  // Entries were collected in list order. The sort is not stable, so equal times come out in no
  // promised order.
  std::sort(fired.begin(), fired.end(),
            [](const Notification& a, const Notification& b) { return a.fireTimeMs < b.fireTimeMs; });
  // Saved before the result is handed over, so that once the write succeeds the next launch does
  // not fire the same occurrences again.
  save();
  return fired;
}

// Writes the file even when the list was already empty.
void NotificationsSandbox::cancelAll() {
  firstFireMs_.reset();
  scheduled_.clear();
  save();
}

}  // namespace services::notifications
