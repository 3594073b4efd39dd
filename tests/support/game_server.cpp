/*
 * Passes each request through Answer, which counts it, waits while its path is held and applies
 * any script. Without a scripted reply, ProtocolAnswer uses the handler given to Speak, or else
 * the game server itself. Answers run on the HTTP server's threads while the test changes scripts
 * and holds, so the shared state is touched only under mutex_, and changed_ wakes both held
 * requests and a waiting test.
 */
#include "tests/support/game_server.h"

#include <chrono>
#include <utility>

namespace testing_support {
namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

}  // namespace

// Scripts and holds work only for paths registered here or through Speak, as no other path leads
// to Answer.
LoopbackGameServer::LoopbackGameServer() {
  for (const std::string& path : server_.Paths())
    http_.SetHandler(path, [this](const RecordedRequest& request) { return Answer(request); });
}

LoopbackGameServer::~LoopbackGameServer() {
  // Held requests end now, so the server underneath can stop.
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
}

void LoopbackGameServer::Speak(const std::string& path, const std::string& method,
                               std::vector<std::string> requiredFields, Handler handler) {
  {
    std::lock_guard lock(mutex_);
    speakers_[path] = Speaker{method, std::move(requiredFields), std::move(handler)};
  }
  http_.SetHandler(path, [this](const RecordedRequest& request) { return Answer(request); });
}

// ---- faults and timing ----

void LoopbackGameServer::Script(const std::string& path, ScriptedReply reply, int times) {
  std::lock_guard lock(mutex_);
  scripts_[path].push_back(ScriptEntry{std::move(reply), false, times});
}

void LoopbackGameServer::Delay(const std::string& path, int delayMs, int times) {
  ScriptedReply reply;
  // Only the delay of this reply is used; the true flag in the entry keeps the protocol's own
  // status and body.
  reply.delayMs = delayMs;
  std::lock_guard lock(mutex_);
  scripts_[path].push_back(ScriptEntry{std::move(reply), true, times});
}

void LoopbackGameServer::Hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  held_[path] = true;
}

void LoopbackGameServer::Release(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    held_[path] = false;
  }
  changed_.notify_all();
}

void LoopbackGameServer::Unscript(const std::string& path) {
  std::lock_guard lock(mutex_);
  scripts_.erase(path);
}

ScriptedReply LoopbackGameServer::Status(int status, std::string body) {
  ScriptedReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

ScriptedReply LoopbackGameServer::Dropped() {
  ScriptedReply reply;
  reply.drop = true;
  return reply;
}

// ---- the log ----

void LoopbackGameServer::ClearLog() {
  http_.ClearLog();
  std::lock_guard lock(mutex_);
  received_.clear();
}

bool LoopbackGameServer::WaitForRequests(const std::string& path, std::size_t count, int timeoutMs) {
  std::unique_lock lock(mutex_);
  // A path not seen yet counts as 0. On a timeout the result is that of a last check of the count.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received_[path] >= count; });
}

// ---- answering (on the server's threads) ----

ScriptedReply LoopbackGameServer::Answer(const RecordedRequest& request) {
  const std::string& path = request.path;
  std::optional<ScriptEntry> script;
  {
    std::unique_lock lock(mutex_);
    // Counted before the hold, so WaitForRequests can see a request that is still in flight.
    ++received_[path];
    changed_.notify_all();
    // The wait gives up the mutex, so other paths are still answered and Release can get in.
    changed_.wait(lock, [&] { return stopping_ || !held_[path]; });
    if (stopping_) return Status(503, "stopping");
    if (auto it = scripts_.find(path); it != scripts_.end() && !it->second.empty()) {
      ScriptEntry& front = it->second.front();
      // Copied, because the entry may be popped below and is used after the lock ends.
      script = front;
      // With times at 2 the entry serves two requests and is then removed. kAlways is negative, so
      // it is never counted down and blocks later scripts of the path until Unscript.
      if (front.times > 0 && --front.times == 0) it->second.pop_front();
    }
  }
  if (script && !script->protocolBody) return script->reply;
  ScriptedReply reply = ProtocolAnswer(request);
  if (script) reply.delayMs = script->reply.delayMs;
  return reply;
}

ScriptedReply LoopbackGameServer::ProtocolAnswer(const RecordedRequest& request) {
  // Copied so that the handler runs without the lock and may itself call Script or Hold.
  std::optional<Speaker> speaker;
  {
    std::lock_guard lock(mutex_);
    if (auto it = speakers_.find(request.path); it != speakers_.end()) speaker = it->second;
  }
  if (!speaker) {
    const game_server::Reply reply = server_.Answer(request);
    return Status(reply.status, reply.body);
  }
  if (request.method != speaker->method) return Status(405, "method not allowed");
  if (speaker->method == "POST") {
    // Tests only the start of the content type, so a charset after it is accepted.
    if (request.contentType.rfind(kFormType, 0) != 0) return Status(415, "a form body is needed");
    for (const std::string& field : speaker->requiredFields)
      if (!request.Field(field)) return Status(400, "missing field " + field);
  }
  return speaker->handler(request);
}

}  // namespace testing_support
