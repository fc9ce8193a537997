/*
 * Turns the command line into an Options value, or into an exit code when the program should end
 * at once. ParseCommandLine binds each option to a field of Options, and CLI11 fills the fields
 * and runs the checks during the parse, so everything has to be registered before that call. A
 * field whose option is not given keeps the value Options starts with. WholeNumber and Seconds
 * build the checks for numbers that need an upper limit.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <CLI/CLI.hpp>

namespace app {
namespace {

// Numbers are checked here, with short messages: CLI11's own range checks print the
// whole range of a double (308 digits), and nan passes them (every comparison with it
// is false), which made a run of nan seconds that never ends.
CLI::Validator WholeNumber(std::uint64_t most) {
    // CLI11 takes an empty string as a pass and other text as the error message. The limit is
    // captured by value because the validator is used after this function has returned.
    return CLI::Validator(
        [most](std::string& text) {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so the end must be compared
            // too: "12x" reads as 12 and fails on the rest. A minus sign is not read for an
            // unsigned type, and a number beyond 64 bits gives an error instead of wrapping round.
            if (error != std::errc() || end != text.data() + text.size() || value > most)
                return "expects a whole number from 0 to " + std::to_string(most) + ", not " + text;
            return std::string();
        },
        "N");
}

CLI::Validator Seconds(double most) {
    return CLI::Validator(
        [most](std::string& text) {
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars reads "nan" and "inf" as valid doubles, so isfinite has to turn them
            // away. Exponents are fine: "1e3" is 1000 seconds.
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0 ||
                value > most)
                return "expects seconds from 0 to " + std::to_string(static_cast<long long>(most)) + ", not " + text;
            return std::string();
        },
        "S");
}

// A raw string, so its line breaks and indents are part of the text. It repeats option names and
// the exit codes returned by ParseCommandLine, and has to change along with them.
const char* const kFooter = R"(Keys in the window:
  Escape  back: close the settings panel, leave the level for the level list, or quit
  F11     full screen on and off
  F12     screenshot into the screenshot folder (a new file each time)
  F3      frame-rate counter on and off
  R       the character falls as a ragdoll, and stands up again
  S       save the progress now
  Ctrl    while dragging: a mirrored second finger (pinch); the mouse wheel zooms too

Files:
  $XDG_DATA_HOME/tidyroom/store.sqlite        progress (--store to choose)
  $XDG_DATA_HOME/tidyroom/screenshots/        F12 screenshots (--screenshot-dir to choose)
  $XDG_CONFIG_HOME/tidyroom/settings.json     window size, position, full screen and vsync
  $XDG_STATE_HOME/tidyroom/last-run.log       the log of the last run
  (XDG_* unset: ~/.local/share, ~/.config and ~/.local/state)

Environment: TIDYROOM_DATA (content folder), TIDYROOM_LOG (console level: debug, info,
warning or error).

Exit codes: 0 done, 2 bad arguments, bad content or a bad script, 1 anything else
(for example no display: run with --headless).)";

} // namespace

// Holds Options when the program should go on, else the exit code to end with: 0 after --help or
// --version, 2 after a bad argument.
std::variant<Options, int> ParseCommandLine(int argc, char** argv) {
    Options o;
    CLI::App cli{"Tidy Room: tidy up cosy rooms and cheer up their owners.", "tidyroom"};
    cli.set_version_flag("--version", std::string("Tidy Room ") + TIDYROOM_VERSION);
    cli.footer(kFooter);
    cli.add_flag("--headless", o.headless, "run without a window (fixed frame time)");
    // The limit is the largest signed 64-bit number, while --seed below accepts the full unsigned
    // range.
    cli.add_option("--frames", o.frames, "frames to run")
        ->check(WholeNumber(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
    cli.add_option("--seconds", o.seconds, "seconds of game time to run")->check(Seconds(1e9));
    cli.add_option("--store", o.store, "key/value store file (:memory: for none)");
    // The content folder and the input script must exist when the line is parsed. Output paths
    // such as --dump and --screenshot are not looked at here.
    cli.add_option("--content", o.content, "content folder")->check(CLI::ExistingDirectory);
    cli.add_option("--seed", o.seed, "random seed")->check(WholeNumber(std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--platform", o.platform, "platform to act as")
        ->check(CLI::IsMember({"desktop", "android", "ios"}));
    cli.add_option("--script", o.script, "input script")->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dump, "write the features and live objects as JSON at exit");
    cli.add_option("--log", o.log, "also write the log to this file");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame at exit");
    cli.add_option("--analytics", o.analytics, "analytics events file (JSON Lines)");
    cli.add_option("--window", o.window, "window size WxH");

    // --- desktop ----------------------------------------------------------------------
    cli.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    cli.add_option("--vsync", o.vsync, "wait for the display's refresh (adaptive falls back to on)")
        ->check(CLI::IsMember({"on", "off", "adaptive"}));
    auto* verbose = cli.add_flag("--verbose", o.verbose, "debug lines on the console too");
    // The exclusion works both ways, so the two flags together are an error in either order.
    cli.add_flag("--quiet", o.quiet, "only warnings and errors on the console")->excludes(verbose);
    cli.add_option("--screenshot-dir", o.screenshotDir, "where F12 writes its screenshots");

    // --- rendering ----------------------------------------------------------------------
    cli.add_option("--quality", o.quality, "anti-aliasing and shadow detail (auto: low on a software renderer)")
        ->check(CLI::IsMember({"low", "high", "auto"}));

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
    cli.add_flag("--show-fps", o.showFps, "show frames per second, frame time and the logic's share in a corner (F3)");
    cli.add_option("--devtool", o.devtool, "start a developer test scene instead of the game: drag-list, arrow-line or outline-colors")
        ->check(CLI::IsMember({"drag-list", "arrow-line", "outline-colors"}));

    // --- autoplay -----------------------------------------------------------------------
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay, "a bot plays the levels through the pointer, headless or in the window");
    cli.add_option("--levels", o.levels, "with --autoplay: stop after N won levels (headless default: one pass of the list)")
        ->check(CLI::PositiveNumber)
        ->needs(autoplay);
    cli.add_option("--autoplay-stop", o.autoplayStop,
                   "with --autoplay: where the last win ends the run: next (the next level is up) or won (on the won "
                   "room, before the next-level tap, once the button shows, the stage caption has left and the "
                   "camera is back on the room)")
        ->check(CLI::IsMember({"next", "won"}))
        ->needs(autoplay);

    // --- content check ------------------------------------------------------------------
    cli.add_flag("--check-content", o.checkContent,
                 "look every level over and print one line per problem (exit 2 when there is one)");

    // --- robustness -------------------------------------------------------------------
    cli.add_option("--monkey", o.monkey, "play N seeded random input events headless, checking invariants (exit 1 when one breaks)")
        ->check(CLI::PositiveNumber);
    try {
        // CLI11 also throws for --help and --version, so the catch below handles normal ends as
        // well as mistakes.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help, the version or the error message and returns CLI11's own code. Its
        // various error codes are folded into 2, the code the footer gives for bad arguments.
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    return o;
}

} // namespace app
