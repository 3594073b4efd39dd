#pragma once
// The headless runner's script: one command a line, run against the live game.
//
//   frames N | seconds S | until-scene NAME MAX_S | until-active PATH MAX_S
//   click PATH | click-text [#N] TEXT | tap X Y | drag X1 Y1 X2 Y2 | key NAME | clock +S
//   hold X1 Y1 X2 Y2 | release X Y
//   type TEXT | focus lost | focus gained | dump FILE [PATH] | quit
//   mouse-move X Y | mouse-down X Y | mouse-up X Y | mouse-click X Y      (the desktop game only)
//
// "click" taps the object at PATH as a finger would: at the centre of its visible rect, through the
// input feed and the hit test, over two frames. It fails with the reason when the object is not
// active, does nothing when pressed, is not interactable, lies outside the screen or is covered
// ("covered by Canvas/Cover"). "click-text" taps the one control that shows TEXT (the rest of the
// line, as drawn in the player's language, e.g. "click-text Attack!"), and fails naming the
// objects when none or several show it; "click-text #2 5" taps the second of several, counted in
// the order that failure names them (the same count on each attack path's send widget).
//
// "drag" presses at the first point, moves to the second over 10 frames and lets go; "hold" does
// the same but keeps the finger down (a drag under way, for a look or a focus change mid-drag),
// until "release" lets go at the given point.
//
// The mouse commands are the window system's own mouse events, put on the desktop game's event
// queue at window pixel X Y (SDL's window coordinates, origin top-left), so they reach the game
// through its event handling and input mapping as a player's mouse does: "mouse-move" moves the
// pointer, "mouse-down" and "mouse-up" move it there and press or let go of the left button, each
// followed by one frame; "mouse-click" is a "mouse-down" and a "mouse-up" at the point and one
// frame more. The desktop game handles its window's events before each of the script's frames.
//
// "type" puts TEXT into the focused input field as typed characters (a click on the field focuses
// it) and runs a frame; it fails when no input field is focused. TEXT is the rest of the line after
// one blank, or, written in double quotes, what is between them, blanks at its ends kept
// ('type "  Ann  "').
//
// Blank lines and lines starting with "#" are skipped.
//
// Driven from outside: the script "-" is standard input, run line by line as the lines arrive, and
// "dump -" writes the dump to standard output followed by the line "--- end of dump", so a program
// can read the scene, decide and send the next line; "dump - PATH" writes only the active scene's
// object at PATH (app/headless/dump.h), a cheap poll. The end of input is the end of the script.
//
// Frames run as fast as the machine steps them, except while an HTTP request is in flight: then
// they keep to the wall clock (frame_pacer.h).
#include <functional>
#include <iosfwd>
#include <string>

#include "app/headless/frame_pacer.h"

namespace app {

// How the script reaches the UI and input; the engine's UI and input modules fill these in.
struct InputDriver {
  std::function<bool(const std::string& path, std::string& error)> click;
  std::function<bool(const std::string& text, int pick, std::string& error)> clickText;
  std::function<void(float x, float y)> tap;
  std::function<void(float x1, float y1, float x2, float y2, int frames)> drag, hold;
  std::function<void(float x, float y)> release;
  std::function<bool(const std::string& keyName)> key;
  // Typed characters for the focused input field; false (with the reason) when none is focused.
  std::function<bool(const std::string& text, std::string& error)> type;
  // A window-system mouse event at a window pixel; the desktop game's own.
  enum class Mouse { Move, Down, Up };
  std::function<void(Mouse event, float x, float y)> mouse;
};
InputDriver& Driver();
class Script;
// Fills the driver's clicks, taps, drags, holds, releases and keys in with the engine's input feed
// and hit test, the frames of a click or a drag run by `script`.
void UseEngineInput(Script& script);

class Script {
 public:
  explicit Script(float dt) : dt_(dt) {}
  // Runs every line of the file ("-": standard input) until a line fails or asks to quit; returns
  // the exit code (0 fine, 1 a check failed, 2 a bad script).
  int RunFile(const std::string& file);
  int RunLine(const std::string& line);
  bool quitRequested() const { return quit_; }
  void RunFrames(int n);
  // Runs before each of the script's frames (the desktop game handles its window's events there).
  void SetBeforeFrame(std::function<void()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }

 private:
  int RunLines(std::istream& in, const std::string& name);

  float dt_;
  std::function<void()> beforeFrame_;
  bool quit_ = false;
  FramePacer pacer_;
};

}  // namespace app
