// Plays a script of player actions against the running game: parsing is separate from running
// so that scripts can be checked (and fuzzed) without an engine.
//
// One command a line; a line whose first non-blank character is '#' is a comment, and so is
// anything after a " #" on a line of numbers. Coordinates are in design space.
//   wait S                  advance S seconds
//   tap X Y                 finger 1 down, up 0.05 s later
//   tap-on TEXT             tap the centre of the top-most visible node matching TEXT
//   drag X1 Y1 X2 Y2 S      one finger over S seconds
//   pinch X Y D1 D2 S       two fingers about (X, Y), their distance going from D1 to D2
//   down ID X Y / move ID X Y / up ID X Y
//   host confirm yes|no     answer the open confirmation dialog
//   host video watched|failed
//   host interstitial close
//   expect TEXT             fail unless a visible node matches TEXT
//   shot FILE               PNG of the design area
//   dump FILE               the node tree as JSON
//   draw                    draw one frame now (headless runs draw nothing otherwise)
//   memory LABEL            print "memory LABEL RESIDENT_KIB ANONYMOUS_KIB" on stdout
//   quit
// Before the first of these, a script may say how the session starts (a recorded session does):
//   lang CODE               the language the host reports
//   seed N                  the random seed
//   no-video                the host has no rewarded video ready
// TEXT and FILE are the rest of the line as written (spaces and '#' included). A node matches
// TEXT when its image path ends with it, or its label text, button title or name equals it;
// the host's own dialogs (the director's overlay) are looked at before the scene.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.hpp"

class ScriptDriver {
public:
    enum class Op {
        Wait,
        Tap,
        TapOn,
        Drag,
        Pinch,
        Down,
        Move,
        Up,
        HostConfirm,
        HostVideo,
        HostInterstitial,
        Expect,
        Shot,
        Dump,
        Draw,
        Memory,
        Quit
    };

    struct Command {
        Op op = Op::Quit;
        int line = 0;        // 1-based, in the script file
        std::string source;  // the line as written, trimmed, for messages
        std::vector<float> numbers;
        int finger = 0;    // down / move / up
        std::string text;  // TEXT or FILE
        bool yes = false;  // host confirm yes, host video watched
    };

    // How the session starts, when the script says.
    struct Start {
        std::optional<std::string> language;
        std::optional<uint32_t> seed;
        bool noVideo = false;
    };

    struct Script {
        Start start;
        std::vector<Command> commands;
    };

    struct ParseResult {
        Script script;
        bool ok = true;
        int errorLine = 0;
        std::string error;  // "line 3: tapp 1 2: unknown command "tapp""
    };

    // Stops at the first bad line.
    static ParseResult parse(std::string_view source);

    // What running needs from outside the engine. A missing function makes its commands fail
    // with a clear message.
    struct Services {
        // Lets `seconds` pass; false when the program must stop (the window was closed).
        std::function<bool(double seconds)> wait;
        // Writes a PNG of the design area; false when it could not.
        std::function<bool(const std::string& path)> screenshot;
        // Draws one frame; false when there is nothing to draw with.
        std::function<bool()> draw;
        // The desktop host's overlays; false when no such overlay is open.
        std::function<bool(bool yes)> hostConfirm;
        std::function<bool(bool watched)> hostVideo;
        std::function<bool()> hostInterstitial;
    };

    struct Outcome {
        bool ok = true;
        bool quit = false;  // `quit` ran, or the program was told to stop
        int line = 0;
        std::string message;  // "line 12: tap-on スタート: nothing visible matches"
    };

    explicit ScriptDriver(Services services) : services_(std::move(services)) {}
    // Runs every command in order on the game thread; stops at the first failure.
    Outcome run(const Script& script);
    // One command.
    Outcome runCommand(const Command& command);

private:
    Services services_;
};
