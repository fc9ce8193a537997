#include <gtest/gtest.h>

#include "platform/input/InputScript.h"

using platform::InputScript;

namespace {

// Numbers that would make a command never end, or put the pointer nowhere, are refused
// when the script is read, with the line named.
TEST(InputScript, NonFiniteNumbersAreRefusedWithTheirLine) {
    const char* const lines[] = {
        "wait nan", "wait inf", "wait -inf", "drag A B nan", "drag A B inf", "down nan 5",
        "move 1 inf", "drag nan,1 A", "drag A 3,-inf", "tap inf,inf",
        "move 1e39 5", "down 5 -1e300", "tap 1e70,5", // finite, but no float holds them
    };
    for (const char* line : lines) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(std::string("wait 0.1\n") + line + "\n", "test.txt", error)) << line;
        EXPECT_EQ(error.rfind("test.txt:2: ", 0), 0u) << line << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(InputScript::Parse("drag \"Trash 2\" 10,10 0.2\ntap 1e3,5\nwait 1e-3\n", "test.txt", error)) << error;
}

} // namespace
