/*
 * Steps a test clock by hand and checks when delayed calls, sequences, tweens and ready-made
 * motions fire, and that they stop when they should. Most tests load a scene with a bare Host,
 * hang timed work on it or on other nodes, move time with frame or advance, and compare counts,
 * positions or recorded times. Game time, real time and device time are told apart by changing the
 * time scale or pausing the app. Times are often chosen to fall between due moments, so that
 * rounding cannot tip a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/motions.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "support/test_runtime.h"

namespace {

using testing_support::TestRuntime;

struct Host : engine::Component {};

// Loading takes effect only when a frame runs, so the frame has to come before the lookup. The
// scene owns the returned host, and the pointer is good only until its node is destroyed or the
// scene is replaced.
Host* MakeHost(TestRuntime& t) {
  engine::SceneManager::RegisterScene(0, "Test", [](engine::Scene& s) { s.CreateNode("Host")->AddComponent<Host>(); });
  engine::SceneManager::LoadScene(0);
  t.frame();
  return t.runtime().activeScene()->Find("Host")->GetComponent<Host>();
}

// Fire times of a delayed call, a repeating call and a sequence, at a given frame rate.
std::vector<double> FireTimes(double fps) {
  TestRuntime t;
  Host* host = MakeHost(t);
  std::vector<double> times;
  const double start = engine::Time::time();
  host->Invoke(
      "once", [&] { times.push_back(engine::Time::time() - start); }, 0.25);
  host->InvokeRepeating(
      "tick", [&] { times.push_back(engine::Time::time() - start); }, 0.1, 0.02);
  // The lambda captures nothing and takes its state as parameters on purpose. A coroutine keeps
  // its parameters in its own frame, but captures would stay in the lambda object, which is gone
  // after this statement while the sequence is still waiting. The same form is used for the other
  // sequences below.
  host->StartCoroutine([](std::vector<double>& out, double s0) -> engine::Sequence {
    for (int i = 0; i < 3; ++i) {
      co_await engine::Wait(0.3);
      out.push_back(engine::Time::time() - s0);
    }
  }(times, start));
  t.advance(1.0, 1.0 / fps);
  return times;
}

TEST(Scheduler, CallsFireAtTheSameTimesWhateverTheFrameRate) {
  const auto at60 = FireTimes(60);
  // One second holds 45 ticks from 0.1 to 0.98, the single call and three sequence steps, 49 in
  // all, with one more tick due right on the edge at 1.0. The floor of 40 keeps the comparison
  // below from passing on nearly empty lists.
  ASSERT_GT(at60.size(), 40u);
  for (double fps : {30.0, 240.0}) {
    const auto other = FireTimes(fps);
    ASSERT_EQ(other.size(), at60.size()) << fps << " fps";
    for (size_t i = 0; i < other.size(); ++i) EXPECT_NEAR(other[i], at60[i], 1e-6) << "call " << i << " at " << fps;
  }
  // At 30 fps one frame holds several 0.02 s ticks; each still sees its own due time.
  EXPECT_NEAR(at60[0], 0.1, 1e-9);
  // Frames at 60 fps end near 0.1167 and 0.1333, so reading 0.12 shows that the clock stands at
  // the call's due time while it runs, not at the end of the frame.
  EXPECT_NEAR(at60[1], 0.12, 1e-9);
}

// Calls due at the same time fire in the order they were scheduled, a repeating call's next turn
// counting as scheduled when its call ends; one cancelled by an earlier call at that time does not fire.
// The same with one long frame or many short ones.
TEST(Scheduler, CallsDueAtTheSameTimeFireInTheOrderTheyWereScheduled) {
  for (double step : {0.5, 1.0 / 60}) {
    TestRuntime t;
    Host* host = MakeHost(t);
    std::vector<std::string> fired;
    // The name is captured by copy because the returned callback outlives the string passed in.
    const auto log = [&](const std::string& name) { return [&fired, name] { fired.push_back(name); }; };
    host->Invoke(
        "a",
        [&] {
          fired.push_back("a");
          host->CancelInvoke("e");
        },
        0.1);
    host->InvokeRepeating(
        "b",
        [&] {
          fired.push_back("b");
          if (fired.size() == 1) host->Invoke("d", log("d"), 0.05);  // due with a, c and b's next turn
        },
        0.05, 0.05);
    host->Invoke("c", log("c"), 0.1);
    host->Invoke("e", log("e"), 0.1);
    host->Invoke("f", log("f"), 0.125);
    t.advance(0.13, step);
    // At 0.05 b runs and schedules d for 0.1, before its own next turn is counted. At 0.1 the
    // order is therefore a, c, d, b, with e already cancelled by a. Then f comes at 0.125, and b's
    // next turn at 0.15 lies past the 0.13 s that run.
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a", "c", "d", "b", "f"})) << "frames of " << step << " s";
  }
}

// Counts its frames.
struct FrameCounter : engine::Component {
  int updates = 0;
  void Update() override { ++updates; }
};

// A jump of the clock fires the next due call at its own time and runs no frame; with nothing due it
// moves the whole way asked.
TEST(Scheduler, AJumpToTheNextEventFiresItsCallsWithoutAFrame) {
  TestRuntime t;
  Host* host = MakeHost(t);
  auto* counter = host->node()->AddComponent<FrameCounter>();
  // Gives the new counter its start before the baseline is taken, so a frame run by a jump would
  // show in the count.
  t.frame();
  const int updatesBefore = counter->updates;
  std::vector<double> times;
  const double start = engine::Time::unscaledTime();
  host->InvokeRepeating(
      "tick", [&] { times.push_back(engine::Time::unscaledTime() - start); }, 2.0, 3.0, true);
  EXPECT_NEAR(t.runtime().AdvanceToNextEvent(100), 2.0, 1e-9);
  EXPECT_NEAR(t.runtime().AdvanceToNextEvent(100), 3.0, 1e-9);
  // The tick is 3 s away but only 1.5 are asked for, so the clock stops at 6.5 and nothing fires.
  // The next jump covers the remaining 1.5 to reach 8.
  EXPECT_NEAR(t.runtime().AdvanceToNextEvent(1.5), 1.5, 1e-9) << "at most the seconds asked";
  EXPECT_NEAR(t.runtime().AdvanceToNextEvent(100), 1.5, 1e-9);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 2.0, 1e-9);
  EXPECT_NEAR(times[1], 5.0, 1e-9);
  EXPECT_NEAR(times[2], 8.0, 1e-9);
  EXPECT_EQ(counter->updates, updatesBefore) << "no frame ran";
  // Without a name this cancels all of the host's calls, which leaves nothing due and lets the
  // jump run its full 60 s.
  host->CancelInvoke();
  EXPECT_NEAR(t.runtime().AdvanceToNextEvent(60), 60.0, 1e-9);
}

TEST(Scheduler, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  TestRuntime t;
  Host* host = MakeHost(t);
  int game = 0, real = 0, seqSteps = 0;
  host->Invoke(
      "game", [&] { ++game; }, 0.5);
  host->Invoke(
      "real", [&] { ++real; }, 0.5, true);
  host->StartCoroutine([](int& steps) -> engine::Sequence {
    co_await engine::Wait(0.5);
    ++steps;
    co_await engine::WaitRealtime(0.5);
    ++steps;
  }(seqSteps));
  engine::Node* box = t.runtime().activeScene()->CreateNode("Box");
  engine::Tween::MoveLocal(box, {100, 0, 0}, 1.0).SetEase(engine::Ease::Linear);
  // Despite its name this tween has no SetUpdate(true), so it follows game time. It is finished at
  // the end because 1.11 s of game time pass once the scale is back at 1.
  auto realTween = engine::Tween::Value(
      0, 1, 1.0, [](float) {}, box);
  float realValue = 0;
  // SetUpdate(true) puts the tween on real time, so it reaches 10 during the two seconds in which
  // the game stands still.
  engine::Tween::Value(0, 10, 1.0, [&](float v) { realValue = v; }).SetUpdate(true).SetEase(engine::Ease::Linear);

  engine::Time::SetTimeScale(0);
  t.advance(2.0);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(seqSteps, 0);
  EXPECT_EQ(box->localPosition.x, 0);
  EXPECT_FLOAT_EQ(realValue, 10);

  engine::Time::SetTimeScale(1);
  // Just enough for the 0.5 s waits that were frozen with their full time left. The linear move is
  // about halfway, near 51, and the sequence has only now begun its real-time wait, which the next
  // 0.6 s finish.
  t.advance(0.51);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(seqSteps, 1);
  EXPECT_GT(box->localPosition.x, 40);
  t.advance(0.6);
  EXPECT_EQ(seqSteps, 2);
  EXPECT_FLOAT_EQ(box->localPosition.x, 100);
  EXPECT_FALSE(realTween.IsActive());
}

TEST(Scheduler, DestroyedComponentNeverRunsItsCallsOrSequencesAgain) {
  TestRuntime t;
  Host* host = MakeHost(t);
  int calls = 0, steps = 0;
  host->InvokeRepeating(
      "tick", [&] { ++calls; }, 0, 0.1);
  host->StartCoroutine([](int& s) -> engine::Sequence {
    for (;;) {
      co_await engine::NextFrame();
      ++s;
    }
  }(steps));
  t.advance(0.5);
  const int callsBefore = calls, stepsBefore = steps;
  EXPECT_GT(callsBefore, 3);
  EXPECT_GT(stepsBefore, 10);
  host->node()->Destroy();
  t.advance(1.0);
  EXPECT_LE(calls, callsBefore + 1);  // a tick may still fall in the destroying frame
  EXPECT_LE(steps, stepsBefore + 1);
  // The one late tick allowed above has had its chance by now, so from here on the counts must not
  // move at all.
  const int callsAfter = calls, stepsAfter = steps;
  t.advance(1.0);
  EXPECT_EQ(calls, callsAfter);
  EXPECT_EQ(steps, stepsAfter);
}

TEST(Scheduler, SequencesNestStopByHandleAndStopWithTheirNode) {
  TestRuntime t;
  Host* host = MakeHost(t);
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>& l) -> engine::Sequence {
    l.push_back("inner start");
    co_await engine::Wait(0.2);
    l.push_back("inner end");
  };
  host->StartCoroutine([](std::vector<std::string>& l, auto in) -> engine::Sequence {
    l.push_back("outer start");
    // Awaiting a sequence starts it at once and holds the outer one until it ends, which is why
    // both start lines are logged before any time passes.
    co_await in(l);
    l.push_back("outer end");
  }(log, inner));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}))
      << "a sequence runs at once to its first wait";
  t.advance(0.3);
  EXPECT_EQ(log.back(), "outer end");

  int ticks = 0;
  auto handle = host->StartCoroutine([](int& n) -> engine::Sequence {
    for (;;) {
      co_await engine::Wait(0.1);
      ++n;
    }
  }(ticks));
  // Ticks fall at 0.1, 0.2 and 0.3; stopping at 0.35 stays clear of the fourth.
  t.advance(0.35);
  EXPECT_EQ(ticks, 3);
  host->StopCoroutine(handle);
  t.advance(0.5);
  EXPECT_EQ(ticks, 3);

  bool flag = false;
  int waited = 0;
  host->StartCoroutine([](bool& f, int& w) -> engine::Sequence {
    co_await engine::WaitUntil([&] { return f; });
    ++w;
  }(flag, waited));
  t.advance(0.2);
  EXPECT_EQ(waited, 0);
  flag = true;
  t.frame();
  EXPECT_EQ(waited, 1);

  // The count stands at 1 and this sequence would make it 2 after 0.1 s. The node is deactivated
  // first, and the 0.5 s that follow are long enough to show a sequence that was still running.
  host->StartCoroutine([](int& n) -> engine::Sequence {
    co_await engine::Wait(0.1);
    ++n;
  }(waited));
  host->node()->SetActive(false);
  t.advance(0.5);
  EXPECT_EQ(waited, 1) << "deactivating a node stops its sequences";
}

TEST(Tweens, EaseLoopYoyoCompleteAndDieWithTheirNode) {
  TestRuntime t;
  MakeHost(t);
  engine::Scene& s = *t.runtime().activeScene();
  engine::Node* a = s.CreateNode("A");
  int completed = 0;
  // Two yoyo loops of 0.5 s go up to 2 and back to 1, so the peak is at 0.5 s and the end at 1 s.
  // OnComplete belongs to the whole tween and runs once, not once per loop.
  engine::Tween::Scale(a, {2, 2, 2}, 0.5).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] { ++completed; });
  t.advance(0.5);
  EXPECT_NEAR(a->localScale.x, 2, 0.05);
  t.advance(0.6);
  EXPECT_FLOAT_EQ(a->localScale.x, 1);
  EXPECT_EQ(completed, 1);

  engine::Node* b = s.CreateNode("B");
  int bCompleted = 0;
  engine::Tween::MoveLocal(b, {50, 0, 0}, 1.0).OnComplete([&] { ++bCompleted; });
  t.advance(0.2);
  b->Destroy();
  t.advance(2.0);
  EXPECT_EQ(bCompleted, 0);

  // A node destroyed in the frame that also loads the next scene: its tween must let go of it.
  engine::Node* c = s.CreateNode("C");
  engine::Tween::MoveLocal(c, {50, 0, 0}, 1.0);
  t.frame();
  c->Destroy();
  engine::SceneManager::RegisterScene(1, "Next", [](engine::Scene& next) { next.CreateNode("Fresh"); });
  engine::SceneManager::LoadScene(1);
  t.frame();
  // The first frame destroys the node and changes the scene; the second steps the tweens again,
  // when one still holding the node would write to freed memory.
  t.frame();
  EXPECT_NE(t.runtime().activeScene()->Find("Fresh"), nullptr);
}

// A completion that starts many tweens grows the list in the middle of the pass: the tweens after it
// still step in this frame, the new ones from the next.
TEST(Tweens, ThoseStartedByACompletionBeginNextFrameAndTheRestStillStep) {
  TestRuntime t;
  MakeHost(t);
  engine::Scene& s = *t.runtime().activeScene();
  engine::Node* first = s.CreateNode("First");
  engine::Node* later = s.CreateNode("Later");
  std::vector<engine::Node*> started;
  // At 0.01 s this tween is over within the first 0.1 s frame, so its callback runs during the
  // pass. The tween on the later node is started after it and so still has its step to come when
  // the list grows.
  engine::Tween::MoveLocal(first, {10, 0, 0}, 0.01).OnComplete([&] {
    for (int i = 0; i < 64; ++i) {
      started.push_back(s.CreateNode("Started" + std::to_string(i)));
      engine::Tween::MoveLocal(started.back(), {60, 0, 0}, 1.0);
    }
  });
  engine::Tween::MoveLocal(later, {100, 0, 0}, 1.0);
  t.frame(0.1);
  EXPECT_FLOAT_EQ(first->localPosition.x, 10);
  EXPECT_GT(later->localPosition.x, 0);
  ASSERT_EQ(started.size(), 64u);
  for (const engine::Node* n : started) EXPECT_EQ(n->localPosition.x, 0);
  const float laterAfterOne = later->localPosition.x;
  t.frame(0.1);
  for (const engine::Node* n : started) EXPECT_GT(n->localPosition.x, 0);
  EXPECT_GT(later->localPosition.x, laterAfterOne);
}

// What an awaiting sequence saw: whether the tween completed, and the frame it went on in.
struct Awaited {
  // Kept apart from completed, because false there could mean either still waiting or let go
  // without completing.
  bool resumed = false;
  bool completed = false;
  long frame = -1;
};

// The tween handle is taken by value, so the sequence holds its own copy while it waits; out is a
// reference and has to outlive the sequence. The await gives true when the tween ran to its end,
// and false when it was killed, lost its node or was never there.
engine::Sequence AwaitTween(engine::Tween tween, Awaited& out) {
  out.completed = co_await tween;
  out.resumed = true;
  out.frame = engine::Time::frameCount();
}

TEST(Tweens, ASequenceAwaitsATweenToItsEndAndLetsGoWhenItIsKilledOrItsNodeGoes) {
  TestRuntime t;
  Host* host = MakeHost(t);
  engine::Scene& s = *t.runtime().activeScene();

  engine::Node* a = s.CreateNode("A");
  long completedIn = -1;
  Awaited done;
  host->StartCoroutine(AwaitTween(
      engine::Tween::MoveLocal(a, {10, 0, 0}, 0.1).OnComplete([&] { completedIn = engine::Time::frameCount(); }),
      done));
  t.advance(0.2);
  EXPECT_TRUE(done.resumed && done.completed);
  EXPECT_EQ(done.frame, completedIn) << "the sequence goes on in the frame the tween completes";
  EXPECT_FLOAT_EQ(a->localPosition.x, 10);

  engine::Tween killed = engine::Tween::MoveLocal(a, {20, 0, 0}, 1.0);
  Awaited afterKill;
  host->StartCoroutine(AwaitTween(killed, afterKill));
  t.frame();
  killed.Kill();
  EXPECT_FALSE(afterKill.resumed) << "a kill does not run the sequence inside the caller";
  t.frame();
  EXPECT_TRUE(afterKill.resumed);
  EXPECT_FALSE(afterKill.completed);

  engine::Node* b = s.CreateNode("B");
  Awaited afterDestroy;
  host->StartCoroutine(AwaitTween(engine::Tween::Scale(b, {2, 2, 2}, 1.0), afterDestroy));
  t.frame();
  b->Destroy();
  t.advance(0.1);
  EXPECT_TRUE(afterDestroy.resumed);
  EXPECT_FALSE(afterDestroy.completed);

  Awaited ofNothing;
  // The check follows with no frame in between: awaiting an empty handle doesn't suspend until
  // later, so the sequence runs to its end inside StartCoroutine.
  host->StartCoroutine(AwaitTween(engine::Tween(), ofNothing));
  EXPECT_TRUE(ofNothing.resumed && !ofNothing.completed) << "no tween: nothing to wait for";
}

TEST(Motions, ABounceLandsWhereItRestsAndAFlightEndsWithItsPiece) {
  TestRuntime t;
  MakeHost(t);
  engine::Scene& s = *t.runtime().activeScene();

  engine::Node* pile = s.CreateNode("Pile");
  const engine::Vector3 rest{5, 5, 0};
  pile->localPosition = rest;
  bool landed = false;
  engine::Bounce(pile, rest, 40, 0.2).OnComplete([&] { landed = true; });
  t.advance(0.2);
  // The peak is 5 + 40 = 45, reached after 0.2 s, so the time given to Bounce covers only the way
  // up. The landing has come by 0.45 s.
  EXPECT_NEAR(pile->localPosition.y, 45, 1.0);
  EXPECT_FALSE(landed);
  t.advance(0.25);
  EXPECT_TRUE(landed);
  EXPECT_FLOAT_EQ(pile->localPosition.y, rest.y);

  engine::Node* coin = s.CreateNode("Coin");
  int popped = 0;
  engine::Flight flight;
  flight.pops = {{0.75f, 0.05}, {0.6f, 0.15}};
  flight.popped = [&] { ++popped; };
  engine::FlyTo(coin, {300, 100, 0}, flight);
  t.advance(1.0);
  // The flight lists two pops, yet the callback runs once for the whole flight, not once per
  // entry.
  EXPECT_EQ(popped, 1);
  EXPECT_FLOAT_EQ(coin->position().x, 300);
  EXPECT_FLOAT_EQ(coin->localScale.x, 0) << "a flown piece shrinks away";

  // A flight whose tween is killed stops where it is; one whose piece goes never touches it again (the
  // sanitizer build would see it).
  engine::Node* held = s.CreateNode("Held");
  engine::FlyTo(held, {300, 100, 0});
  t.advance(0.1);
  engine::Tween::KillAll(held);
  t.advance(1.0);
  EXPECT_LT(held->position().x, 300);
  EXPECT_GT(held->localScale.x, 0);
  engine::Node* lost = s.CreateNode("Lost");
  engine::FlyTo(lost, {300, 100, 0});
  t.advance(0.1);
  lost->Destroy();
  t.advance(1.0);
  EXPECT_EQ(s.Find("Lost"), nullptr);
}

// A star pops in after its delay and settles at its size; a panel fades in; a frozen game stops both.
TEST(Motions, APopWaitsItsTurnAndSettlesAndAFadeStopsWithGameTime) {
  TestRuntime t;
  MakeHost(t);
  engine::Scene& s = *t.runtime().activeScene();
  engine::Node* star = s.CreateNode("Star");
  engine::PopIn(star, 0.5);
  t.advance(0.4);
  // The node was created at full scale, so zero here means PopIn hides it for the length of the
  // delay. The pop itself begins at 0.5 s, is well under way at 0.6 and has settled by 1.1.
  EXPECT_EQ(star->localScale.x, 0) << "not its turn yet";
  t.advance(0.2);
  EXPECT_GT(star->localScale.x, 0.3f);
  t.advance(0.5);
  EXPECT_FLOAT_EQ(star->localScale.x, 1);

  engine::Node* panel = s.CreateNode("Panel");
  engine::FadeIn(panel, 0.3);
  // The panel was made without a CanvasGroup; FadeIn adds it and sets alpha to 0 within the call,
  // before any frame runs.
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0);
  t.advance(0.15);
  const float half = group->alpha;
  // This is halfway through the 0.3 s fade. The wide band leaves room for different easing curves
  // while ruling out a jump to either end.
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  engine::Time::SetTimeScale(0);
  t.advance(1);
  EXPECT_EQ(group->alpha, half) << "the fade runs in game time";
  engine::Time::SetTimeScale(1);
  // Together with the 0.15 s before the freeze this makes 0.45 s, past the fade's length, so alpha
  // must be exactly 1.
  t.advance(0.3);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace

namespace {

// While the app is paused (in the background, or under an outside full-screen ad) nothing of the game
// moves: neither clock, nor delayed calls; the device's time goes on.
TEST(ApplicationPause, FreezesBothClocksAndTimedCallsButNotTheDevicesTime) {
  TestRuntime t;
  Host* host = MakeHost(t);
  int fired = 0;
  host->Invoke(
      "game", [&] { ++fired; }, 1.0);
  host->Invoke(
      "real", [&] { ++fired; }, 1.0, /*realtime=*/true);
  t.runtime().SetApplicationPause(true);
  // The clocks are read after the pause begins, so the exact comparisons below cover only paused
  // time.
  const double game = engine::Time::time(), real = engine::Time::unscaledTime();
  const double device = engine::Time::deviceTime();
  t.advance(5);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine::Time::time(), game);
  EXPECT_EQ(engine::Time::unscaledTime(), real);
  EXPECT_NEAR(engine::Time::deviceTime(), device + 5, 1e-6);
  t.runtime().SetApplicationPause(false);
  // Both calls still have their full second to wait, since the five paused seconds counted for
  // neither, and 1.1 s is enough for both.
  t.advance(1.1);
  EXPECT_EQ(fired, 2);
}

}  // namespace
