#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::string store;          // empty: the platform's default path
    std::string content;        // empty: the built-in content folder
    std::uint64_t seed = 1;
    std::string platform = "desktop";
    std::string script;
    std::string dump;
    std::string log;
    std::string screenshot;
    std::string analytics;
    std::string window;         // WxH; empty: the remembered size, else 540x960

    // --- desktop ----------------------------------------------------------------------
    bool fullscreen = false;
    std::optional<std::string> vsync; // on, off or adaptive; unset: the remembered choice, else on
    bool verbose = false;             // console shows debug lines
    bool quiet = false;               // console shows warnings and errors only
    std::string screenshotDir;        // F12's folder; empty: $XDG_DATA_HOME/tidyroom/screenshots

    // --- rendering ----------------------------------------------------------------------
    std::string quality = "auto"; // low, high or auto: low on a software renderer

    // --- analytics --------------------------------------------------------------------
    std::string analyticsUrl;   // HTTP collector; empty: the one in content/services.json, if any
    bool noAnalytics = false;   // report nothing at all

    // --- developer tools ------------------------------------------------------------
    std::string renderIcons;    // folder for the bar's item pictures; empty: play
    bool showFps = false;       // frame-rate counter shown from the start (F3 toggles it in the window)
    std::string devtool;        // a test scene of content/devtools/ instead of the game; empty: the game

    // --- autoplay: a bot plays the levels through the pointer ----------------------
    bool autoplay = false;
    std::optional<std::int64_t> levels; // stop after this many won levels
    std::string autoplayStop = "next";  // where the last win ends the run: next (level up) or won (the won room)

    // --- content check: every level looked over, one line per problem, exit 2 -------
    bool checkContent = false;

    // --- robustness: random events played headless, invariants checked every frame ---
    std::optional<std::int64_t> monkey;
};

} // namespace app
