#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "support/test_runtime.h"

namespace {

using testing_support::TestRuntime;

struct Recorder : engine::Component {
  std::vector<std::string>* out;
  explicit Recorder(std::vector<std::string>* o) : out(o) {}
  void Awake() override { out->push_back("Awake"); }
  void OnEnable() override { out->push_back("OnEnable"); }
  void Start() override { out->push_back("Start"); }
  void Update() override {
    if (out->empty() || out->back() != "Update") out->push_back("Update");
  }
  void OnDisable() override { out->push_back("OnDisable"); }
  void OnDestroy() override { out->push_back("OnDestroy"); }
};

// Registers a scene whose builder runs `build`, loads it and runs one frame so it is active.
engine::Scene& LoadScene(TestRuntime& t, std::function<void(engine::Scene&)> build, int index = 0,
                         const std::string& name = "Test") {
  engine::SceneManager::RegisterScene(index, name, std::move(build));
  engine::SceneManager::LoadScene(index);
  t.frame();
  return *t.runtime().activeScene();
}

TEST(Lifecycle, RunsInOrderAndDestroysAtEndOfFrame) {
  std::vector<std::string> calls;  // outlives the runtime, which tears its components down
  TestRuntime t;
  engine::Node* node = nullptr;
  LoadScene(t, [&](engine::Scene& s) {
    node = s.CreateNode("A");
    node->AddComponent<Recorder>(&calls);
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update"}));

  node->SetActive(false);
  EXPECT_EQ(calls.back(), "OnDisable");
  node->SetActive(true);
  EXPECT_EQ(calls.back(), "OnEnable");

  calls.clear();
  node->Destroy();
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"Update", "OnDisable", "OnDestroy"}));
}

TEST(Lifecycle, SceneComponentsAllWakeBeforeAnyIsEnabled) {
  std::vector<std::string> calls;  // outlives the runtime, which tears its components down
  TestRuntime t;
  LoadScene(t, [&](engine::Scene& s) {
    s.CreateNode("A")->AddComponent<Recorder>(&calls);
    s.CreateNode("B")->AddComponent<Recorder>(&calls);
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "Awake", "OnEnable", "OnEnable"}));
}

TEST(Lifecycle, InactiveNodeWakesWhenFirstActivated) {
  std::vector<std::string> calls;  // outlives the runtime, which tears its components down
  TestRuntime t;
  engine::Node* child = nullptr;
  LoadScene(t, [&](engine::Scene& s) {
    engine::Node* parent = s.CreateNode("Parent");
    parent->SetActive(false);
    child = parent->CreateChild("Child");
    child->AddComponent<Recorder>(&calls);
  });
  t.frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  child->parent()->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  t.frame();
  EXPECT_EQ(calls.back(), "Update");
}

// Logs its Start and Update under its own tag; the first one adds another in its Start.
struct Tagged : engine::Component {
  std::vector<std::string>* out;
  std::string tag;
  bool addsOneInStart = false;
  Tagged(std::vector<std::string>* o, std::string t, bool adds = false)
      : out(o), tag(std::move(t)), addsOneInStart(adds) {}
  void Start() override {
    out->push_back(tag + ".Start");
    if (addsOneInStart) node()->AddComponent<Tagged>(out, "B");
  }
  void Update() override { out->push_back(tag + ".Update"); }
};

// A frame starts what waits and then updates in creation order, also when a component created early
// starts late, and one added during Start waits for the next frame.
TEST(Lifecycle, StartsComeFirstAndUpdatesKeepCreationOrder) {
  std::vector<std::string> calls;  // outlives the runtime, which tears its components down
  TestRuntime t;
  engine::Node* late = nullptr;
  LoadScene(t, [&](engine::Scene& s) {
    late = s.CreateNode("Late");
    late->SetActive(false);
    late->AddComponent<Tagged>(&calls, "C");
    s.CreateNode("A")->AddComponent<Tagged>(&calls, "A", true);
    s.CreateNode("Quiet")->AddComponent<engine::Component>();  // no Update of its own
  });
  EXPECT_TRUE(calls.empty()) << "the scene loads at the end of the frame";
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "A.Update"}));
  calls.clear();
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"B.Start", "A.Update", "B.Update"}));
  calls.clear();
  late->SetActive(true);
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"C.Start", "C.Update", "A.Update", "B.Update"}));
  calls.clear();
  late->GetComponent<Tagged>()->SetEnabled(false);
  t.frame();
  late->GetComponent<Tagged>()->SetEnabled(true);
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "A.Update", "B.Update"}));
}

