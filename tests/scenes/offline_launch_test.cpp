// The device offline (the stand-ins' device.offline setting): the game and the layer agree on it. The
// layer reports "NoInternetConnection" once, never calls the network available, the map still opens and
// a video asked for on it ends with the offline toast or, with the check enabled by the last remote
// fetch, with the no-internet dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/node.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "game/ads/ServiceSandboxHost.h"
#include "new_process.h"
#include "scenes/bot/autoplay.h"
#include "scenes/build_list.h"
#include "services/sandboxes.h"
#include "support/test_runtime.h"

namespace {

int CountInFile(const std::filesystem::path& file, const std::string& text) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
  return n;
}

TEST(OfflineLaunch, TheLayerSeesTheOfflineDeviceAndTheMapStillOpens) {
  testing_support::TempDir folder;
  {
    NewProcess();
    testing_support::TestRuntime first(folder.path(), 7);
    RegisterBuildList();
    ASSERT_TRUE(PlayWithBot(first.runtime(), {1, 1, 1}).stopReason.empty());
  }
  for (bool dialogEnabled : {false, true}) {
    NewProcess();
    ServiceSandboxHost::SetCommandLineSettings({"device.offline=true"});
    testing_support::TestRuntime t(folder.path(), 8);
    engine::PlayerPrefs::SetInt("EnableNoInternetCheck", dialogEnabled ? 1 : 0);
    RegisterBuildList();
    engine::SceneManager::LoadScene(0);
    t.advance(20);
    ServiceSandboxHost::SetCommandLineSettings({});
    EXPECT_FALSE(t.logged("Network Aavailable.")) << dialogEnabled;
    EXPECT_TRUE(t.logged("Fetch encountered an error.")) << dialogEnabled;
    ASSERT_EQ(t.runtime().activeScene()->name(), "MapScene") << dialogEnabled;
    ASSERT_TRUE(t.tap("Canvas/FreeGemsButton"));
    t.advance(1);
    engine::Node* dialog = t.runtime().persistentScene()->Find("Quillora/NoInternetDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->activeSelf(), dialogEnabled);
    if (dialogEnabled) continue;
    const auto& toasts = ServiceSandboxHost::Instance()->sandboxes().platform.toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_NE(toasts.back().text.find("Check your"), std::string::npos) << toasts.back().text;
  }
  NewProcess();
  EXPECT_EQ(CountInFile(folder.path() / "analytics.jsonl", "\"NoInternetConnection\""), 2) << "once per offline launch";
}

}  // namespace
