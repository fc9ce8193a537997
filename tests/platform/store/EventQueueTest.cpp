/*
 * Checks a queue of text entries, kept in a database file or in memory, from which several named
 * readers take at their own pace. A test opens the queue, adds readers, appends under a size
 * bound, then pairs Unread with Take, passing the last seq it saw to move that reader's place
 * forward. Size shows when entries are really removed, and Dropped how many a reader lost to the
 * bound. Adding readers and appending need an open queue, so Open comes first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/store/EventQueue.h"
#include "platform/store/KeyValueStore.h"

using platform::EventQueue;

namespace {

// Test name and process id keep parallel runs apart, and clearing the folder removes leftovers
// under the same name. The folder is not created here, so the Open that follows has to make it.
std::filesystem::path TempFile() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tidyroom-queue-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder / "store.sqlite";
}

std::vector<std::string> Texts(const std::vector<EventQueue::Entry>& entries) {
    std::vector<std::string> texts;
    for (const auto& e : entries) texts.push_back(e.text);
    return texts;
}

TEST(EventQueue, KeepsEntriesAndEachReadersPlaceAcrossReopeningBesideTheStore) {
    const auto file = TempFile();
    {
        platform::KeyValueStore store; // the queue shares the store's file
        ASSERT_TRUE(store.Open(file.string()));
        store.Set("main", "{}");
        EventQueue queue;
        ASSERT_TRUE(queue.Open(file.string()));
        queue.AddReader("file");
        for (const char* text : {"a", "b", "c"}) ASSERT_TRUE(queue.Append(text, 10));
        const auto first = queue.Unread("file", 2);
        ASSERT_EQ(Texts(first), (std::vector<std::string>{"a", "b"}));
        // Takes everything up to and including "b". The reader's place has to be stored in the
        // file, since the reopened queue below continues at "c".
        ASSERT_TRUE(queue.Take("file", first.back().seq, 0));
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"main"}); // the store's own table is untouched
    }
    // The block above has ended, so the first queue and the store are destroyed before the file is
    // opened again.
    EventQueue reopened;
    ASSERT_TRUE(reopened.Open(file.string()));
    reopened.AddReader("file");
    EXPECT_EQ(Texts(reopened.Unread("file", 10)), std::vector<std::string>{"c"});
    EXPECT_EQ(reopened.Size(), 1u); // what the only reader took is gone
    std::filesystem::remove_all(file.parent_path());
}

TEST(EventQueue, AnEntryStaysUntilEveryReaderOfThisRunHasTakenIt) {
    EventQueue queue;
    ASSERT_TRUE(queue.Open(":memory:"));
    queue.AddReader("file");
    queue.AddReader("http");
    queue.Append("a", 10);
    queue.Append("b", 10);
    queue.Take("file", queue.Unread("file", 10).back().seq, 0);
    EXPECT_EQ(queue.Size(), 2u);
    EXPECT_TRUE(queue.Unread("file", 10).empty());
    EXPECT_EQ(Texts(queue.Unread("http", 10)), (std::vector<std::string>{"a", "b"}));
    // Reads and takes just "a". Both readers are now past it, so it goes, while "b" still waits
    // for "http".
    queue.Take("http", queue.Unread("http", 1).back().seq, 0);
    EXPECT_EQ(queue.Size(), 1u);
}

TEST(EventQueue, ABoundDropsTheOldestAndReadersCountOnlyWhatTheyMissed) {
    EventQueue queue;
    ASSERT_TRUE(queue.Open(":memory:"));
    queue.AddReader("fast");
    queue.AddReader("slow");
    for (int i = 0; i < 3; ++i) queue.Append("old " + std::to_string(i), 3);
    queue.Take("fast", queue.Unread("fast", 10).back().seq, 0); // "fast" has all three
    // With room for three, "new 0" pushes out "old 0" and "new 1" pushes out "old 1". "slow" had
    // read neither and counts 2; "fast" had taken both and counts 0.
    for (int i = 0; i < 2; ++i) queue.Append("new " + std::to_string(i), 3);

    EXPECT_EQ(queue.Size(), 3u);
    EXPECT_EQ(Texts(queue.Unread("slow", 10)), (std::vector<std::string>{"old 2", "new 0", "new 1"}));
    EXPECT_EQ(queue.Dropped("slow"), 2);
    EXPECT_EQ(queue.Dropped("fast"), 0);

    // Passing the count on with a batch clears it; a later drop counts afresh.
    queue.Take("slow", queue.Unread("slow", 1).back().seq, 2);
    EXPECT_EQ(queue.Dropped("slow"), 0);
}

TEST(EventQueue, OneQueueOpenedAgainAppendsToTheNewFileOnly) {
    const auto file = TempFile();
    EventQueue queue;
    ASSERT_TRUE(queue.Open(":memory:"));
    for (const char* text : {"a", "b"}) ASSERT_TRUE(queue.Append(text, 10));
    ASSERT_TRUE(queue.Open(file.string())); // what the last one prepared is not used on this one
    queue.AddReader("file");
    ASSERT_TRUE(queue.Append("c", 10));
    // The bound belongs to each call, not to the queue: "d" fits beside "c" under 2, then "e"
    // pushes "c" out, which the reader counts as its one drop.
    ASSERT_TRUE(queue.Append("d", 2));
    ASSERT_TRUE(queue.Append("e", 2));
    EXPECT_EQ(queue.Size(), 2u);
    EXPECT_EQ(Texts(queue.Unread("file", 10)), (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(queue.Dropped("file"), 1);
    queue.Close();
    // After Close the queue acts like one never opened: appending fails and the size reads 0.
    EXPECT_FALSE(queue.Append("f", 10));
    EXPECT_EQ(queue.Size(), 0u);
    std::filesystem::remove_all(file.parent_path());
}

// Without an open database each call reports failure or emptiness through its return value, so
// callers need no check of their own beforehand.
TEST(EventQueue, ClosedOrUnopenedQueueRefusesWithoutCrashing) {
    EventQueue queue;
    EXPECT_FALSE(queue.Append("a", 10));
    EXPECT_FALSE(queue.AddReader("r"));
    EXPECT_TRUE(queue.Unread("r", 10).empty());
    EXPECT_FALSE(queue.Take("r", 1, 0));
    EXPECT_EQ(queue.Size(), 0u);
}

} // namespace
