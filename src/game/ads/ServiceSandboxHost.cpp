#include "game/ads/ServiceSandboxHost.h"

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "game/ads/AdLayerServices.h"
#include "services/sandboxes.h"

namespace {

engine::LogLevel EngineLevel(services::LogLevel level) {
  switch (level) {
    case services::LogLevel::Info:
      return engine::LogLevel::Info;
    case services::LogLevel::Warning:
      return engine::LogLevel::Warning;
    case services::LogLevel::Error:
      return engine::LogLevel::Error;
  }
  return engine::LogLevel::Info;
}

}  // namespace

namespace {
std::vector<std::string>& CommandLineSettings() {
  static std::vector<std::string> settings;
  return settings;
}

void ApplyCommandLineSettings(services::Settings& settings) {
  for (const std::string& keyValue : CommandLineSettings()) {
    const size_t eq = keyValue.find('=');
    const auto problem = eq == std::string::npos ? std::optional<std::string>("expected KEY=VALUE")
                                                 : settings.set(keyValue.substr(0, eq), keyValue.substr(eq + 1));
    if (problem) engine::Debug::LogWarning("Service setting " + keyValue + " ignored: " + *problem);
  }
}
}  // namespace

void ServiceSandboxHost::SetCommandLineSettings(std::vector<std::string> keyValues) {
  CommandLineSettings() = std::move(keyValues);
}

const std::vector<std::string>& ServiceSandboxHost::commandLineSettings() {
  return CommandLineSettings();
}

ServiceSandboxHost::ServiceSandboxHost() = default;

// The ad layer stops pointing at the stand-ins only when they go: the other components on this node may
// still unsubscribe from them in their own OnDestroy, which can run after this one's.
ServiceSandboxHost::~ServiceSandboxHost() {
  if (sandboxes_ && AdLayerServices::Current().admob == &sandboxes_->admob) AdLayerServices::Current() = {};
}

void ServiceSandboxHost::Awake() {
  Register(this);
  services::HubOptions options;
  options.dataFolder = engine::Application::persistentDataPath();
  options.seed = engine::Runtime::Current()->options().seed;
  options.log = [](services::LogLevel level, const std::string& text) {
    engine::Debug::Write(EngineLevel(level), text);
  };
  sandboxes_ = std::make_unique<services::Sandboxes>(std::move(options));
  ApplyCommandLineSettings(sandboxes_->hub.settings());
  // One device state: an offline device set in services.json or on the command line is what the game's
  // own reachability check sees too.
  if (sandboxes_->hub.settings().device.offline)
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);

  AdLayerServices::UseSandboxes(*sandboxes_);
  // What came due while the game was not running was shown by the device then.
  sandboxes_->notifications.fireDue(engine::Clock::UtcNowMs());
}

void ServiceSandboxHost::Update() {
  // The stand-ins see the network as the device does.
  sandboxes_->hub.settings().device.offline =
      engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
  // Services run on while the game is paused beneath their full-screen ads.
  sandboxes_->hub.pump(engine::Time::deviceTime());
  // What the services answered from their own threads during the pump runs here, on the main thread, in
  // this frame: the layer's components update after this one and see it at once.
  engine::MainThread::Drain();
  // A notification that fires while the game runs shows as a toast, unless the player refused them.
  auto& notifications = sandboxes_->notifications;
  const bool refused = notifications.permission() == services::notifications::PermissionStatus::Denied;
  for (const auto& fired : notifications.fireDue(engine::Clock::UtcNowMs()))
    if (!refused)
      sandboxes_->platform.showToast(fired.title + ": " + fired.text, services::platform::ToastLength::Long);
  coverGameWhileAdShows();
}

// A full-screen ad takes the screen as another app would: the game loses focus and is paused beneath
// it, and gets both back when the ad has closed.
void ServiceSandboxHost::coverGameWhileAdShows() {
  const bool covered = sandboxes_->hub.adScreen().busy();
  if (covered == gameCovered_) return;
  gameCovered_ = covered;
  engine::Runtime* runtime = engine::Runtime::Current();
  if (covered) {
    runtime->SetApplicationFocus(false);
    runtime->SetApplicationPause(true);
  } else {
    runtime->SetApplicationPause(false);
    runtime->SetApplicationFocus(true);
  }
}

void ServiceSandboxHost::OnDestroy() {
  Unregister(this);
}
