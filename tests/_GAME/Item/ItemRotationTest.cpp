#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "_GAME/Item/ItemRef.h"
#include "_GAME/Item/ItemWorld.h"

using GAME::Item::ItemRef;
using itemtest::BoxObject;
using itemtest::ItemObject;
using itemtest::ItemWorld;

namespace {

constexpr float kReach = 1.5f;   // a ray this long meets the box on its side
constexpr float kStartY = 40.0f; // heading before the drag
constexpr float kTiltX = 10.0f;  // kept through every turn

// The item at the origin with a box one unit away on each side, at the rays' height.
// Which rays reach a box is chosen by the item's four lengths.
platform::Json Surroundings(const std::string& minusZTag) {
    return {ItemObject("Item", glm::vec3(0.0f)), BoxObject("-z", {0.0f, 0.3f, -1.0f}, minusZTag),
            BoxObject("-x", {-1.0f, 0.3f, 0.0f}, "Item"), BoxObject("+x", {1.0f, 0.3f, 0.0f}, "Item"),
            BoxObject("+z", {0.0f, 0.3f, 1.0f}, "Item")};
}

struct Lengths {
    float forward = 0, right = 0, left = 0, back = 0; // towards -z, -x, +x, +z
};

struct RotationCase {
    const char* name;
    Lengths lengths;
    bool flip;
    float heading;            // expected, in [0, 360)
    bool canRotate = true;
    const char* minusZTag = "Item";
};

const std::vector<RotationCase> kRotations = {
    {"nothing within reach", {}, false, 0.0f},
    {"nothing within reach, flipped", {}, true, 180.0f},
    {"-z", {kReach, 0, 0, 0}, false, 180.0f},
    {"-z, flipped", {kReach, 0, 0, 0}, true, 0.0f},
    {"-x", {0, kReach, 0, 0}, false, 270.0f},
    {"-x, flipped", {0, kReach, 0, 0}, true, 90.0f},
    {"+x", {0, 0, kReach, 0}, false, 90.0f},
    {"+x, flipped", {0, 0, kReach, 0}, true, 270.0f},
    {"+z turns like -z", {0, 0, 0, kReach}, false, 180.0f},
    {"+z turns like -z, flipped", {0, 0, 0, kReach}, true, 0.0f},
    {"-z wins over -x", {kReach, kReach, 0, 0}, false, 180.0f},
    {"rays too short", {0.7f, 0.7f, 0.7f, 0.7f}, false, 0.0f},
    {"a hit not tagged Item holds the item, later rays untried", {kReach, kReach, 0, 0}, false, kStartY, true, "Untagged"},
    {"an item that may not rotate", {kReach, 0, 0, 0}, false, kStartY, false},
};

float Wrapped(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

TEST(ItemRotation, TurnsTheDraggedItemByTheFirstRayThatHits) {
    for (const RotationCase& c : kRotations) {
        SCOPED_TRACE(c.name);
        ItemWorld world(Surroundings(c.minusZTag));
        auto& item = world.On<ItemRef>("Item");
        item.RotationOffsetForward = c.lengths.forward;
        item.RotationOffsetRight = c.lengths.right;
        item.RotationOffsetLeft = c.lengths.left;
        item.RotationOffsetBack = c.lengths.back;
        item.FlipOnY = c.flip;
        item.CanRotate = c.canRotate;
        item.transform().SetEulerAngles({kTiltX, kStartY, 0.0f});

        world.Pick(item);
        world.Seconds(1.0f);

        const glm::vec3 euler = item.transform().eulerAngles();
        EXPECT_NEAR(Wrapped(euler.y - c.heading + 180.0f), 180.0f, 0.5f) << "heading " << euler.y;
        EXPECT_NEAR(euler.x, kTiltX, 0.5f);
        EXPECT_NEAR(Wrapped(euler.z + 180.0f), 180.0f, 0.5f);
    }
}

} // namespace
