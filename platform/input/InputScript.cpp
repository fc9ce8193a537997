/*
 * Turns script text into a list of ScriptCommands. Load reads a file whole and hands it to Parse,
 * which takes a line at a time: Tokenize cuts it into words, the first word picks a branch, and
 * that branch checks the argument count and values before the command is stored. The first bad
 * line ends the parse, so a caller gets a whole script or none. Targets of gestures stay text,
 * because the objects they name are looked up when ScriptPlayer runs the command.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Splits a line into words; double quotes group words ("Trash 1").
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::string word;
    bool inQuotes = false, hasWord = false;
    for (char c : line) {
        // The quote itself is dropped and may open in the middle of a word. Setting hasWord makes
        // "" count as an empty argument instead of vanishing.
        if (c == '"') { inQuotes = !inQuotes; hasWord = true; continue; }
        // A comment may start inside a word: Box#2 without quotes leaves just Box, so a target
        // with a match number has to be written "Box#2".
        if (!inQuotes && c == '#') break;
        // A carriage return counts as a blank, so Windows line ends do not stick to the last word.
        if (!inQuotes && (c == ' ' || c == '\t' || c == '\r')) {
            if (hasWord) out.push_back(word);
            word.clear();
            hasWord = false;
            continue;
        }
        word += c;
        hasWord = true;
    }
    if (inQuotes) { error = "unclosed quote"; return false; }
    if (hasWord) out.push_back(word);
    return true;
}

// Finite numbers only: a wait or drag of nan or inf seconds would never end.
bool ParseNumber(const std::string& text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character it cannot use, so ptr == end refuses "1s". It
    // accepts "nan" and "inf", hence the last test.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A target "X,Y" in pixels whose numbers are not finite ("nan,10"): such a point
// must never reach the pointer.
bool NonFinitePixels(const std::string& target) {
    const auto comma = target.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    const char* b = target.data();
    const auto rx = std::from_chars(b, b + comma, x);
    const auto ry = std::from_chars(b + comma + 1, b + target.size(), y);
    // Both halves must be numbers to their last character; "Box,2" is an object's name and not a
    // bad point.
    const bool numbers = rx.ec == std::errc() && rx.ptr == b + comma && ry.ec == std::errc() && ry.ptr == b + target.size();
    const double limit = std::numeric_limits<float>::max(); // pixels are floats
    // Asked as "not within the limit" because a comparison with nan is false, so nan,10 is caught.
    // 1e39,10 is finite as a double but beyond a float, and is caught too.
    return numbers && !(std::fabs(x) <= limit && std::fabs(y) <= limit);
}

// Several fingers: a finger's id is a small non-negative whole number.
bool ParseFinger(const std::string& text, int& finger) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, finger);
    // "1.5" stops at the dot, "-1" parses but is negative, and a number too large for an int sets
    // ec: all three are refused.
    return ec == std::errc() && ptr == end && finger >= 0;
}

bool ParseFinite(const std::string& text, float& value) {
    double parsed = 0;
    // Beyond a float's range the conversion would give inf.
    if (!ParseNumber(text, parsed) || std::fabs(parsed) > std::numeric_limits<float>::max()) return false;
    value = static_cast<float>(parsed);
    return true;
}

bool ParseOnOff(const std::string& text, bool& value) {
    if (text == "on") { value = true; return true; }
    if (text == "off") { value = false; return true; }
    return false;
}

// touch down ID X Y | touch move ID X Y | touch up ID
bool ParseTouch(const std::vector<std::string>& words, ScriptCommand& cmd) {
    // words[0] is the verb, so "touch down 1 100 200" has four arguments. The count is tested
    // before words[2] is read.
    const std::size_t args = words.size() - 1;
    if (args < 2 || !ParseFinger(words[2], cmd.finger)) return false;
    if (words[1] == "up") {
        cmd.kind = ScriptCommand::Kind::TouchUp;
        // A position after "up" is refused: the finger lifts where it last was.
        return args == 2;
    }
    if (words[1] != "down" && words[1] != "move") return false;
    cmd.kind = words[1] == "down" ? ScriptCommand::Kind::TouchDown : ScriptCommand::Kind::TouchMove;
    return args == 4 && ParseFinite(words[3], cmd.x) && ParseFinite(words[4], cmd.y);
}

// pinch X Y FROM TO [SECONDS]: two fingers centred on X,Y, FROM then TO pixels apart.
bool ParsePinch(const std::vector<std::string>& words, ScriptCommand& cmd) {
    const std::size_t args = words.size() - 1;
    if (args != 4 && args != 5) return false;
    cmd.kind = ScriptCommand::Kind::Pinch;
    cmd.seconds = 0.5;
    if (!ParseFinite(words[1], cmd.x) || !ParseFinite(words[2], cmd.y) || !ParseFinite(words[3], cmd.gapFrom) ||
        !ParseFinite(words[4], cmd.gapTo) || cmd.gapFrom < 0 || cmd.gapTo < 0)
        return false;
    // With four arguments the test ends early, so words[5] is read only when it exists, and the
    // half second set above stands.
    return args == 4 || (ParseNumber(words[5], cmd.seconds) && std::isfinite(cmd.seconds) && cmd.seconds >= 0);
}

} // namespace

// Text without commands gives an empty script, not an error.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& file, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Holds `number` by reference, so the message names the line being read. Returning nullopt
    // lets a branch report and leave in one statement.
    auto fail = [&](const std::string& message) {
        error = file + ":" + std::to_string(number) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        std::string tokenError;
        if (!Tokenize(line, words, tokenError)) return fail(tokenError);
        // Blank and comment lines still count in `number`. Past this point words[0] exists and
        // size() - 1 cannot wrap around.
        if (words.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        const std::string& verb = words[0];
        const std::size_t args = words.size() - 1;
        if (verb == "wait") {
            if (args != 1 || !ParseNumber(words[1], cmd.seconds) || cmd.seconds < 0) return fail("usage: wait SECONDS");
            cmd.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "key") {
            if (args != 1) return fail("usage: key NAME");
            cmd.kind = ScriptCommand::Kind::Key;
            cmd.name = words[1];
        } else if (verb == "pause" || verb == "focus") {
            if (args != 1 || !ParseOnOff(words[1], cmd.on)) return fail("usage: " + verb + " on|off");
            cmd.kind = verb == "pause" ? ScriptCommand::Kind::Pause : ScriptCommand::Kind::Focus;
        } else if (verb == "quit") {
            if (args != 0) return fail("usage: quit");
            cmd.kind = ScriptCommand::Kind::Quit;
        } else if (verb == "down" || verb == "move") {
            if (args != 2 || !ParseFinite(words[1], cmd.x) || !ParseFinite(words[2], cmd.y))
                return fail("usage: " + verb + " X Y");
            cmd.kind = verb == "down" ? ScriptCommand::Kind::Down : ScriptCommand::Kind::Move;
        } else if (verb == "up") {
            if (args != 0) return fail("usage: up");
            cmd.kind = ScriptCommand::Kind::Up;
        } else if (verb == "drag") {
            if (args != 2 && args != 3) return fail("usage: drag FROM TO [SECONDS]");
            cmd.kind = ScriptCommand::Kind::Drag;
            cmd.from = words[1];
            cmd.to = words[2];
            // Set before the optional argument is parsed over it. Zero is allowed there and means
            // a jump to the target.
            cmd.seconds = 0.5;
            if (args == 3 && (!ParseNumber(words[3], cmd.seconds) || cmd.seconds < 0))
                return fail("usage: drag FROM TO [SECONDS]");
            if (NonFinitePixels(cmd.from) || NonFinitePixels(cmd.to)) return fail("a point is X,Y in finite pixels");
        } else if (verb == "tap") {
            if (args != 1) return fail("usage: tap NAME");
            cmd.kind = ScriptCommand::Kind::Tap;
            cmd.name = words[1];
            if (NonFinitePixels(cmd.name)) return fail("a point is X,Y in finite pixels");
        } else if (verb == "touch") {
            if (!ParseTouch(words, cmd)) return fail("usage: touch down|move ID X Y, touch up ID");
        } else if (verb == "pinch") {
            if (!ParsePinch(words, cmd)) return fail("usage: pinch X Y FROM TO [SECONDS]");
        } else if (verb == "doubletap") {
            if (args != 1) return fail("usage: doubletap TARGET");
            cmd.kind = ScriptCommand::Kind::DoubleTap;
            cmd.name = words[1];
            if (NonFinitePixels(cmd.name)) return fail("a point is X,Y in finite pixels");
        } else if (verb == "pan") {
            if (args != 2 && args != 3) return fail("usage: pan FROM TO [SECONDS]");
            cmd.kind = ScriptCommand::Kind::Pan;
            cmd.from = words[1];
            cmd.to = words[2];
            cmd.seconds = 0.5;
            if (args == 3 && (!ParseNumber(words[3], cmd.seconds) || !std::isfinite(cmd.seconds) || cmd.seconds < 0))
                return fail("usage: pan FROM TO [SECONDS]");
            if (NonFinitePixels(cmd.from) || NonFinitePixels(cmd.to)) return fail("a point is X,Y in finite pixels");
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        script._commands.push_back(cmd);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file gives an empty string and so an empty script.
    buffer << in.rdbuf();
    return Parse(buffer.str(), path, error);
}

} // namespace platform
