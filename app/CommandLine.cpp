#include "app/CommandLine.h"

#include <cmath>

#include <CLI/CLI.hpp>

namespace app {
namespace {

// nan passes CLI11's range checks (every comparison with it is false) and a run of
// nan or inf seconds never ends.
const CLI::Validator kFinite(
    [](std::string& text) {
        double value = 0.0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) return std::string("not a finite number: ") + text;
        return std::string();
    },
    "FINITE");

} // namespace

std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options o;
    CLI::App cli{"Tidy Room"};
    cli.add_flag("--headless", o.headless, "run without a window (fixed frame time)");
    cli.add_option("--frames", o.frames, "frames to run")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "seconds of game time to run")->check(kFinite)->check(CLI::NonNegativeNumber);
    cli.add_option("--store", o.store, "key/value store file (:memory: for none)");
    cli.add_option("--content", o.content, "content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", o.seed, "random seed");
    cli.add_option("--platform", o.platform, "platform to act as")
        ->check(CLI::IsMember({"desktop", "android", "ios"}));
    cli.add_option("--script", o.script, "input script")->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dump, "write the features and live objects as JSON at exit");
    cli.add_option("--log", o.log, "also write the log to this file");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame at exit");
    cli.add_option("--analytics", o.analytics, "analytics events file (JSON Lines)");
    cli.add_option("--window", o.window, "window size WxH");

    // --- analytics ------------------------------------------------------------------------
    cli.add_option("--analytics-url", o.analyticsUrl, "HTTP collector of analytics batches (http or https)")
        ->check(CLI::Validator(
            [](std::string& url) {
                const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
                return http ? std::string() : std::string("expected an http:// or https:// URL");
            },
            "URL"));
    cli.add_flag("--no-analytics", o.noAnalytics, "report no analytics events at all");

    // --- developer tools ---------------------------------------------------------------
    cli.add_option("--render-icons", o.renderIcons, "write a picture of every bar item to this folder, then quit");

    // --- robustness -------------------------------------------------------------------
    cli.add_option("--monkey", o.monkey, "play N seeded random input events headless, checking invariants (exit 1 when one breaks)")
        ->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    return o;
}

} // namespace app