// Logs its Update under its tag, then runs what the test gave it for this frame.
struct Scripted : engine::Component {
  std::vector<std::string>* out;
  std::string tag;
  std::function<void()> onUpdate;
  Scripted(std::vector<std::string>* o, std::string t) : out(o), tag(std::move(t)) {}
  void Update() override {
    out->push_back(tag);
    if (auto run = std::exchange(onUpdate, {})) run();
  }
};

// A sleeping component is not updated; woken, or activated or enabled, during the update phase it
// updates in that frame only when it was created after the component running then, as when every
// component is visited in creation order. A component that sleeps and wakes in its own Update, or
// leaves and rejoins, is not updated twice.
TEST(Lifecycle, ComponentsJoiningTheUpdatesKeepCreationOrderWithinTheFrame) {
  std::vector<std::string> calls;  // outlives the runtime, which tears its components down
  TestRuntime t;
  Scripted *a = nullptr, *b = nullptr, *c = nullptr;
  LoadScene(t, [&](engine::Scene& s) {
    a = s.CreateNode("A")->AddComponent<Scripted>(&calls, "A");
    b = s.CreateNode("B")->AddComponent<Scripted>(&calls, "B");
    c = s.CreateNode("C")->AddComponent<Scripted>(&calls, "C");
  });
  t.frame();
  a->SleepUpdates();
  c->SleepUpdates();
  calls.clear();
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));

  struct Case {
    const char* what;
    std::function<void()> during;  // run in B's Update
    std::vector<std::string> frame, next;
  };
  const Case cases[] = {
      {"a later one woken", [&] { c->WakeUpdates(); }, {"B", "C"}, {"B", "C"}},
      {"an earlier one woken", [&] { a->WakeUpdates(); }, {"B", "C"}, {"A", "B", "C"}},
      {"a later one deactivated and activated again",
       [&] {
         c->node()->SetActive(false);
         c->node()->SetActive(true);
       },
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"a later one disabled", [&] { c->SetEnabled(false); }, {"A", "B"}, {"A", "B"}},
      {"the running one sleeps and wakes",
       [&] {
         c->SetEnabled(true);
         b->SleepUpdates();
         b->WakeUpdates();
       },
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"the running one leaves and rejoins",
       [&] {
         b->node()->SetActive(false);
         b->node()->SetActive(true);
       },
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"the running one sleeps", [&] { b->SleepUpdates(); }, {"A", "B", "C"}, {"A", "C"}},
  };
  for (const Case& k : cases) {
    b->WakeUpdates();
    t.frame();
    calls.clear();
    b->onUpdate = k.during;
    t.frame();
    EXPECT_EQ(calls, k.frame) << k.what;
    calls.clear();
    t.frame();
    EXPECT_EQ(calls, k.next) << k.what << ", the next frame";
  }

  // Destroyed while asleep or while listed, neither is updated again.
  a->node()->Destroy();
  b->SleepUpdates();
  b->node()->Destroy();
  t.frame();
  calls.clear();
  t.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"C"}));
}

// A component type whose engine::Component part does not come first.
struct Payload {
  virtual ~Payload() = default;
  int data[4]{1, 2, 3, 4};
};
struct Carrier : Payload, engine::Component {};

TEST(Nodes, GetComponentFindsATypeThroughAnyOfItsBases) {
  TestRuntime t;
  engine::Node* a = nullptr;
  engine::Node* b = nullptr;
  LoadScene(t, [&](engine::Scene& s) {
    a = s.CreateNode("A");
    b = s.CreateNode("B");
  });
  std::vector<std::string> calls;
  Tagged* tagged = a->AddComponent<Tagged>(&calls, "T");
  Carrier* carrier = a->AddComponent<Carrier>();
  b->AddComponent<Tagged>(&calls, "U");
  for (int again = 0; again < 2; ++again) {  // the first lookup of a pair of types, then the known one
    EXPECT_EQ(a->GetComponent<Payload>(), static_cast<Payload*>(carrier));
    EXPECT_EQ(a->GetComponent<Payload>()->data[3], 4);
    EXPECT_EQ(a->GetComponent<Carrier>(), carrier);
    EXPECT_EQ(a->GetComponent<Tagged>(), tagged);
    EXPECT_EQ(a->GetComponent<engine::Component>(), tagged);
    EXPECT_EQ(b->GetComponent<Payload>(), nullptr);
    EXPECT_EQ(b->GetComponent<Carrier>(), nullptr);
  }
  EXPECT_EQ(t.runtime().activeScene()->GetRoot(0)->GetComponentsInChildren<Payload>().size(), 1u);
}

