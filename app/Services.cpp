#include "app/Services.h"

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/HttpCollectorSink.h"
#include "platform/services/JsonLinesSink.h"
#include "platform/services/ServicesConfig.h"
#include "platform/services/SocialSdk.h"

namespace app {

bool SetUpServices(platform::Scene& scene, const Options& options, const std::filesystem::path& contentDir,
                   const std::string& storePath, std::string& error) {
    const std::optional<platform::ServicesConfig> config =
        platform::ServicesConfig::Load(contentDir / "services.json", error);
    if (!config) return false;

    scene.System<platform::SocialSdk>().Configure(config->social.appId);

    auto& analytics = scene.System<platform::AnalyticsClient>();
    if (options.noAnalytics) {
        analytics.SetEnabled(false);
        platform::Log::Info("analytics: off");
        return true;
    }
    // The queue shares the store's file (its own tables), so progress and unsent
    // events live and go together.
    analytics.Open(storePath, config->analytics.settings);
    if (!options.analytics.empty())
        analytics.AddSink(std::make_unique<platform::JsonLinesSink>(options.analytics));
    const std::string url = !options.analyticsUrl.empty() ? options.analyticsUrl : config->analytics.collectorUrl;
    if (!url.empty()) {
        // A key in the environment keeps it out of the content folder and the process list.
        const char* key = std::getenv("TIDYROOM_ANALYTICS_KEY");
        analytics.AddSink(std::make_unique<platform::HttpCollectorSink>(
            url, key && key[0] != '\0' ? std::string(key) : config->analytics.apiKey));
    }
    return true;
}

} // namespace app
