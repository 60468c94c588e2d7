#include "game/ads/ServiceSandboxHost.h"

#include "engine/application.h"
#include "engine/log.h"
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
  configuredOffline_ = sandboxes_->hub.settings().device.offline;

  AdLayerServices::UseSandboxes(*sandboxes_);
}

void ServiceSandboxHost::Update() {
  // The stand-ins see the network as the device does.
  sandboxes_->hub.settings().device.offline =
      configuredOffline_ || engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
  sandboxes_->hub.pump(engine::Time::unscaledTime());
}

void ServiceSandboxHost::OnDestroy() {
  Unregister(this);
}
