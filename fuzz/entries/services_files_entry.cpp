// The stand-ins' own files in the data folder: services.json (how the sandboxes behave) and
// notifications.json (the notifications a previous launch scheduled).
#include <algorithm>
#include <limits>
#include <string>

#include "fuzz_entries.h"
#include "fuzz_session.h"
#include "services/core/hub.h"
#include "services/notifications/notifications_sandbox.h"

namespace fuzz_entries {

std::string ServicesSettings(std::string_view input) {
  FuzzSession& session = FuzzSession::Get();
  session.Fresh();
  session.WriteData("services.json", input);
  std::vector<std::string> messages;
  const services::Settings settings = services::Settings::load(session.dataDir() / "services.json", messages);
  for (const services::AdNetworkSettings* network :
       {&settings.admob, static_cast<const services::AdNetworkSettings*>(&settings.max)}) {
    if (!(network->fillRate >= 0 && network->fillRate <= 1)) return "a fill rate outside 0..1 was accepted";
    if (!(network->latency.min <= network->latency.max)) return "a latency range runs backwards";
  }
  return {};
}

std::string Notifications(std::string_view input) {
  FuzzSession& session = FuzzSession::Get();
  session.Fresh();
  session.WriteData("notifications.json", input);
  services::ServiceHub hub({session.dataDir(), 1, {}});
  services::notifications::NotificationsSandbox notifications(hub);
  // The list survives the next launch: scheduling one more rewrites the file, a new stand-in reads it back.
  auto expected = notifications.scheduled();
  int freeId = 0;
  while (std::any_of(expected.begin(), expected.end(), [&](const auto& n) { return n.id == freeId; })) ++freeId;
  const services::notifications::Notification added{freeId, "fuzz", "Title", "Text", 1767225600000, 0};
  notifications.schedule(added);
  expected.push_back(added);
  services::notifications::NotificationsSandbox relaunched(hub);
  if (relaunched.scheduled() != expected) return "the scheduled notifications did not survive a relaunch";
  // The device fires what is due at any time without a fault and keeps only what is still to come.
  for (const std::int64_t now : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0}, std::int64_t{1767225600000},
                                 std::numeric_limits<std::int64_t>::max()}) {
    relaunched.fireDue(now);
    for (const auto& n : relaunched.scheduled())
      if (n.fireTimeMs <= now) return "a notification that fired stayed due";
  }
  return {};
}

}  // namespace fuzz_entries