TEST(Scenes, SurvivingNodeKeepsItsComponentsAcrossALoad) {
  std::vector<std::string> kept, dropped;
  TestRuntime t;
  engine::SceneManager::RegisterScene(1, "Second", [](engine::Scene& s) { s.CreateNode("Fresh"); });
  LoadScene(t, [&](engine::Scene& s) {
    engine::Node* keep = s.CreateNode("Keeper");
    keep->AddComponent<Recorder>(&kept);
    keep->DontDestroyOnLoad();
    s.CreateNode("Gone")->AddComponent<Recorder>(&dropped);
  });
  engine::SceneManager::LoadScene("Second");
  t.frame();
  EXPECT_EQ(t.runtime().activeScene()->name(), "Second");
  EXPECT_EQ(dropped.back(), "OnDestroy");
  EXPECT_NE(kept.back(), "OnDestroy");
  ASSERT_NE(t.runtime().persistentScene()->Find("Keeper"), nullptr);
  EXPECT_NE(t.runtime().persistentScene()->Find("Keeper")->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(t.runtime().activeScene()->Find("Gone"), nullptr);
  t.frame();
  EXPECT_EQ(kept.back(), "Update");
}

TEST(Scenes, HeldAsyncLoadWaitsAtNinetyPercentUntilAllowed) {
  TestRuntime t;
  LoadScene(t, [](engine::Scene& s) { s.CreateNode("First"); });
  engine::SceneManager::RegisterScene(1, "Next", [](engine::Scene& s) { s.CreateNode("Arrived"); });
  auto op = engine::SceneManager::LoadSceneAsync("Next");
  op->allowSceneActivation = false;
  float last = 0;
  for (int i = 0; i < 120; ++i) {
    t.frame();
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(t.runtime().activeScene()->name(), "Test");
  op->allowSceneActivation = true;
  t.frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(t.runtime().activeScene()->Find("Arrived"), nullptr);
}

TEST(Scenes, FindsComponentsAcrossLoadedScenesAndSingleInstance) {
  struct Solo : engine::Component, engine::SingleInstance<Solo> {};
  TestRuntime t;
  Solo* made = nullptr;
  LoadScene(t, [&](engine::Scene& s) { made = s.CreateNode("S")->AddComponent<Solo>(); });
  EXPECT_EQ(Solo::Instance(), made);
  made->node()->Destroy();
  t.frame();
  EXPECT_EQ(Solo::Instance(), nullptr);
}

// Something the game keeps one of across scenes, with the one singleton rule at the top of Awake.
struct Keeper : engine::Component, engine::SingleInstance<Keeper> {
  int* awoken;
  explicit Keeper(int* a) : awoken(a) {}
  void Awake() override {
    if (!ClaimOrDestroy(this)) return;
    node()->DontDestroyOnLoad();
    ++*awoken;
  }
  void OnDestroy() override { Unregister(this); }
};

TEST(Scenes, ALaterScenesCopyOfASingleInstanceRemovesItsOwnNode) {
  TestRuntime t;
  int awoken = 0;
  Keeper* first = nullptr;
  LoadScene(t, [&](engine::Scene& s) { first = s.CreateNode("Keeper")->AddComponent<Keeper>(&awoken); });
  engine::Scene& second = LoadScene(
      t, [&](engine::Scene& s) { s.CreateNode("Copy")->AddComponent<Keeper>(&awoken); }, 1, "Second");
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(awoken, 1) << "the copy returns before the rest of its Awake";
  t.frame();  // the copy's node goes at the frame's flush point
  EXPECT_EQ(second.Find("Copy"), nullptr);
  EXPECT_FALSE(first->destroyed());
}

// Something whose later copies live on beside the first: only the first becomes the instance.
struct SharedLayer : engine::Component, engine::SingleInstance<SharedLayer> {
  bool claimed = false;
  void Awake() override { claimed = ClaimIfFree(this); }
  void OnDestroy() override { Unregister(this); }
};

TEST(Scenes, ALaterCopyThatClaimsIfFreeLivesOnWithoutTakingTheInstance) {
  TestRuntime t;
  SharedLayer* first = nullptr;
  SharedLayer* copy = nullptr;
  engine::Scene& s = LoadScene(t, [&](engine::Scene& scene) {
    first = scene.CreateNode("Layer")->AddComponent<SharedLayer>();
    copy = scene.CreateNode("Copy")->AddComponent<SharedLayer>();
  });
  t.frame();
  EXPECT_TRUE(first->claimed);
  EXPECT_FALSE(copy->claimed);
  EXPECT_EQ(SharedLayer::Instance(), first);
  EXPECT_NE(s.Find("Copy"), nullptr) << "the copy keeps its node";
  first->node()->Destroy();
  t.frame();
  EXPECT_EQ(SharedLayer::Instance(), copy) << "with the first gone, the one left in the scene answers";
}

TEST(Nodes, TransformsComposeThroughParents) {
  TestRuntime t;
  engine::Scene& s = LoadScene(t, [](engine::Scene&) {});
  engine::Node* parent = s.CreateNode("P");
  parent->localPosition = {100, 50, 0};
  parent->localScale = {2, 2, 1};
  engine::Node* child = parent->CreateChild("C");
  child->localPosition = {10, 0, 0};
  EXPECT_EQ(child->position(), (engine::Vector3{120, 50, 0}));
  parent->localEulerAngles.z = 90;
  EXPECT_NEAR(child->position().x, 100, 1e-3);
  EXPECT_NEAR(child->position().y, 70, 1e-3);
  child->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->position().x, 0, 1e-3);
  EXPECT_NEAR(child->position().y, 0, 1e-3);

  engine::Node* other = s.CreateNode("O");
  child->SetParent(other, true);
  EXPECT_NEAR(child->position().x, 0, 1e-3);
  EXPECT_EQ(other->GetChild(0), child);
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(s.Find("O/C"), child);
}

// A scale or turn anywhere above a node counts, also when the parent itself neither scales nor turns; the
// space a node lies in converts both ways as position() and SetPosition do.
TEST(Nodes, PositionsFollowEveryAncestor) {
  TestRuntime t;
  engine::Scene& s = LoadScene(t, [](engine::Scene&) {});
  engine::Node* top = s.CreateNode("Top");
  top->localPosition = {100, 50, 0};
  engine::Node* middle = top->CreateChild("Middle");
  middle->localPosition = {10, 20, 0};
  engine::Node* leaf = middle->CreateChild("Leaf");
  leaf->localPosition = {1, 2, 0};
  EXPECT_EQ(leaf->position(), (engine::Vector3{111, 72, 0}));

  struct Case {
    const char* what;
    engine::Vector3 topScale;
    float topTurn;
    engine::Vector3 expected;  // of the leaf at local {1, 2, 0}
  };
  for (const Case& c :
       {Case{"scaled top", {2, 3, 1}, 0, {122, 116, 0}}, Case{"turned top", {1, 1, 1}, 90, {78, 61, 0}}}) {
    top->localScale = c.topScale;
    top->localEulerAngles.z = c.topTurn;
    leaf->localPosition = {1, 2, 0};
    EXPECT_NEAR(leaf->position().x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(leaf->position().y, c.expected.y, 1e-3) << c.what;
    leaf->SetPosition({5, 6, 0});
    EXPECT_NEAR(leaf->position().x, 5, 1e-3) << c.what;
    EXPECT_NEAR(leaf->position().y, 6, 1e-3) << c.what;
    const engine::Node::Space space = leaf->parentSpace();
    EXPECT_EQ(space.ToWorld(leaf->localPosition), leaf->position()) << c.what;
    EXPECT_EQ(space.ToLocal({5, 6, 0}), leaf->localPosition) << c.what;
  }
  top->localScale = engine::Vector3::one();
  top->localEulerAngles.z = 0;
  leaf->SetPosition({5, 6, 0});
  EXPECT_EQ(leaf->localPosition, (engine::Vector3{-105, -64, 0}));
  EXPECT_EQ(leaf->parentSpace().ToWorld(leaf->localPosition), leaf->position());
}

}  // namespace
