/*
 * Turns reflected structs into JSON text and back, and checks both directions against exact text.
 * Reading is lenient about which keys are present but strict about their types and ranges. A
 * failed read returns nothing and fills the error string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/JsonRecord.h"

namespace {

// Enum values travel as their names, so Happy is written as "Happy", and a name outside this list
// is a read error.
enum class Mood { Sad, Happy };
REFLECT_ENUM(Mood, Sad, Happy)

struct Entry {
    std::string name;
    bool done = false;
    REFLECT(Entry, name, done)
};

// Declared out of alphabetical order, so key order shows declaration order.
struct Record {
    // Most defaults here differ from zero or empty, so a field that kept its default can be told
    // from one that was merely cleared.
    std::int32_t zeta = 7;
    float alpha = 0.5f;
    bool flag = true;
    Mood mood = Mood::Sad;
    std::string label = "none";
    std::vector<Entry> entries;
    REFLECT(Record, zeta, alpha, flag, mood, label, entries)
};

TEST(JsonRecord, WritesCompactJsonInDeclarationOrderAndReadsItBack) {
    Record record;
    record.zeta = -3;
    record.mood = Mood::Happy;
    record.label = "say \"hi\"";
    record.entries = {{"Level 1", true}, {"Level 2", false}};
    const std::string text = platform::WriteJsonRecord(record);
    EXPECT_EQ(text, R"({"zeta":-3,"alpha":0.5,"flag":true,"mood":"Happy","label":"say \"hi\"",)"
                    R"("entries":[{"name":"Level 1","done":true},{"name":"Level 2","done":false}]})");

    std::string error;
    const auto back = platform::ReadJsonRecord<Record>(text, &error);
    ASSERT_TRUE(back) << error;
    // Record has no equality operator, so the copy is written out again and the texts are
    // compared.
    EXPECT_EQ(platform::WriteJsonRecord(*back), text);
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    std::string error;
    // Leniency reaches into nested records too: the entry's unknown "rank" is skipped, and its
    // missing "done" stays false.
    const auto record = platform::ReadJsonRecord<Record>(
        R"({"label":"x","added later":{"deep":1},"entries":[{"name":"a","rank":3}]})", &error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->zeta, 7);
    EXPECT_EQ(record->alpha, 0.5f);
    EXPECT_TRUE(record->flag);
    EXPECT_EQ(record->label, "x");
    ASSERT_EQ(record->entries.size(), 1u);
    EXPECT_EQ(record->entries[0].name, "a");
    EXPECT_FALSE(record->entries[0].done);
}

TEST(JsonRecord, TextThatIsNotTheRecordIsAnErrorThatSaysWhere) {
    struct Case {
        std::string text;
        const char* errorMentions;
    };
    // Text that doesn't parse is reported under the type's name, while a bad value is reported by
    // its path, with the array index where there is one. 4294967296 is 2^32, one past what 32 bits
    // can hold. The NUL case gives its length explicitly, because building a string from a plain
    // literal would stop at the NUL and hide the bytes after it.
    for (const Case& c : {Case{"", "Record"},
                          Case{"not json", "Record"},
                          Case{R"({"zeta":1)", "Record"},
                          Case{"[1, 2]", "expected an object"},
                          Case{"null", "expected an object"},
                          Case{R"({"zeta":"seven"})", "/zeta"},
                          Case{R"({"zeta":1.5})", "/zeta"},
                          Case{R"({"zeta":4294967296})", "/zeta"},
                          Case{R"({"flag":1})", "/flag"},
                          Case{R"({"mood":"Angry"})", "/mood"},
                          Case{R"({"entries":{}})", "/entries"},
                          Case{R"({"entries":[{"name":3}]})", "/entries/0/name"},
                          Case{R"({"zeta":18446744073709551615})", "/zeta"}, // once read back as -1
                          Case{R"({"alpha":1e39})", "/alpha"},               // beyond a float
                          Case{R"({"alpha":1e400})", "Record"},              // beyond a double
                          Case{std::string("{\"zeta\":1}\0junk", 14), "NUL"}, // a record, then trailing bytes
                          Case{R"({"zeta":1} junk)", "Record"},
                          Case{std::string(200000, '[') + std::string(200000, ']'), "nested"}}) {
        // The nested case is 400000 characters long, so only the start of each text goes into the
        // trace.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(platform::ReadJsonRecord<Record>(c.text, &error));
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
}

} // namespace
