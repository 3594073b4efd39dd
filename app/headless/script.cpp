/*
 * Runs a script line by line, turning each line into input, waiting, clock shifts or dumps. Input
 * commands go through one shared InputDriver, which UseEngineInput fills with functions that feed
 * the engine; a command whose function is not set fails with a message. Frames are stepped by
 * RunFrames, both for the commands and from inside some driver functions. A line gives 0 to go on,
 * 1 when a step failed and 2 when it can't be understood, and the first code other than 0 stops
 * the script. Once quit_ is set no further lines or frames run.
 */
#include "app/headless/script.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/headless/dump.h"
#include "engine/frame/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_snapshot.h"

namespace app {

// Built on first use and shared by every Script, so filling it again replaces the functions for
// all of them.
InputDriver& Driver() {
  static InputDriver driver;
  return driver;
}

// The functions keep a reference to the script, which must outlive their last use. The mouse
// function is not set here, so the mouse commands fail until something else sets it.
void UseEngineInput(Script& script) {
  InputDriver& driver = Driver();
  // A finger's tap where the object is drawn: refused when it is covered, off the screen or would
  // do nothing; otherwise pressed and released over two frames, through the hit test.
  auto tapObject = [&script](engine::GameObject* go, std::string& error) {
    engine::Vector2 p;
    if (!engine::EventSystem::TapPoint(go, p, &error)) return false;
    engine::InputFeed::Tap(p.x, p.y);
    script.RunFrames(2);
    return true;
  };
  driver.click = [tapObject](const std::string& path, std::string& error) {
    engine::GameObject* go = engine::FindUiObject(path);
    if (!go) {
      error = "no object at \"" + path + "\"";
      return false;
    }
    return tapObject(go, error);
  };
  driver.clickText = [tapObject](const std::string& text, int pick, std::string& error) {
    engine::GameObject* control = nullptr;
    if (!engine::ControlShowing(text, control, &error, pick)) return false;
    if (tapObject(control, error)) return true;
    // The script named a text, not an object, so the error gains the path of the control that the
    // text led to.
    error = engine::UiPath(control) + ": " + error;
    return false;
  };
  // This queues the tap without running a frame; the tap command runs the two frames itself.
  driver.tap = [](float x, float y) { engine::InputFeed::Tap(x, y); };
  driver.key = [](const std::string& name) {
    auto key = engine::ParseKeyName(name);
    if (key) engine::InputFeed::Key(*key);
    return bool(key);
  };
  driver.type = [&script](const std::string& text, std::string& error) {
    engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    if (!field || !field->isFocused()) {
      error = "no input field is focused";
      return false;
    }
    engine::InputFeed::Text(text);
    script.RunFrames(1);
    return true;
  };
  // Leaves the pointer down, so a script can look at the game mid-drag before it sends a release.
  // With 10 steps from x 100 to 200 the pointer goes to 110, 120 and on to 200, one frame each,
  // after one frame for the press: 11 frames.
  driver.hold = [&script](float x1, float y1, float x2, float y2, int steps) {
    engine::InputFeed::PointerDown(x1, y1);
    script.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      float t = float(i) / float(steps);
      engine::InputFeed::PointerMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      script.RunFrames(1);
    }
  };
  driver.release = [&script](float x, float y) {
    engine::InputFeed::PointerUp(x, y);
    script.RunFrames(1);
  };
  driver.drag = [](float x1, float y1, float x2, float y2, int steps) {
    Driver().hold(x1, y1, x2, y2, steps);
    Driver().release(x2, y2);
  };
}

namespace {

// The whole word must be a finite number: "12px", "nan" and "inf" are refused.
bool ToFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end != s.c_str() && *end == 0 && std::isfinite(out);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "redoubt_headless: %s\n", message.c_str());
  return 1;
}

int Bad(const std::string& line, const std::string& why) {
  std::fprintf(stderr, "redoubt_headless: bad script line \"%s\": %s\n", line.c_str(), why.c_str());
  return 2;
}

}  // namespace

