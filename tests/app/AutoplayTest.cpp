// The bot plays the real binary headless through the pointer alone: every level won in
// a row, the list wrapped, and the same seed giving the same end state.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so a run that wrote no dump is noticed later,
// when the dump fails to parse.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything a run leaves behind, held in memory because its folder is deleted before the checks
// start.
struct BotRun {
    int code = -1;
    std::string dump; // the dump's text
    std::string log;
    std::string output;
};

// One run in a folder of its own with a fresh store.
BotRun Autoplay(const std::string& args, const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("tidyroom-autoplay-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Run through the shell for the sake of the redirections: both output streams end up in
    // out.txt, which the tests print when a check fails.
    const std::string command = std::string(TIDYROOM_BINARY) + " --headless " + args + " --store " +
                                (dir / "store.sqlite").string() + " --dump " + (dir / "dump.json").string() +
                                " --log " + (dir / "log.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    BotRun run;
    // std::system gives a wait status, not an exit code. A process that did not exit normally
    // counts as -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.dump = Read(dir / "dump.json");
    run.log = Read(dir / "log.txt");
    run.output = Read(dir / "out.txt");
    fs::remove_all(dir);
    return run;
}

// "autoplay: won Level 2 with progress 100 (2 won)" -> {"Level 2 100", ...}
std::vector<std::string> Wins(const std::string& log) {
    std::vector<std::string> wins;
    // The first group is the level's name, which may contain spaces; the second is the progress in
    // digits. The closing parenthesis pattern ties the match to the won count that follows.
    const std::regex won(R"(autoplay: won (.+) with progress (\d+) \()");
    for (std::sregex_iterator it(log.begin(), log.end(), won), end; it != end; ++it)
        wins.push_back((*it)[1].str() + " " + (*it)[2].str());
    return wins;
}

TEST(Autoplay, WinsEveryLevelInARowAndWrapsTheList) {
    const BotRun run = Autoplay("--autoplay --seed 7", "pass");
    ASSERT_EQ(run.code, 0) << run.output;
    // With exceptions switched off, a missing or broken dump gives a discarded value, which is not
    // an object. The next check then fails and shows the program's output.
    const nlohmann::json dump = nlohmann::json::parse(run.dump, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << run.output;
    const auto& levels = dump["features"]["LevelFeature"];
    const auto& list = levels["AllLevels"];
    // Keeps the test from passing on an almost empty list, where playing in order and wrapping
    // would show little.
    ASSERT_GE(list.size(), 3u);

    // Without --levels a headless run plays the list once, in its order, each to 100.
    std::vector<std::string> expected;
    for (const auto& name : list) expected.push_back(name.get<std::string>() + " 100");
    EXPECT_EQ(Wins(run.log), expected);
    // After the last win the game has moved on to the first level again, which is why the loop
    // count is 2. With three levels the amount would be 3 + 1 = 4, as the level begun after the
    // wrap counts too.
    EXPECT_EQ(levels["currentLevel"], list[0]);
    EXPECT_EQ(levels["LevelesLoadedData"]["LoopCount"], 2);
    EXPECT_EQ(levels["LevelesLoadedData"]["LevelInfinityAmount"], static_cast<int>(list.size()) + 1);
    EXPECT_EQ(run.log.find("error:"), std::string::npos) << run.log;
}

TEST(Autoplay, LevelsStopsAfterThatManyWinsAndTheSameSeedPlaysTheSame) {
    // The seed is fixed because the second run below has to repeat this one exactly.
    const BotRun run = Autoplay("--autoplay --levels 2 --seed 3", "two");
    ASSERT_EQ(run.code, 0) << run.output;
    const nlohmann::json dump = nlohmann::json::parse(run.dump, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << run.output;
    const auto& levels = dump["features"]["LevelFeature"];
    EXPECT_EQ(Wins(run.log), (std::vector<std::string>{levels["AllLevels"][0].get<std::string>() + " 100",
                                                          levels["AllLevels"][1].get<std::string>() + " 100"}));
    // Stopped once the next level was up.
    EXPECT_EQ(levels["currentLevel"], levels["AllLevels"][2]);
    // Two levels won and the third begun make 3, and the third has no progress yet.
    EXPECT_EQ(levels["LevelesLoadedData"]["LevelInfinityAmount"], 3);
    EXPECT_EQ(levels["LevelesLoadedData"]["LeaveGameProgess"], 0);

    const BotRun again = Autoplay("--autoplay --levels 2 --seed 3", "again");
    ASSERT_EQ(again.code, 0) << again.output;
    // Compares the dumps as text, so even a different order of objects or a last digit fails. The
    // two runs use differently named folders, so a path in the dump would break the equality as
    // well.
    EXPECT_EQ(again.dump, run.dump);
}

TEST(Autoplay, StopWonEndsOnTheLastWonRoomBeforeItsNextLevelTap) {
    const BotRun run = Autoplay("--autoplay --levels 2 --autoplay-stop won --seed 3", "won");
    ASSERT_EQ(run.code, 0) << run.output;
    const nlohmann::json dump = nlohmann::json::parse(run.dump, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << run.output;
    const auto& levels = dump["features"]["LevelFeature"];
    const std::string first = levels["AllLevels"][0].get<std::string>();
    const std::string second = levels["AllLevels"][1].get<std::string>();
    EXPECT_EQ(Wins(run.log), (std::vector<std::string>{first + " 100", second + " 100"}));
    // The line break at the end makes sure the level's name is complete and not merely the start
    // of a longer one.
    EXPECT_NE(run.log.find("autoplay: 2 levels won, stopped on " + second + "\n"), std::string::npos) << run.log;

    // The first win's next-level tap was played, the last one's not: the run ends in the
    // won room, its progress whole, and the level after it not begun.
    std::size_t taps = 0;
    // Counts the log lines about the button. Each search starts one character after the last hit,
    // or it would find the same one forever.
    for (std::size_t at = run.log.find("autoplay: the next-level button"); at != std::string::npos;
         at = run.log.find("autoplay: the next-level button", at + 1))
        ++taps;
    EXPECT_EQ(taps, 1u) << run.log;
    EXPECT_EQ(levels["currentLevel"], second);
    EXPECT_EQ(levels["IsLevelDone"], true);
    // Progress stays at 100 and the amount at 2. Had the last tap been played, the third level
    // would have brought these to 0 and 3, as in the test before.
    EXPECT_EQ(levels["LevelesLoadedData"]["LeaveGameProgess"], 100);
    EXPECT_EQ(levels["LevelesLoadedData"]["LevelInfinityAmount"], 2);
    // It waited for the button it did not tap.
    const auto& objects = dump["objects"];
    // The defaults let objects without a path or an active flag count as no match instead of
    // throwing.
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const nlohmann::json& object) {
        return object.value("path", "") == "UI Canvas/Gameplay View/Next Level Button" && object.value("active", false);
    })) << run.dump;
}

TEST(Autoplay, ALevelItCannotFinishStopsTheRunNamingIt) {
    // One bar item more than the room has places for.
    const fs::path content = fs::temp_directory_path() / ("tidyroom-autoplay-content-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::create_directories(content);
    // The fault goes into a copy, so the shipped content that other tests read stays untouched.
    fs::copy(TIDYROOM_CONTENT_DIR, content, fs::copy_options::recursive);
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(Read(content / "levels" / "level2.json"));
    // The extra lamp entry leaves one item in the bar after all places are filled, which the bot
    // can neither place nor skip.
    level["components"][0]["ScrollBarUiItems"].push_back("@prefabs/bar/lamp_entry.json");
    std::ofstream(content / "levels" / "level2.json") << level.dump(2);

    const BotRun run = Autoplay("--autoplay --levels 2 --content " + content.string(), "stuck");
    // The run has ended by now and its output is in memory, so the copy is no longer needed.
    fs::remove_all(content);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("tidyroom: autoplay: Level 2 has bar items left and no free place for them"),
              std::string::npos)
        << run.output;
    // Level 1 is still won, which shows that the run stopped at the faulty level and not at the
    // start.
    EXPECT_EQ(Wins(run.log), std::vector<std::string>{"Level 1 100"});
}

TEST(Autoplay, ItsOptionsNeedAutoplayAndSaneValues) {
    // Covers each way to misuse the options: a bot option without --autoplay, a count of zero, a
    // count that is no number, and an unknown place to stop.
    for (const char* args : {"--levels 2", "--autoplay --levels 0", "--autoplay --levels x", "--autoplay-stop won",
                             "--autoplay --autoplay-stop later"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Autoplay(args, "args").code, 2);
    }
}

} // namespace
