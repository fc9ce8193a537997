/*
 * Checks a slot, a list of handlers each registered under an owner's address: the order they run
 * in, their removal, changes made during an invoke, and owners that die. Handlers leave a trace in
 * a vector, a counter or the Recorder journal, which the test compares after Invoke. Plain structs
 * and ints serve as owners until the last test, which needs scene components because the slot must
 * notice their destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Slot.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace {

// Has two methods of the same signature, so a removal can be seen to match the method and not just
// the owner. `calls` is borrowed and shared, which puts the entries of all listeners in one order.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnEvent(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    void Other(int) { calls->push_back(name + ":other"); }
};

TEST(Slot, RunsHandlersInOrderAndRemovesOneRegistrationOfThatOwnersMethod) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    platform::Slot<int> slot;
    slot.Add(&a, &Listener::OnEvent);
    slot.Add(&b, &Listener::OnEvent);
    // Registered after b's handler, so running the handlers grouped by owner would give a
    // different order.
    slot.Add(&a, &Listener::Other);
    slot.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:other"}));

    calls.clear();
    slot.Remove(&a, &Listener::OnEvent);
    slot.Remove(&a, &Listener::OnEvent); // twice: as after the first removal
    slot.Remove(&b, &Listener::Other);   // never added: nothing
    slot.Invoke(2);
    // a's other method survives the removal of OnEvent, and so does b's OnEvent.
    EXPECT_EQ(calls, (std::vector<std::string>{"b:2", "a:other"}));
}

TEST(Slot, EmptyInvokeDoesNothingAndHandlersMayChangeTheSlotWhileItRuns) {
    platform::Slot<> empty;
    empty.Invoke(); // no handlers, no error
    EXPECT_TRUE(empty.IsEmpty());

    platform::Slot<> slot;
    int first = 0, added = 0;
    // Only its address counts, as the owner's key.
    int token = 0;
    slot.Add(&token, [&] {
        ++first;
        // Without a method, removal goes by owner alone. The handler removes itself here and still
        // uses its captures on the next line, so the callable must live until it returns.
        slot.Remove(&token);
        slot.Add(&added, [&] { ++added; });
    });
    slot.Invoke(); // walks the snapshot: the new handler waits for the next invoke
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    slot.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}

TEST(Slot, NeverEmptySlotStartsWithOneHandler) {
    auto slot = platform::NeverEmptySlot<bool>();
    EXPECT_EQ(slot.Count(), 1u);
    slot.Invoke(true);
}

} // namespace

namespace {

TEST(Slot, HandlersOfADestroyedOwnerAreSkippedAndDropped) {
    using testsupport::Recorder;
    testsupport::TestWorld world;
    world.LoadSceneJson(R"({"objects": [
        {"name": "Gone", "components": [{"type": "Recorder", "label": "gone"}]},
        {"name": "Kept", "components": [{"type": "Recorder", "label": "kept"}]}]})");
    auto* gone = world.scene().Find("Gone")->GetComponent<Recorder>();
    auto* kept = world.scene().Find("Kept")->GetComponent<Recorder>();
    platform::Slot<const char*> slot;
    slot.Add(gone, &Recorder::Note);
    // A second registration of the same owner, through a const pointer and with a lambda. The
    // lambda holds a raw pointer, so the slot must not call it once the component is gone.
    slot.Add(static_cast<const Recorder*>(gone), [gone](const char*) { gone->Note("lambda"); });
    slot.Add(kept, &Recorder::Note);

    world.scene().Destroy(&gone->gameObject());
    world.Frames(1);
    // Drops what the frame itself journaled, such as the disabling of the destroyed component.
    Recorder::Journal().clear();
    slot.Invoke("ping");
    EXPECT_EQ(Recorder::Journal(), std::vector<std::string>{"kept.ping"});
    // Of three registrations, both of the dead owner's are gone.
    EXPECT_EQ(slot.Count(), 1u);
}

} // namespace