void Script::RunFrames(int n) {
  // A quit asked for during a frame lets that frame finish and drops the rest. The pacer goes
  // first, so any wait for the network comes before the frame it holds back.
  for (int i = 0; i < n && !quit_; ++i) {
    pacer_.BeforeFrame(dt_);
    if (beforeFrame_) beforeFrame_();
    engine::Runtime::Frame(dt_);
    if (engine::Application::quitRequested()) quit_ = true;
  }
}

int Script::RunFile(const std::string& file) {
  if (file == "-") return RunLines(std::cin, "standard input");
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "redoubt_headless: cannot read the script %s\n", file.c_str());
    return 2;
  }
  return RunLines(in, file);
}

int Script::RunLines(std::istream& in, const std::string& name) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines and remarks count too, so the number reported matches the line in the file.
    ++number;
    int rc = RunLine(line);
    if (rc != 0) {
      std::fprintf(stderr, "redoubt_headless: stopped at %s:%d\n", name.c_str(), number);
      return rc;
    }
    if (quit_) break;
  }
  return 0;
}

// A branch is taken only when the command's name, its word count and its numbers all fit. A known
// command with wrong arguments therefore falls through to the last branch and gives 2.
int Script::RunLine(const std::string& raw) {
  std::istringstream ss(raw);
  std::vector<std::string> w;
  for (std::string word; ss >> word;) w.push_back(word);
  if (w.empty() || w[0][0] == '#') return 0;
  const std::string& cmd = w[0];
  auto args = [&](size_t n) { return w.size() == n + 1; };
  float a = 0, b = 0, c = 0, d = 0;

  if (cmd == "frames" && args(1) && ToFloat(w[1], a) && a >= 0) {
    RunFrames(int(a));
  } else if (cmd == "seconds" && args(1) && ToFloat(w[1], a) && a >= 0) {
    // Rounds up to whole frames. The small subtraction absorbs float error: a quotient of
    // 50.000004 would otherwise give 51 frames instead of 50.
    RunFrames(int(std::ceil(a / dt_ - 1e-4f)));
  } else if ((cmd == "until-scene" || cmd == "until-active") && args(2) && ToFloat(w[2], a) && a >= 0) {
    auto reached = [&] {
      if (cmd == "until-scene") {
        engine::Scene* s = engine::World::activeScene();
        return s && s->name() == w[1];
      }
      return engine::GameObject::Find(w[1]) != nullptr;
    };
    int limit = int(std::ceil(a / dt_));
    // The condition is tested before each frame, so one that already holds costs none. With dt 0.5
    // and a limit of 2 s, limit is 4 and up to 5 frames run. A quit before the condition holds is
    // reported as not reached.
    for (int i = 0; i <= limit && !reached() && !quit_; ++i) RunFrames(1);
    if (!reached()) return Fail(cmd + " " + w[1] + ": not reached within " + w[2] + " s");
  } else if (cmd == "click" && args(1)) {
    if (!Driver().click) return Fail("click: this build has no UI to click");
    std::string error;
    if (!Driver().click(w[1], error)) return Fail("click " + w[1] + ": " + error);
  } else if (cmd == "click-text" && w.size() > 1) {
    if (!Driver().clickText) return Fail("click-text: this build has no UI to click");
    // The text is the rest of the line, inner blanks as written, after an optional "#N ".
    std::string text = raw.substr(raw.find("click-text") + 10);
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t\r") + 1);
    int pick = 0;
    // "click-text #2 Play now" gives pick 2 and the text "Play now". The number needs a text after
    // it, so "click-text #2" alone looks for "#2", and "#0" or "#1.5" stay part of the text.
    if (w.size() > 2 && w[1][0] == '#' && ToFloat(w[1].substr(1), a) && a >= 1 && a == std::floor(a)) {
      pick = int(a);
      text.erase(0, w[1].size());
      text.erase(0, text.find_first_not_of(" \t"));
    }
    std::string error;
    if (!Driver().clickText(text, pick, error)) return Fail("click-text " + text + ": " + error);
  } else if (cmd == "tap" && args(2) && ToFloat(w[1], a) && ToFloat(w[2], b)) {
    if (!Driver().tap) return Fail("tap: this build has no input to feed");
    Driver().tap(a, b);
    RunFrames(2);
  } else if (cmd == "drag" && args(4) && ToFloat(w[1], a) && ToFloat(w[2], b) && ToFloat(w[3], c) && ToFloat(w[4], d)) {
    if (!Driver().drag) return Fail("drag: this build has no input to feed");
    Driver().drag(a, b, c, d, 10);
  } else if (cmd == "hold" && args(4) && ToFloat(w[1], a) && ToFloat(w[2], b) && ToFloat(w[3], c) && ToFloat(w[4], d)) {
    if (!Driver().hold) return Fail("hold: this build has no input to feed");
    Driver().hold(a, b, c, d, 10);
  } else if (cmd == "release" && args(2) && ToFloat(w[1], a) && ToFloat(w[2], b)) {
    if (!Driver().release) return Fail("release: this build has no input to feed");
    Driver().release(a, b);
  } else if (cmd.rfind("mouse-", 0) == 0 && args(2) && ToFloat(w[1], a) && ToFloat(w[2], b) &&
             (cmd == "mouse-move" || cmd == "mouse-down" || cmd == "mouse-up" || cmd == "mouse-click")) {
    if (!Driver().mouse) return Fail(cmd + ": this build has no mouse");
    using Mouse = InputDriver::Mouse;
    // The move comes first so that the button changes at the new place. A click then takes one
    // frame pressed and two after the release.
    Driver().mouse(Mouse::Move, a, b);
    if (cmd == "mouse-move") {
      RunFrames(1);
    } else {
      if (cmd != "mouse-up") {
        Driver().mouse(Mouse::Down, a, b);
        RunFrames(1);
      }
      if (cmd != "mouse-down") {
        Driver().mouse(Mouse::Up, a, b);
        RunFrames(cmd == "mouse-click" ? 2 : 1);
      }
    }
  } else if (cmd == "type" && w.size() > 1) {
    if (!Driver().type) return Fail("type: this build has no input to feed");
    // Skips the command and a single blank, so further blanks belong to the text, as do those at
    // the end. One pair of outer quotes is dropped, which lets a script show such blanks plainly
    // or type an empty text with "".
    std::string text = raw.substr(raw.find("type") + 5);
    text.erase(text.find_last_not_of("\r") + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    std::string error;
    if (!Driver().type(text, error)) return Fail("type " + text + ": " + error);
  } else if (cmd == "key" && args(1)) {
    if (!Driver().key) return Fail("key: this build has no input to feed");
    // A wrong key name is a mistake in the script, not a failed step, so it gives 2.
    if (!Driver().key(w[1])) return Bad(raw, "unknown key");
    RunFrames(2);
  } else if (cmd == "clock" && args(1) && (w[1][0] == '+' || w[1][0] == '-') && ToFloat(w[1].substr(1), a)) {
    // The sign is required, which marks the value as a shift and not a time to set. No frame runs
    // here, so the script adds its own for the game to act on the shift.
    engine::Clock::Advance(w[1][0] == '+' ? a : -a);
  } else if (cmd == "focus" && args(1) && (w[1] == "lost" || w[1] == "gained")) {
    engine::Runtime::SetFocus(w[1] == "gained");
    RunFrames(1);
  } else if (cmd == "dump" && (args(1) || args(2))) {
    // The line was split at blanks, so neither the file name nor the object path can contain one.
    if (!WriteDump(w[1], args(2) ? w[2] : "")) return Fail("cannot write " + w[1]);
  } else if (cmd == "quit" && args(0)) {
    // RunLines stops after this line, and main skips its extra frames.
    quit_ = true;
  } else {
    return Bad(raw, "unknown command or wrong arguments");
  }
  return 0;
}

}  // namespace app
