/*
 * Mirrors the log into a bounded queue for as long as its object lives. Waking first copies the
 * entries the log book already holds, then listens for new ones; both go through Keep, which trims
 * the oldest lines, and OnDestroy ends the listening.
 */
#include "engine/platform/debug_console.h"

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

namespace engine {

void DebugConsole::Fields(FieldList<DebugConsole>& f) { REDOUBT_FIELD(f, maxLines); }

REDOUBT_COMPONENT(DebugConsole)

void DebugConsole::Awake() {
  for (DebugConsole* other : GameObject::FindObjectsOfType<DebugConsole>(true))
    if (other != this && !other->isDestroying()) {
      // Returning here leaves listener_ at 0, so the duplicate's OnDestroy has no listener to
      // remove.
      Destroy(gameObject());
      return;
    }
  DontDestroyOnLoad(gameObject());
  for (const LogEntry& entry : LogBook::Entries()) Keep(entry);
  Ref<DebugConsole> self(this);
  listener_ = LogBook::AddListener([self](const LogEntry& entry) {
    if (DebugConsole* console = self.get()) console->Keep(entry);
  });
}

void DebugConsole::OnDestroy() {
  if (listener_) LogBook::RemoveListener(listener_);
  listener_ = 0;
}

void DebugConsole::Keep(const LogEntry& entry) {
  // The size is compared as an int so that a negative maxLines empties the queue; compared
  // unsigned, it would turn into a huge limit.
  lines_.push_back(entry);
  while (!lines_.empty() && int(lines_.size()) > maxLines) lines_.pop_front();
}

}  // namespace engine
