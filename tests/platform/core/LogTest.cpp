#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace {

using platform::Log;
using platform::LogCapture;
using platform::LogLevel;

// Sinks that change the sink list from inside a line: the one being called must not
// move or die under it, a removed one hears nothing more, an added one starts with
// the next line.
TEST(Log, SinksMayAddAndRemoveSinksWhileALineIsSent) {
    std::vector<std::string> heard;
    int self = 0, later = 0, added = 0;
    self = Log::AddSink([&](LogLevel, std::string_view line) {
        heard.push_back("self " + std::string(line));
        Log::RemoveSink(self);
    });
    const int adder = Log::AddSink([&](LogLevel, std::string_view line) {
        heard.push_back("adder " + std::string(line));
        if (added == 0)
            added = Log::AddSink([&](LogLevel, std::string_view l) { heard.push_back("added " + std::string(l)); });
        Log::RemoveSink(later);
        if (line != "nested") Log::Debug("nested"); // reaches every live sink, itself included
    });
    later = Log::AddSink([&](LogLevel, std::string_view line) { heard.push_back("later " + std::string(line)); });

    Log::Info("one");
    Log::Info("two");
    Log::RemoveSink(adder);
    Log::RemoveSink(added);
    Log::Info("three");

    EXPECT_EQ(heard, (std::vector<std::string>{"self one", "adder one", "adder nested", "adder two", "adder nested",
                                               "added nested", "added two"}));
}

TEST(Log, LinesFromTwoThreadsAllArriveWhole) {
    LogCapture capture;
    auto writer = [](const std::string& name) {
        for (int i = 0; i < 2000; ++i) Log::Info(name + " " + std::to_string(i));
    };
    std::thread other(writer, "loader");
    writer("main");
    other.join();
    ASSERT_EQ(capture.Lines().size(), 4000u);
    EXPECT_EQ(capture.Count("loader 1999"), 1);
    EXPECT_EQ(capture.Count("main 1999"), 1);
}

} // namespace
