// When components that wait for their start, disabled, start once enabled: always in
// the place their creation gave them among the others waiting, whenever and by whom
// they are enabled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

namespace {

// Shared by every test here. Two of them do not clear it first, so each test has to take its last
// starts before it ends.
std::vector<std::string>& Starts() {
    static std::vector<std::string> starts;
    return starts;
}

std::vector<std::string> TakeStarts() {
    auto copy = Starts();
    Starts().clear();
    return copy;
}

// Journals its start, then runs `onStart`.
class Starter : public platform::Component {
public:
    REFLECT(Starter)
    std::string label;
    // May be set after the component is added, as may the label, since the start comes only when a
    // frame runs.
    std::function<void()> onStart;

    void OnStart() override {
        Starts().push_back(label);
        if (onStart) onStart();
    }
};

// A disabled starter is switched off before any frame has run, so it has its place in the queue
// but has not started.
Starter& AddStarter(platform::Scene& scene, const std::string& label, bool enabled = true) {
    auto* starter = scene.CreateGameObject(label)->AddComponent<Starter>();
    starter->label = label;
    starter->SetEnabled(enabled);
    return *starter;
}

using Frames = std::vector<std::vector<std::string>>; // the starts of each frame

TEST(StartQueue, ADisabledComponentStartsInItsPlaceWhenEverItIsEnabled) {
    struct Case {
        const char* name;
        // Before the first frame the scene holds a (enabled) and c (disabled); runs
        // between the first and the second frame.
        std::function<void(platform::Scene&, Starter& a, Starter& c)> arrange;
        // One list per frame, so a start in the right order but the wrong frame still fails.
        Frames expected; // frames 2 to 4
    };
    const Case cases[] = {
        {"enabled after a later one was made, it starts first",
         [](platform::Scene& scene, Starter&, Starter& c) {
             AddStarter(scene, "d");
             // c is enabled last but was created before d, so it starts first.
             c.SetEnabled(true);
         },
         {{"c", "d"}, {}, {}}},
        {"enabled by a start that comes before it, it starts in that same frame",
         [](platform::Scene& scene, Starter&, Starter& c) {
             // Made during a start phase, so it goes ahead of every waiting one.
             AddStarter(scene, "b").onStart = [&scene, &c] {
                 // b starts in frame 2, so e, made there, starts in frame 3. It goes ahead of c,
                 // whose turn is still to come when e enables it: both start in frame 3. The
                 // captures stay valid after `arrange` returns, because they refer to objects the
                 // world holds.
                 AddStarter(scene, "e").onStart = [&c] { c.SetEnabled(true); };
             };
         },
         {{"b"}, {"e", "c"}, {}}},
        {"enabled by a start that comes after it, it starts in the next frame, after the ones starts made",
         [](platform::Scene& scene, Starter&, Starter& c) {
             AddStarter(scene, "d").onStart = [&scene, &c] {
                 // The walk has already passed c's place when d starts, so c must wait a frame.
                 // There f, made during a start, goes ahead of it.
                 c.SetEnabled(true);
                 AddStarter(scene, "f");
             };
         },
         {{"d"}, {"f", "c"}, {}}},
        {"enabled and disabled again, it keeps waiting",
         [](platform::Scene& scene, Starter&, Starter& c) {
             // Enabling does not start anything on the spot, so switching off again before the
             // frame leaves c unstarted.
             c.SetEnabled(true);
             c.SetEnabled(false);
             AddStarter(scene, "d");
         },
         {{"d"}, {}, {}}},
        {"destroyed while it waits, it is forgotten",
         [](platform::Scene& scene, Starter&, Starter& c) {
             // c was never enabled, so what matters is that its entry in the queue does no harm in
             // the frames after it is gone.
             scene.Destroy(&c.gameObject());
             AddStarter(scene, "d");
         },
         {{"d"}, {}, {}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestWorld world;
        platform::Scene& scene = world.scene();
        Starter& a = AddStarter(scene, "a");
        Starter& c = AddStarter(scene, "c", false);
        TakeStarts();
        // Gets a's start out of the way; c is passed over and keeps waiting.
        world.Frames(1);
        EXPECT_EQ(TakeStarts(), std::vector<std::string>{"a"});
        test.arrange(scene, a, c);
        Frames seen;
        // Runs past the last expected start, so a late or repeated one shows up.
        for (int frame = 0; frame < 3; ++frame) {
            world.Frames(1);
            seen.push_back(TakeStarts());
        }
        EXPECT_EQ(seen, test.expected);
    }
}

TEST(StartQueue, WaitingOnesEnabledTogetherStartInCreationOrderAmongThoseWaitingInactive) {
    TestWorld world;
    platform::Scene& scene = world.scene();
    // p is switched off: q waits on its parent, the others on their own flags.
    platform::GameObject* p = scene.CreateGameObject("p");
    Starter& w1 = AddStarter(scene, "w1", false);
    auto* q = scene.CreateGameObject("q", &p->transform())->AddComponent<Starter>();
    q->label = "q";
    Starter& w2 = AddStarter(scene, "w2", false);
    Starter& w3 = AddStarter(scene, "w3", false);
    // Done before the first frame, so q has not started. Creation order is now w1, q, w2, w3, all
    // four waiting.
    p->SetActive(false);
    world.Frames(3);
    EXPECT_TRUE(TakeStarts().empty());

    // Enabled in the order w3, q, w1, which is not the expected one: the starts must follow
    // creation. w2 stays off and must not hold up w3 behind it.
    w3.SetEnabled(true);
    p->SetActive(true);
    w1.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(TakeStarts(), (std::vector<std::string>{"w1", "q", "w3"}));
    // Passed over once, w2 has kept its place and starts alone.
    w2.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(TakeStarts(), std::vector<std::string>{"w2"});
}

TEST(StartQueue, OneOnAnInactiveObjectStartsInItsPlaceOnceItIsActiveInTheHierarchy) {
    struct Case {
        const char* name;
        std::function<void(platform::GameObject& hidden, platform::GameObject& open, platform::GameObject& q)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"its parent switched on", [](auto& hidden, auto&, auto&) { hidden.SetActive(true); }, {"q", "later"}},
        {"moved under an active parent",
         [](auto&, auto& open, auto& q) { q.transform().SetParent(&open.transform(), false); }, {"q", "later"}},
        {"moved to the top", [](auto&, auto&, auto& q) { q.transform().SetParent(nullptr, false); }, {"q", "later"}},
        {"moved under another inactive parent",
         [](auto&, auto& open, auto& q) {
             // Switched off before the move, so q goes from one inactive parent to another and at
             // no point becomes active.
             open.SetActive(false);
             q.transform().SetParent(&open.transform(), false);
         },
         {"later"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestWorld world;
        platform::Scene& scene = world.scene();
        platform::GameObject* hidden = scene.CreateGameObject("hidden");
        platform::GameObject* open = scene.CreateGameObject("open");
        platform::GameObject* q = scene.CreateGameObject("q", &hidden->transform());
        q->AddComponent<Starter>()->label = "q";
        // q was made under an active parent; switching that off before any frame leaves q waiting
        // for its start.
        hidden->SetActive(false);
        world.Frames(2);
        EXPECT_TRUE(TakeStarts().empty());

        // Made before the change that frees q, so q becomes ready last and yet has to start first.
        AddStarter(scene, "later");
        test.change(*hidden, *open, *q);
        // The starts of both frames are taken together, so this checks order and that nothing
        // starts twice, not the exact frame.
        world.Frames(2);
        EXPECT_EQ(TakeStarts(), test.expected);
    }
}

} // namespace
