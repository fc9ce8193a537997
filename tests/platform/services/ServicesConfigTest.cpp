/*
 * Checks that service settings are read from JSON text or a file, with defaults for what is
 * absent. A failed read gives an empty result and puts the reason in the error string passed in.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/ServicesConfig.h"

using platform::ServicesConfig;

namespace {

TEST(ServicesConfig, ReadsKeysEndpointsAndTuningAndTheProjectsFileLoads) {
    std::string error;
    const auto config = ServicesConfig::Parse(
        R"({"analytics": {"apiKey": "k", "collectorUrl": "https://c.example/b", "queueCapacity": 20,
                          "retryBaseSeconds": 0.5}, "social": {"appId": "123"}})",
        "services.json", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->analytics.apiKey, "k");
    EXPECT_EQ(config->analytics.collectorUrl, "https://c.example/b");
    EXPECT_EQ(config->analytics.settings.capacity, 20u);
    EXPECT_EQ(config->analytics.settings.retryBaseSeconds, 0.5);
    EXPECT_EQ(config->analytics.settings.batchSize, 50u); // not given: the default
    EXPECT_EQ(config->social.appId, "123");

    // The content folder comes from a macro set by the build. Since unknown keys are errors,
    // loading the project's own file also catches a misspelt key in it.
    const auto project = ServicesConfig::Load(std::string(TIDYROOM_CONTENT_DIR) + "/services.json", error);
    ASSERT_TRUE(project) << error;
    EXPECT_FALSE(project->social.appId.empty());
    EXPECT_TRUE(ServicesConfig::Load("/nonexistent/services.json", error)); // no file: the defaults
}

TEST(ServicesConfig, BadFilesNameTheFileAndTheKey) {
    // The first case differs from the real key "apiKey" only in the case of one letter, so keys
    // must match exactly.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"analytics": {"apikey": ""}})", "services.json: /analytics/apikey: unknown key"},
        {R"({"social": {"appId": 5}})", "services.json: /social/appId: expected a string"},
        {R"({"analytics": {"batchSize": 0}})", "services.json: /analytics/batchSize: expected a whole number above 0"},
        {R"({"analytics": {"retryMaxSeconds": -1}})", "services.json: /analytics/retryMaxSeconds: expected a number"},
        {R"({"ads": {}})", "services.json: /ads: unknown key"},
        {R"({"analytics": )", "services.json: "},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ServicesConfig::Parse(c.text, "services.json", error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test. The cut-off JSON case therefore pins just the file name and leaves the
        // parser's wording free.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

} // namespace
