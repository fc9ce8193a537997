/*
 * Drives a scene through a TestWorld and checks what its objects and components go through:
 * lifecycle order, destruction, instantiation, lookup by type and required components. The tests
 * build objects from inline JSON or direct calls, advance whole frames, and then look at the scene
 * or at the journal that Recorder and NeedsRecorder write their callbacks to. That journal is
 * static and outlives every world, so a test that reads it takes it once beforehand to drop what
 * earlier tests left. Frames matter as much as calls here, since starts, updates and destruction
 * happen only while a frame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using testsupport::Recorder;
using testsupport::TestWorld;

namespace {

// Empties the journal as it hands it over, so each expectation covers just the entries since the
// last take. Plain `auto` makes a real copy; a reference would be emptied by the clear as well.
std::vector<std::string> TakeJournal() {
    auto copy = Recorder::Journal();
    Recorder::Journal().clear();
    return copy;
}

// Cannot work without a Recorder; looks it up at creation or at start, as its
// `when` says, and journals every later callback it gets.
class NeedsRecorder : public platform::Component {
public:
    // Reflected, so scene JSON can set it. A component that leaves it out looks its Recorder up at
    // creation.
    std::string when = "create";
    REFLECT(NeedsRecorder, when)

    void OnCreate() override { if (when == "create") _recorder = Require<Recorder>(); }
    void OnEnable() override { Recorder::Journal().push_back("needs.enable"); }
    // In "create" mode the pointer is already set by OnCreate, so both modes end in the same note
    // on the Recorder.
    void OnStart() override {
        if (when == "start") _recorder = Require<Recorder>();
        _recorder->Note("needed"); // a null dereference, had the start gone on
    }
    void OnUpdate() override { Recorder::Journal().push_back("needs.update"); }

private:
    Recorder* _recorder = nullptr;
};

TEST(Scene, CallsTheLifecycleInItsDocumentedOrder) {
    TestWorld world;
    TakeJournal();
    // Loading alone creates and enables, with no frame run. Each step finishes for all objects
    // before the next begins, hence a.create, b.create and only then a.enable.
    world.LoadSceneJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.create", "b.create", "a.enable", "b.enable"}));

    // Starts wait for the first frame, where they all come before the first update.
    world.Frames(1);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));

    // Disabling takes effect inside this call: a.disable is journaled ahead of the pause sent
    // next, and the following frame has entries from b alone.
    world.scene().Find("A")->SetActive(false);
    world.scene().SendApplicationPause(true); // reaches inactive components too
    world.Frames(1);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.disable", "a.pause", "b.pause", "b.update", "b.late"}));

    world.scene().Destroy(world.scene().Find("B"));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{}); // deferred
    // The doomed object still gets its whole last frame, update and late update, before it is
    // disabled and destroyed.
    world.Frames(1);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"b.update", "b.late", "b.disable", "b.destroy"}));
}

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrameAndRefsTurnFalse) {
    TestWorld world;
    world.LoadSceneJson(R"({"objects": [{"name": "Box", "tag": "Trash",
        "children": [{"name": "Lid", "components": [{"type": "Recorder"}]}]}]})");
    platform::GameObject* box = world.scene().Find("Box");
    platform::Ref<platform::GameObject> boxRef(box);
    // Sits on the child, so it shows that destroying the parent also ends the components further
    // down the tree.
    platform::Ref<Recorder> lidRecorder(world.scene().Find("Lid")->GetComponent<Recorder>());

    world.scene().Destroy(box);
    EXPECT_TRUE(boxRef);                                // alive, findable and usable until the frame ends
    EXPECT_EQ(world.scene().Find("Box"), box);
    EXPECT_EQ(world.scene().FindGameObjectsWithTag("Trash").size(), 1u);
    world.Frames(1);
    EXPECT_FALSE(boxRef);
    EXPECT_FALSE(lidRecorder);                          // children go with it
    EXPECT_EQ(world.scene().Find("Lid"), nullptr);
    EXPECT_FALSE(boxRef == platform::Ref<platform::GameObject>()); // a dead Ref keeps its identity
}

TEST(Scene, DelayedDestroyWaitsForItsTime) {
    TestWorld world;
    platform::GameObject* smoke = world.scene().CreateGameObject("Smoke");
    platform::Ref<platform::GameObject> ref(smoke);
    world.scene().Destroy(smoke, 2.0f);
    // Stays 0.1 s short of the 2 s delay; the next step brings the total to 2.1 s. The margin on
    // both sides keeps the test from depending on which frame the deadline falls in.
    world.Seconds(1.9f);
    EXPECT_TRUE(ref);
    world.Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST(Scene, InstantiateCopiesTheTreeAndRemapsInnerReferencesOnly) {
    TestWorld world;
    // In `points`, "." names the object that holds the component and "Rim" its child, so both lead
    // inside the tree and must be remapped in a copy.
    world.AddFile("prefab.json", R"({"name": "Basket", "components": [
        {"type": "Recorder", "label": "basket", "target": "Rim", "points": [".", "Rim"]}],
        "children": [{"name": "Rim", "position": [0, 1, 0]}]})");
    world.LoadSceneJson(R"({"objects": [{"name": "Outside"}]})");
    platform::Template& tmpl = world.content().LoadTemplate("prefab.json");
    Recorder* original = tmpl.root()->GetComponent<Recorder>();
    // Added in code because it leads out of the template into the scene. It becomes points[2],
    // after the two from the JSON, and is the one reference a copy must keep as it is.
    original->points.push_back(platform::Ref<platform::Transform>(&world.scene().Find("Outside")->transform()));

    platform::Transform& parent = world.scene().CreateGameObject("Parent")->transform();
    parent.localPosition = {10, 0, 0};
    // Given a reference to a component, Instantiate copies the whole tree around it and returns
    // the matching component of the copy.
    Recorder* copy = world.scene().Instantiate(platform::Ref<Recorder>(original), &parent);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->gameObject().name, "Basket"); // instances keep the template's name
    EXPECT_EQ(copy->target.Get(), &copy->transform().Find("Rim")->gameObject());
    EXPECT_EQ(copy->points[0].Get(), &copy->transform());
    EXPECT_EQ(copy->points[2].Get(), &world.scene().Find("Outside")->transform()); // outside: kept
    // The parent stands at (10, 0, 0), Basket adds no offset and Rim sits at (0, 1, 0) within it,
    // which gives (10, 1, 0): the copy keeps its local placement under the new parent.
    EXPECT_EQ(copy->target->transform().position(), glm::vec3(10, 1, 0));
    // Remapping must write to the copy alone, or the next instance would start from references
    // into this one.
    EXPECT_EQ(original->target.Get(), &tmpl.root()->transform().Find("Rim")->gameObject()); // template unchanged
    EXPECT_TRUE(tmpl.root()->IsTemplate());
}

TEST(Scene, FindObjectOfTypeSeesOnlyActiveInstances) {
    TestWorld world;
    world.LoadSceneJson(R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Recorder"}]}]})");
    EXPECT_EQ(world.scene().FindObjectOfType<Recorder>(), nullptr);
    // Taken from the object list, where A is the only entry.
    world.scene().Objects().front()->SetActive(true);
    EXPECT_NE(world.scene().FindObjectOfType<Recorder>(), nullptr);
}

} // namespace

namespace {

TEST(Scene, AMissingRequiredComponentStopsTheStartWithOneErrorNamingBothTypes) {
    // Lets the JSON name this type. Both tests that use it register it, so each can run alone, and
    // Add has to accept a repeat when they share a process.
    platform::TypeRegistry::Instance().Add<NeedsRecorder>();
    // Has to be a std::string, not a const char*: the JSON below is joined with +, which cannot
    // add two pointers.
    for (const std::string when : {"create", "start"}) {
        SCOPED_TRACE(when);
        TestWorld world;
        // Must exist before the load, because in the "create" case the lookup fails while the
        // scene is loading.
        platform::LogCapture log;
        TakeJournal();
        // Two components lack their Recorder. Lamp comes first and supplies the expected error;
        // Shelf is there to show that a second one is not reported.
        world.LoadSceneJson(R"({"objects": [
            {"name": "Room", "children": [{"name": "Lamp", "components": [{"type": "NeedsRecorder", "when": ")" + when +
                            R"("}]}]},
            {"name": "Shelf", "components": [{"type": "NeedsRecorder", "when": ")" + when + R"("}]}]})");
        // The "start" case fails in the first of these frames; the others would bring out a
        // repeated error or a stray update.
        world.Frames(3);

        // The content place that declared the logic comes first, like any content error.
        const std::string expected = "test-scene.json: /objects/0/children/0/components/0: NeedsRecorder on \"Room/Lamp\" "
                                     "requires a Recorder in the scene, and there is none";
        EXPECT_EQ(world.scene().startError(), expected);
        // Counts every captured line, so an error from Shelf, or one repeated in a later frame,
        // would fail here.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(expected), 1);
        // Nothing runs past the failure: no update, and no start of the other one.
        for (const std::string& entry : TakeJournal()) EXPECT_NE(entry, "needs.update");
    }
}

TEST(Scene, ARequiredComponentThatIsPresentIsFound) {
    platform::TypeRegistry::Instance().Add<NeedsRecorder>();
    TestWorld world;
    TakeJournal();
    // The Recorder is listed after the components that need it, so the lookup at creation succeeds
    // only if the whole scene's components exist before the first OnCreate runs.
    world.LoadSceneJson(R"({"objects": [
        {"name": "Needs", "components": [{"type": "NeedsRecorder"}, {"type": "NeedsRecorder", "when": "start"}]},
        {"name": "Recorder", "components": [{"type": "Recorder"}]}]})");
    world.Frames(1);
    EXPECT_TRUE(world.scene().startError().empty());
    const auto journal = TakeJournal();
    // One note from each NeedsRecorder, under the label "r" of a Recorder that was given none.
    // Counting avoids spelling out the other entries of the load and the frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.needed"), 2);
}

} // namespace
