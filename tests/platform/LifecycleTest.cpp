/*
 * Covers the order in which components receive their lifecycle calls and how objects are
 * activated, destroyed and copied. Components write each call to one shared list, and the tests
 * compare its order and counts after stepping the engine. Waking happens at once when an active
 * object gets a component, or at the end of a scene load, while Start waits for a frame and
 * destruction for a frame's end. Stepping the engine is therefore what separates one stage from
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/HeadlessFixture.h"

namespace {
// Kept outside the components so that calls made during their destruction can still be read, and
// so that calls of different objects share one order.
std::vector<std::string> g_calls;

// Records every lifecycle step it receives as "<name>.<step>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void Awake() override { g_calls.push_back(name + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name + ".OnEnable"); }
  void Start() override { g_calls.push_back(name + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(name + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(name + ".Update"); }
  void LateUpdate() override { g_calls.push_back(name + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(name + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name + ".OnDestroy"); }
  std::string name;
};

// Gives the first occurrence. A missing call fails the test here and returns the list's size, so
// the caller can go on comparing.
size_t IndexOf(const std::string& call) {
  for (size_t i = 0; i < g_calls.size(); ++i)
    if (g_calls[i] == call) return i;
  ADD_FAILURE() << "missing call " << call;
  return g_calls.size();
}
size_t CountOf(const std::string& call) {
  return static_cast<size_t>(std::count(g_calls.begin(), g_calls.end(), call));
}

class LifecycleTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    // The fixture is set up first and the list cleared after it, so each test begins with an empty
    // record.
    HeadlessFixture::SetUp();
    g_calls.clear();
  }
};
}  // namespace

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStartAndEnableRightAfterAwake) {
  scene().BeginLoad();
  scene().CreateObject("a").AddComponent<Recorder>("a");
  scene().CreateObject("b").AddComponent<Recorder>("b");
  EXPECT_TRUE(g_calls.empty()) << "nothing runs while the scene loads";
  scene().EndLoad();
  const std::vector<std::string> wake = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"};
  EXPECT_EQ(g_calls, wake);
  // A longer step might not come due in the first frame, and the check on FixedUpdate below would
  // find no call.
  Time::fixedDeltaTime = 1.0f / 60;  // one physics step in the first frame
  engine->Step();
  EXPECT_LT(IndexOf("b.OnEnable"), IndexOf("a.Start"));
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
  EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Update")) << "all starts of a frame come before its updates";
  EXPECT_LT(IndexOf("a.FixedUpdate"), IndexOf("a.Update"));
  EXPECT_LT(IndexOf("b.Update"), IndexOf("a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenActivatedAndGetNoUpdatesMeanwhile) {
  GameObject& obj = scene().CreateObject("x");
  // Done before the component is added; on an active object Awake and OnEnable would run at once.
  obj.SetActive(false);
  obj.AddComponent<Recorder>("x");
  Frames(3);
  EXPECT_TRUE(g_calls.empty());
  obj.SetActive(true);
  // Both calls come from inside SetActive, without a frame; Start follows in the next step.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
  engine->Step();
  EXPECT_EQ(CountOf("x.Start"), 1u);
  EXPECT_EQ(CountOf("x.Update"), 1u);
}

TEST_F(LifecycleTest, DisablingAParentStopsChildUpdatesAndReenablingResumesWithoutANewStart) {
  GameObject& parent = scene().CreateObject("p");
  GameObject& child = scene().CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>("c");
  engine->Step();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(CountOf("c.OnDisable"), 1u);
  Frames(2);
  // Still the one update from before the parent was switched off; the two frames in between added
  // none.
  EXPECT_EQ(CountOf("c.Update"), 1u);
  parent.SetActive(true);
  engine->Step();
  EXPECT_EQ(CountOf("c.Update"), 2u);
  EXPECT_EQ(CountOf("c.Start"), 1u);
  EXPECT_EQ(CountOf("c.Awake"), 1u);
  EXPECT_EQ(CountOf("c.OnEnable"), 2u);
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartUntilEnabled) {
  GameObject& obj = scene().CreateObject("d");
  // The load holds Awake back until the component has been disabled. Without it AddComponent would
  // also run OnEnable before SetEnabled could be called.
  scene().BeginLoad();
  auto& r = obj.AddComponent<Recorder>("d");
  r.SetEnabled(false);
  scene().EndLoad();
  engine->Step();
  // Awake depends on the object being active, while OnEnable and Start also need the component to
  // be enabled.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"d.Awake"}));
  r.SetEnabled(true);
  engine->Step();
  EXPECT_EQ(CountOf("d.OnEnable"), 1u);
  EXPECT_EQ(CountOf("d.Start"), 1u);
  EXPECT_EQ(CountOf("d.Update"), 1u);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndInvalidatesHandles) {
  GameObject& parent = scene().CreateObject("p");
  GameObject& child = scene().CreateObject("c", &parent.transform());
  child.AddComponent<Recorder>("c");
  // Handles are kept because the references must not be used once the objects are gone, while a
  // handle can still be looked up and gives null.
  const ObjectHandle ph = parent.handle(), ch = child.handle();
  engine->Step();
  // Two stages: the parent's handle stops resolving at once, but the child's OnDisable and
  // OnDestroy come at the end of the next step.
  scene().Destroy(parent);
  EXPECT_EQ(CountOf("c.OnDestroy"), 0u) << "destroy waits for the end of the frame";
  EXPECT_EQ(scene().Get(ph), nullptr) << "a destroyed object no longer resolves";
  engine->Step();
  EXPECT_EQ(CountOf("c.OnDestroy"), 1u);
  EXPECT_LT(IndexOf("c.OnDisable"), IndexOf("c.OnDestroy"));
  EXPECT_EQ(scene().Get(ch), nullptr);
  // The freed slot is reused under a new generation; old handles stay dead.
  GameObject& fresh = scene().CreateObject("fresh");
  // The new object's handle must differ even if it takes the same slot, or the old handle would
  // now find the wrong object.
  EXPECT_NE(fresh.handle(), ph);
  EXPECT_EQ(scene().Get(ph), nullptr);
  EXPECT_EQ(scene().Find("p"), nullptr);
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartNextFrame) {
  struct Spawner : Component {
    void Update() override {
      // Adds the component once only. It is attached in the middle of the update pass, where Awake
      // runs at once but Start and Update wait for the next frame.
      if (!spawned) gameObject().AddComponent<Recorder>("late");
      spawned = true;
    }
    bool spawned = false;
  };
  scene().CreateObject("s").AddComponent<Spawner>();
  engine->Step();
  EXPECT_EQ(CountOf("late.Awake"), 1u);
  EXPECT_EQ(CountOf("late.Update"), 0u);
  engine->Step();
  EXPECT_EQ(CountOf("late.Start"), 1u);
  EXPECT_EQ(CountOf("late.Update"), 1u);
}

TEST_F(LifecycleTest, InstantiateCopiesHierarchyAndCloneableComponents) {
  struct Tagged : CloneableComponent<Tagged> {
    int value = 0;
    // Records the value at the moment of waking, which shows whether a copy gets its fields before
    // Awake or after.
    void Awake() override { g_calls.push_back("Tagged.Awake " + std::to_string(value)); }
  };
  GameObject& tmpl = scene().CreateObject("Template");
  tmpl.tag = "EmptyCube";
  tmpl.transform().SetLocalPosition({1, 2, 3});
  scene().CreateObject("Child", &tmpl.transform());
  tmpl.AddComponent<Tagged>().value = 7;
  GameObject& holder = scene().CreateObject("Holder");
  holder.transform().SetLocalPosition({10, 0, 0});
  // Drops the template's own Awake, which ran inside AddComponent while the value was still 0.
  g_calls.clear();
  GameObject& copy = scene().Instantiate(tmpl, &holder.transform());
  EXPECT_EQ(copy.tag, "EmptyCube");
  // The copy keeps its local position (1, 2, 3) under a holder at (10, 0, 0), so its world x is
  // 11.
  EXPECT_EQ(copy.transform().position(), Vector3(11, 2, 3));
  ASSERT_NE(copy.GetComponent<Tagged>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Tagged>()->value, 7);
  EXPECT_NE(copy.transform().Find("Child"), nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Tagged.Awake 7"}));
  // The path works because the copy keeps the template's name; the template itself is not under
  // Holder.
  EXPECT_EQ(scene().Find("Holder/Template/Child")->name, "Child");
}

// The scene keeps the components waiting for their Start apart; one destroyed while it
// waits never starts, and one switched off and on again before its first frame starts once.
TEST_F(LifecycleTest, AWaitingStartIsDroppedWithItsObjectAndRunsOnceAfterAToggle) {
  GameObject& gone = scene().CreateObject("gone");
  gone.AddComponent<Recorder>("gone");
  auto& toggled = scene().CreateObject("t").AddComponent<Recorder>("toggled");
  toggled.SetEnabled(false);
  // Two enables before the first frame must not queue two starts.
  toggled.SetEnabled(true);
  scene().Destroy(gone);
  // Carries out the destruction now and not at the end of the frame, so the waiting component is
  // gone before starts are run.
  scene().FlushDestroyed();
  engine->Step();
  engine->Step();
  EXPECT_EQ(CountOf("gone.Start"), 0u);
  EXPECT_EQ(CountOf("toggled.Start"), 1u);
  // One update for each of the two steps, so the toggle did not register the component twice.
  EXPECT_EQ(CountOf("toggled.Update"), 2u);
}
