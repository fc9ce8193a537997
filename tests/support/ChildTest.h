#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// A test body that only runs in a child process started by a parent test: this same
// binary (under xvfb-run, say) with `envVar` set and a filter naming Suite.Name. It is
// registered only when `envVar` is set, so test listings, and so ctest, never show it
// as a test of its own. Use at namespace scope:
//   [[maybe_unused]] const bool kRegistered = RegisterChildTest("MY_CHILD", "MyChild", "DoesIt", __FILE__, __LINE__, &Body);
inline bool RegisterChildTest(const char* envVar, const char* suite, const char* name, const char* file, int line,
                              std::function<void()> body) {
    if (!std::getenv(envVar)) return false;
    class Child : public ::testing::Test {
    public:
        explicit Child(std::function<void()> body) : _body(std::move(body)) {}
        void TestBody() override { _body(); }

    private:
        std::function<void()> _body;
    };
    ::testing::RegisterTest(suite, name, nullptr, nullptr, file, line,
                            [body = std::move(body)]() -> ::testing::Test* { return new Child(body); });
    return true;
}

// Windowed tests need a virtual display; without xvfb-run they skip.
inline bool HasVirtualDisplay() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ChildRun {
    bool exitedCleanly = false; // exit code 0
    std::string output;         // stdout and stderr together
    bool Passed() const { return exitedCleanly && output.find("[  PASSED  ] 1 test") != std::string::npos; }
};

// Runs this binary's child tests of `suite` on a fresh virtual display with `envVar`=`value`
// (from `workDir` when one is given) and returns how it ended and what it printed.
inline ChildRun RunChildOnVirtualDisplay(const char* envVar, const std::string& value, const char* suite,
                                         const std::filesystem::path& workDir = {}) {
    namespace fs = std::filesystem;
    const std::string pid = std::to_string(::getpid());
    const fs::path log = fs::temp_directory_path() / ("tidyroom-" + std::string(suite) + "-" + pid + ".txt");
    std::string command = workDir.empty() ? "" : "cd '" + workDir.string() + "' && ";
    command += "xvfb-run -a -s '-screen 0 800x1200x24' env " + std::string(envVar) + "='" + value + "' /proc/" + pid +
               "/exe --gtest_filter=" + suite + ".* > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ChildRun run{WIFEXITED(status) && WEXITSTATUS(status) == 0, ReadFile(log)};
    fs::remove(log);
    return run;
}

} // namespace testsupport
