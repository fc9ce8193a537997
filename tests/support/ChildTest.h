#pragma once

#include <cstdlib>
#include <functional>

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

} // namespace testsupport
