#pragma once
// Scripted input for headless runs and tests: a JSON file of events, each applied at its frame.
//   {"events": [
//     {"frame": 5, "type": "press", "x": 270, "y": 480},
//     {"frame": 6, "type": "press", "object": "Workbench/FinishButton"},
//     {"frame": 7, "type": "move", "x": 280, "y": 480},   or "dx", "dy" to move by
//     {"frame": 8, "type": "release"},
//     {"frame": 8, "type": "back"},                        the back key (Esc)
//     {"frame": 9, "type": "touches", "points": [[100, 400], [300, 500]]},   [] lifts every finger
//     {"frame": 9, "type": "advance_clock", "hours": 4},
//     {"frame": 10, "type": "call", "target": "Settings", "component": "Settings", "call": "ChangeLanguage",
//     "args": [1]}
//   ]}
// Frames count from 0, the first frame of the run. Pointer, touch and clock events apply at the start of
// their frame; calls run after that frame's start steps, once the scene is live. Coordinates are pixels
// with the origin at the lower-left corner. An "object" press aims at the centre of the object's own
// rectangle when it is a user-interface element (under a canvas); otherwise at the screen point, through
// the camera that draws the object (the topmost one whose culling mask holds its layer; else the main
// camera), of the centre of the object's drawn bounds with its children, or of its position when nothing
// of it is drawn.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"
#include "engine/scene/HostSystem.h"

namespace engine {

class GameObject;

struct ScriptedEvent {
    long frame = 0;
    std::string type;
    JsonValue data;  // the whole event as the file gives it
};

// Refused script: the message names the event's position ("event 3 (frame 12)") and the problem; a file's
// messages start with its name.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedInput final : public HostSystem {
public:
    // Limits against hostile scripts: the file's size, the number of events, and how far the clock events
    // move the clock in all (about 114 years; a date past year 9999 cannot be kept).
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr std::size_t kMaxEvents = 100000;
    static constexpr int kMaxClockHours = 1000000;

    // Checks every event's type and fields, and the limits; throws ScriptError.
    static std::vector<ScriptedEvent> Parse(const nlohmann::json& script);
    // Reads a file (a regular file or a pipe) of at most kMaxFileBytes, JSON nested at most kJsonDepthLimit
    // levels; throws ScriptError whose message starts "scripted input file 'path'".
    static std::vector<ScriptedEvent> ParseFile(const std::string& path);

    explicit ScriptedInput(std::vector<ScriptedEvent> events);
    void PollInput(Services& s) override;
    void AfterStarts(Services& s, Scene& scene) override;

    // The screen point an "object" event aims at.
    static Vec2 ScreenPointOf(GameObject& object);

private:
    void ApplyPointer(Services& s, const ScriptedEvent& e);
    void ApplyCall(Services& s, Scene& scene, const ScriptedEvent& e);

    std::vector<ScriptedEvent> events_;
    long frame_ = -1;
};

}  // namespace engine
