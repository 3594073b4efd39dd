#pragma once
// The in-game debug console: while it exists it keeps the most recent lines of the log, for a
// developer to read on the device. The game makes it from a template (object tagged "Console").
// It outlives scene loads, and there is only one: a second copy destroys itself. Showing the lines
// is the desktop app's business.
#include <deque>
#include <string>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/services/log.h"

namespace engine {

class DebugConsole final : public Component {
 public:
  int maxLines = 200;

  static void Fields(FieldList<DebugConsole>& f);

  // Oldest first.
  const std::deque<LogEntry>& lines() const { return lines_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Keep(const LogEntry& entry);

  std::deque<LogEntry> lines_;
  int listener_ = 0;
};

}  // namespace engine
