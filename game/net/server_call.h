#pragma once
// One call to the game server, as a sender's routine holds it: sent when it is made, awaited with
// `co_await call`, then read once it is done.
//
//   ServerCall call = GameServer::Post(GameServer::kGetUserID, {{"inGameName", multiName}});
//   co_await call;
//   if (call.Text().empty()) { webResponseOK = false; co_return; }
//
// A reply is untrusted text. Only a complete reply with a status of 200 to 299 is read as an
// answer; after a network error, a time-out or an HTTP error status the text is empty, so an
// error page is never taken for a reply and every "empty or too short" rule counts it as failed.
#include <cstddef>
#include <string>

#include "engine/object/routine.h"
#include "engine/services/http.h"

namespace game {

class ServerCall {
 public:
  // No request: done at once, with a network error and no text.
  ServerCall() = default;
  explicit ServerCall(engine::HttpRequestPtr request) : request_(std::move(request)) {}

  bool IsDone() const { return !request_ || request_->IsDone(); }
  // Waits, one frame at a time, until the request is done (it always ends: every request has a
  // time-out).
  engine::WaitAwaiter operator co_await() const;

  // The outcome, once done. Not done yet counts as no reply.
  bool isNetworkError() const;
  bool isHttpError() const;
  long responseCode() const;
  // A complete reply with a status from 200 to 299.
  bool Answered() const;
  // The reply's body when Answered(), otherwise the empty text.
  const std::string& Text() const;
  // The text has fewer than `characters` UTF-8 characters ("a reply shorter than 3 characters").
  bool IsShorterThan(std::size_t characters) const;

  const engine::HttpRequestPtr& request() const { return request_; }

 private:
  engine::HttpRequestPtr request_;
};

}  // namespace game
