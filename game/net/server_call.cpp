/*
 * Waits for a request and reads its outcome, with Answered deciding whether the body may be read
 * at all.
 */
#include "game/net/server_call.h"

#include "game/net/server_reply.h"

namespace game {
namespace {

const std::string kNoText;

}  // namespace

engine::WaitAwaiter ServerCall::operator co_await() const {
  // The lambda holds its own pointer, so the wait does not depend on this ServerCall staying
  // alive.
  engine::HttpRequestPtr keep = request_;
  return engine::WaitUntil([keep] { return !keep || keep->IsDone(); });
}

bool ServerCall::isNetworkError() const { return !IsDone() || !request_ || request_->isNetworkError; }

bool ServerCall::isHttpError() const { return IsDone() && request_ && request_->isHttpError; }

long ServerCall::responseCode() const { return IsDone() && request_ ? request_->responseCode : 0; }

bool ServerCall::Answered() const {
  // isNetworkError comes first: it is true for a null request, so the later reads have one.
  return !isNetworkError() && !isHttpError() && request_->responseCode >= 200 && request_->responseCode <= 299;
}

const std::string& ServerCall::Text() const { return Answered() ? request_->text : kNoText; }

bool ServerCall::IsShorterThan(std::size_t characters) const {
  return ServerReply::CharacterCount(Text()) < characters;
}

}  // namespace game
