// What the frame's phases visit when the scene changes under them: creation order,
// changes made mid-walk, and components whose frame callbacks come from a base class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/SceneSystem.h"
#include "support/TestWorld.h"

using testsupport::TestWorld;

namespace {

constexpr float kStep = 0.02f; // one physics step a frame

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> TakeJournal() {
    auto copy = Journal();
    Journal().clear();
    return copy;
}

// Journals its frame callbacks; its update runs `action`, to change the scene mid-walk.
class Walker : public platform::Component {
public:
    REFLECT(Walker)
    std::string label = "w";
    std::function<void()> action;

    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override {
        Note("update");
        if (action) action();
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// Only late update, declared by a base: the type that uses it does not declare it again.
class LateBase : public platform::Component {
public:
    void OnLateUpdate() override { Journal().push_back("base.late"); }
};
class InheritsLate final : public LateBase {
public:
    REFLECT(InheritsLate)
};

Walker& AddWalker(platform::Scene& scene, const std::string& label, platform::Transform* parent = nullptr) {
    auto* walker = scene.CreateGameObject(label, parent)->AddComponent<Walker>();
    walker->label = label;
    return *walker;
}

TEST(SceneWalk, EachPhaseVisitsTheComponentsThatUseItInCreationOrder) {
    TestWorld world;
    platform::Scene& scene = world.scene();
    AddWalker(scene, "a");
    scene.CreateGameObject("b")->AddComponent<InheritsLate>();
    // Made without MakeComponent: the scene cannot tell its phases and visits it in all.
    auto loose = std::make_unique<Walker>();
    loose->label = "c";
    scene.CreateGameObject("c")->Attach(std::move(loose));
    TakeJournal();

    world.Frames(1, kStep);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.start", "c.start", "a.fixed", "c.fixed", "a.update", "c.update",
                                                       "a.late", "base.late", "c.late"}));
}

TEST(SceneWalk, ChangesMadeDuringUpdateTakeEffectWhereTheWalkHasNotBeenYet) {
    struct Case {
        const char* name;
        // Given the scene with walkers a (first) and c (last, under parent p), returns
        // the action a runs in its update in the second frame.
        std::function<std::function<void()>(platform::Scene&, Walker& c)> arrange;
        std::vector<std::string> secondFrame;
        std::vector<std::string> thirdFrame;
    };
    const std::vector<std::string> both{"a.fixed", "c.fixed", "a.update", "c.update", "a.late", "c.late"};
    const std::vector<std::string> onlyA{"a.fixed", "a.update", "a.late"};
    const Case cases[] = {
        {"disabling a later one skips it at once",
         [](platform::Scene&, Walker& c) { return [&c] { c.SetEnabled(false); }; },
         {"a.fixed", "c.fixed", "a.update", "a.late"}, onlyA},
        {"deactivating a later one's parent skips it at once",
         [](platform::Scene& scene, Walker&) { return [&scene] { scene.Find("p")->SetActive(false); }; },
         {"a.fixed", "c.fixed", "a.update", "a.late"}, onlyA},
        {"enabling a later, started one visits it at once",
         [](platform::Scene&, Walker& c) {
             c.SetEnabled(false);
             return [&c] { c.SetEnabled(true); };
         },
         {"a.fixed", "a.update", "c.update", "a.late", "c.late"}, both},
        {"a component added now waits for its start in the next frame",
         [](platform::Scene& scene, Walker&) {
             return [&scene] {
                 auto* d = scene.Find("a")->AddComponent<Walker>();
                 d->label = "d";
             };
         },
         both, {"d.start", "a.fixed", "c.fixed", "d.fixed", "a.update", "c.update", "d.update", "a.late", "c.late", "d.late"}},
        {"a later one destroyed now finishes the frame, then leaves",
         [](platform::Scene& scene, Walker&) { return [&scene] { scene.Destroy(scene.Find("p")); }; },
         {"a.fixed", "c.fixed", "a.update", "c.update", "a.late", "c.late", "c.destroy"}, onlyA},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestWorld world;
        platform::Scene& scene = world.scene();
        Walker& a = AddWalker(scene, "a");
        Walker& c = AddWalker(scene, "c", &scene.CreateGameObject("p")->transform());
        world.Frames(1, kStep);
        std::function<void()> action = test.arrange(scene, c);
        TakeJournal();
        bool once = true;
        a.action = [&] {
            if (once) action();
            once = false;
        };
        world.Frames(1, kStep);
        EXPECT_EQ(TakeJournal(), test.secondFrame);
        world.Frames(1, kStep);
        EXPECT_EQ(TakeJournal(), test.thirdFrame);
    }
}

// Journals its input phase; may take another system out of the scene while there.
struct InputJournal final : platform::SceneSystem {
    platform::Scene* scene = nullptr;
    std::string label;
    InputJournal* removes = nullptr;
    void ProcessInput() override {
        Journal().push_back(label + ".input");
        if (removes) scene->RemoveSystem(removes);
        removes = nullptr;
    }
};

TEST(SceneWalk, ASystemRemovedDuringTheSystemsWalkIsNotCalledAgain) {
    TestWorld world;
    InputJournal first, second, third;
    first.scene = &world.scene();
    first.label = "first";
    second.label = "second";
    third.label = "third";
    first.removes = &second;
    for (InputJournal* system : {&first, &second, &third}) world.scene().AddSystem(system);
    TakeJournal();
    world.Frames(2);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"first.input", "third.input", "first.input", "third.input"}));
    world.scene().RemoveSystem(&first);
    world.scene().RemoveSystem(&third);
}

} // namespace
