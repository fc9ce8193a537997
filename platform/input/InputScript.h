#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One line of an input script.
struct ScriptCommand {
    enum class Kind { Wait, Key, Pause, Focus, Quit, Down, Move, Up, Drag, Tap,
                      TouchDown, TouchMove, TouchUp, Pinch, DoubleTap, Pan };
    Kind kind = Kind::Wait;
    int line = 0;              // 1-based, for messages
    double seconds = 0.0;      // wait; drag, pan and pinch duration
    bool on = false;           // pause, focus
    std::string name;          // key name; tap and double-tap target
    std::string from;          // drag, pan
    std::string to;            // drag, pan
    float x = 0.0f, y = 0.0f;  // down, move; touch down/move; pinch centre
    // Several fingers.
    int finger = 0;                           // touch down/move/up: the finger's id
    float gapFrom = 0.0f, gapTo = 0.0f;       // pinch: pixels between the two fingers
};

// A text file of commands, one a line; '#' starts a comment; arguments may be
// quoted ("Trash 1"). Unknown commands and bad arguments are errors naming the line.
class InputScript {
public:
    // Parses `text`; on failure returns nothing and sets `error` ("script.txt:3: ...").
    static std::optional<InputScript> Parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<ScriptCommand>& Commands() const { return _commands; }

private:
    std::vector<ScriptCommand> _commands;
};

} // namespace platform
