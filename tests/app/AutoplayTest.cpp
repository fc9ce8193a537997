// The bot plays the real binary headless through the pointer alone: every level won in
// a row, the list wrapped, and the same seed giving the same end state.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    const std::string command = std::string(TIDYROOM_BINARY) + " --headless " + args + " --store " +
                                (dir / "store.sqlite").string() + " --dump " + (dir / "dump.json").string() +
                                " --log " + (dir / "log.txt").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    BotRun run;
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
    const std::regex won(R"(autoplay: won (.+) with progress (\d+) \()");
    for (std::sregex_iterator it(log.begin(), log.end(), won), end; it != end; ++it)
        wins.push_back((*it)[1].str() + " " + (*it)[2].str());
    return wins;
}

TEST(Autoplay, WinsEveryLevelInARowWrapsTheListAndRepeatsItselfWithTheSameSeed) {
    const BotRun first = Autoplay("--autoplay --seed 7", "pass");
    ASSERT_EQ(first.code, 0) << first.output;
    const nlohmann::json dump = nlohmann::json::parse(first.dump, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << first.output;
    const auto& levels = dump["features"]["LevelFeature"];
    const auto& list = levels["AllLevels"];
    ASSERT_GE(list.size(), 3u);

    // Without --levels a headless run plays the list once, in its order, each to 100.
    std::vector<std::string> expected;
    for (const auto& name : list) expected.push_back(name.get<std::string>() + " 100");
    EXPECT_EQ(Wins(first.log), expected);
    EXPECT_EQ(levels["currentLevel"], list[0]);
    EXPECT_EQ(levels["LevelesLoadedData"]["LoopCount"], 2);
    EXPECT_EQ(levels["LevelesLoadedData"]["LevelInfinityAmount"], static_cast<int>(list.size()) + 1);
    EXPECT_EQ(first.log.find("error:"), std::string::npos) << first.log;

    const BotRun again = Autoplay("--autoplay --seed 7", "again");
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(again.dump, first.dump);
}

TEST(Autoplay, LevelsStopsAfterThatManyWinsOnceTheNextLevelIsUp) {
    const BotRun run = Autoplay("--autoplay --levels 2 --seed 3", "two");
    ASSERT_EQ(run.code, 0) << run.output;
    const nlohmann::json dump = nlohmann::json::parse(run.dump, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << run.output;
    const auto& levels = dump["features"]["LevelFeature"];
    EXPECT_EQ(Wins(run.log), (std::vector<std::string>{levels["AllLevels"][0].get<std::string>() + " 100",
                                                          levels["AllLevels"][1].get<std::string>() + " 100"}));
    EXPECT_EQ(levels["currentLevel"], levels["AllLevels"][2]);
    EXPECT_EQ(levels["LevelesLoadedData"]["LevelInfinityAmount"], 3);
    EXPECT_EQ(levels["LevelesLoadedData"]["LeaveGameProgess"], 0);
}

TEST(Autoplay, LevelsNeedsAutoplayAndAPositiveCount) {
    for (const char* args : {"--levels 2", "--autoplay --levels 0", "--autoplay --levels x"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Autoplay(args, "args").code, 2);
    }
}

} // namespace
