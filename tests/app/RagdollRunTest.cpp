// The developer key R drops the live character as a ragdoll, seen in a headless run's dump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

// Of the 4.2 seconds, one passes before the key, which leaves about three for the fall. The dump
// is written at the end, so the checks see the resting pose.
TEST(RagdollRun, TheCharacterFallsOnRAndItsLimbsComeToRestOnTheFloor) {
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-ragdoll-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "r.txt") << "wait 1\nkey R\n";
    const std::string command = std::string(TIDYROOM_BINARY) + " --headless --store :memory: --seconds 4.2 --script " +
                                (dir / "r.txt").string() + " --dump " + (dir / "dump.json").string() + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto dump = nlohmann::json::parse(std::ifstream(dir / "dump.json"));

    int limbs = 0;
    for (const auto& object : dump["objects"]) {
        const std::string path = object["path"];
        // The handler sits on the character itself: its animator must be off, or animation would
        // go on posing the limbs that physics now moves.
        if (object.contains("RagdollHandler")) {
            EXPECT_TRUE(object["RagdollHandler"]["IsRagdolled"]) << path;
            EXPECT_EQ(object["RagdollHandler"]["Rigidbodies"].size(), 6u);
            EXPECT_FALSE(object["Animator"]["enabled"]) << path;
            EXPECT_TRUE(object["Rigidbody"]["isKinematic"]) << "the main body holds still: " << path;
        }
        // The slash after the name keeps the character's own body out: "Level 1/Character" does
        // not match, objects below it do.
        if (path.find("/Character/") == std::string::npos || !object.contains("Rigidbody")) continue;
        SCOPED_TRACE(path);
        ++limbs;
        EXPECT_FALSE(object["Rigidbody"]["isKinematic"]);
        EXPECT_TRUE(object["Rigidbody"]["useGravity"]);
        // Three seconds after the push: on the floor (its top is at 0), not under it, and still.
        const float y = object["position"][1];
        EXPECT_GT(y, 0.0f);
        EXPECT_LT(y, 0.6f) << "fallen, not standing";
        const auto& v = object["Rigidbody"]["velocity"];
        // The sum of the three absolute parts is never less than the speed, so a small sum proves
        // a small speed.
        EXPECT_LT(std::abs(float(v[0])) + std::abs(float(v[1])) + std::abs(float(v[2])), 0.05f);
    }
    // Without this count the test would pass if no limb had matched the path.
    EXPECT_EQ(limbs, 6);
    fs::remove_all(dir);
}
