/*
 * Turns GET and POST calls into transfers for a background worker and hands the results back on
 * the main thread. A call resolves and checks its URL, copies the current settings into a
 * TransferSpec and submits it under a fresh id; Poll later uses that id to find the waiting
 * request and complete it. A refused URL skips the worker and completes the request at once.
 * GetBlocking shares the checks and settings but runs its transfer directly, outside the in-flight
 * table. All state sits in one HttpState, which is not locked, so these functions belong on the
 * main thread.
 */
#include "engine/services/http.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "engine/services/http_client.h"
#include "engine/services/http_request.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

namespace engine {

namespace http_detail {

// The one place a request's outcome is written; only ever on the main thread.
struct RequestAccess {
  // A network error takes precedence: even if a status of 400 or more had arrived, isHttpError
  // stays false and the transfer's own error text is used. A complete 404 reply gives isHttpError,
  // the error "HTTP status 404" and the body in text. done_ is set last, after the whole outcome
  // is in place.
  static void Complete(HttpRequest& request, const TransferResult& result) {
    request.responseCode = result.responseCode;
    request.isNetworkError = result.networkError;
    request.isHttpError = !result.networkError && result.responseCode >= 400;
    request.text = result.body;
    request.error = result.networkError   ? result.error
                    : request.isHttpError ? "HTTP status " + std::to_string(result.responseCode)
                                          : std::string();
    request.done_ = true;
  }
};

}  // namespace http_detail

namespace {

using http_detail::CheckedUrl;
using http_detail::RequestAccess;
using http_detail::TransferResult;
using http_detail::TransferSpec;

// LogOutcome compares against this text to tell a missing server from a real failure, so both must
// use this constant.
constexpr const char* kNoServer = "no server";

struct PendingRequest {
  // Shared ownership keeps the request alive until it is completed, even if the sender has dropped
  // its pointer.
  HttpRequestPtr request;
  std::string logName;  // method and path, never the form or the query
};

struct HttpState {
  std::string baseUrl;
  std::string caFile;
  std::size_t maxBodyBytes = Http::kDefaultMaxBodyBytes;
  // Null until the first Send and again after Shutdown.
  std::unique_ptr<http_detail::HttpWorker> worker;
  std::unordered_map<std::uint64_t, PendingRequest> inFlight;
  // Not reset by Shutdown or ResetForTests, so an id from an earlier worker is not handed out
  // again.
  std::uint64_t nextId = 1;
};

// Never destroyed, so a static of the game that still holds or polls a request at exit finds it
// alive; the worker thread is stopped by an exit hook instead.
HttpState& State() {
  static HttpState* state = new HttpState;
  return *state;
}

// The full URL for a path on the game server, or a full URL as given, checked against the rules.
CheckedUrl Resolve(const std::string& urlOrPath, bool allowFullUrl) {
  CheckedUrl refused;
  if (!urlOrPath.empty() && urlOrPath.front() == '/') {
    if (State().baseUrl.empty()) {
      refused.error = kNoServer;
      return refused;
    }
    return http_detail::CheckUrl(State().baseUrl + urlOrPath);
  }
  if (allowFullUrl && urlOrPath.find("://") != std::string::npos) return http_detail::CheckUrl(urlOrPath);
  // Anything else glued to the base address could change its host ("@elsewhere").
  refused.error = "the path must start with \"/\"";
  return refused;
}

// Expects a target whose check succeeded. The settings are copied, so changing them later does not
// affect a request already sent.
TransferSpec MakeSpec(const CheckedUrl& target, double timeoutSeconds) {
  TransferSpec spec;
  spec.url = target.url;
  spec.loopback = target.loopback;
  spec.timeoutMs = http_detail::TimeoutMs(timeoutSeconds);
  // The connect limit never exceeds the total one, so a short time-out shortens the connect phase
  // too.
  spec.connectTimeoutMs = std::min(spec.timeoutMs, http_detail::TimeoutMs(Http::kConnectTimeoutSeconds));
  spec.caFile = State().caFile;
  spec.maxBodyBytes = State().maxBodyBytes;
  return spec;
}

void LogOutcome(const std::string& logName, const TransferResult& result) {
  // Tested first because a missing server is also marked as a network error; playing without one
  // is logged as normal, not as a warning.
  if (result.error == kNoServer) {
    Log("HTTP " + logName + " skipped: no server");
  } else if (result.networkError) {
    LogWarning("HTTP " + logName + " failed: " + result.error);
  } else if (result.responseCode >= 400) {
    LogWarning("HTTP " + logName + ": status " + std::to_string(result.responseCode));
  } else {
    Log("HTTP " + logName + ": status " + std::to_string(result.responseCode));
  }
}

// The method and path for the log, without a query that might carry something private.
std::string LogName(const char* method, const CheckedUrl& target, const std::string& urlOrPath) {
  if (target.ok) return std::string(method) + " " + target.path;
  // A refused path is cut at the '?': "/score?id=7" is logged as "/score". Without a '?', find
  // gives npos and the whole path is kept. Other refused text is left out altogether, leaving just
  // the method.
  if (!urlOrPath.empty() && urlOrPath.front() == '/')
    return std::string(method) + " " + urlOrPath.substr(0, urlOrPath.find('?'));
  return method;
}

// The request is already done when the sender gets it back; it needs no Poll and is never counted
// by InFlight.
HttpRequestPtr FailNow(HttpRequestPtr request, const std::string& logName, const std::string& error) {
  TransferResult failed;
  failed.networkError = true;
  failed.error = error;
  RequestAccess::Complete(*request, failed);
  LogOutcome(logName, failed);
  return request;
}

HttpRequestPtr Send(TransferSpec spec, HttpRequestPtr request, std::string logName) {
  HttpState& state = State();
  // The worker is started on demand, also after a Shutdown. The static below makes the exit hook
  // register only once, however often the worker is recreated.
  if (!state.worker) {
    state.worker = std::make_unique<http_detail::HttpWorker>();
    // Registered after libcurl's set-up, so it runs before the TLS library's own exit clean-up.
    static const bool hooked = (std::atexit([] { Http::Shutdown(); }), true);
    (void)hooked;
  }
  spec.id = state.nextId++;
  // The entry is stored under spec.id before spec is moved into Submit, after which its id should
  // no longer be read.
  state.inFlight[spec.id] = PendingRequest{request, std::move(logName)};
  state.worker->Submit(std::move(spec));
  return request;
}

}  // namespace

void Http::SetBaseUrl(std::string baseUrl) {
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  State().baseUrl = std::move(baseUrl);
}

const std::string& Http::BaseUrl() { return State().baseUrl; }

void Http::SetCaFile(std::string path) { State().caFile = std::move(path); }

void Http::SetMaxBodyBytes(std::size_t maxBytes) { State().maxBodyBytes = maxBytes; }

HttpRequestPtr Http::Post(const std::string& path, const HttpFormFields& fields, double timeoutSeconds) {
  auto request = std::make_shared<HttpRequest>();
  request->method = "POST";
  request->fields = fields;
  const CheckedUrl target = Resolve(path, false);
  // A refused request still shows the address that was asked for.
  request->url = target.ok ? target.url : State().baseUrl + path;
  std::string logName = LogName("POST", target, path);
  if (!target.ok) return FailNow(request, logName, target.error);

  TransferSpec spec = MakeSpec(target, timeoutSeconds);
  spec.post = true;
  // The body is encoded now, so changing request->fields afterwards does not alter what is sent.
  spec.body = http_detail::EncodeForm(fields);
  return Send(std::move(spec), request, std::move(logName));
}

HttpRequestPtr Http::Get(const std::string& urlOrPath, double timeoutSeconds) {
  auto request = std::make_shared<HttpRequest>();
  request->method = "GET";
  const CheckedUrl target = Resolve(urlOrPath, true);
  request->url = target.ok ? target.url : urlOrPath;
  std::string logName = LogName("GET", target, urlOrPath);
  if (!target.ok) return FailNow(request, logName, target.error);
  return Send(MakeSpec(target, timeoutSeconds), request, std::move(logName));
}

HttpBlockingResult Http::GetBlocking(const std::string& urlOrPath, double timeoutSeconds, std::size_t maxBodyChars) {
  const CheckedUrl target = Resolve(urlOrPath, true);
  TransferResult result;
  if (target.ok) {
    TransferSpec spec = MakeSpec(target, timeoutSeconds);
    // A UTF-8 character takes at most 4 bytes, so this many bytes always hold the characters asked for.
    constexpr std::size_t kMaxBytesPerChar = 4;
    // Comparing by division avoids overflow: the default maxBodyChars is the largest size_t, and
    // multiplying it by 4 would wrap. Asking for 100 characters lowers the limit to 400 bytes,
    // unless it was already that low.
    if (maxBodyChars < spec.stopAfterBytes / kMaxBytesPerChar) spec.stopAfterBytes = maxBodyChars * kMaxBytesPerChar;
    result = http_detail::PerformBlocking(std::move(spec));
  } else {
    result.networkError = true;
    result.error = target.error;
  }
  LogOutcome(LogName("GET", target, urlOrPath), result);

  HttpBlockingResult blocking;
  blocking.statusCode = result.responseCode;
  blocking.isNetworkError = result.networkError;
  blocking.error = result.error;
  // The byte limit can let through more characters than asked for, as with plain ASCII, so the
  // exact cut is made here. On a network error the body stays empty.
  if (!result.networkError) blocking.body = http_detail::TruncateUtf8(std::move(result.body), maxBodyChars);
  return blocking;
}

void Http::Poll() {
  HttpState& state = State();
  if (!state.worker) return;
  for (const TransferResult& result : state.worker->TakeFinished()) {
    auto it = state.inFlight.find(result.id);
    if (it == state.inFlight.end()) continue;
    // Moved out before erase destroys the entry. The request has therefore left the InFlight count
    // by the time it turns done.
    PendingRequest pending = std::move(it->second);
    state.inFlight.erase(it);
    RequestAccess::Complete(*pending.request, result);
    LogOutcome(pending.logName, result);
  }
}

// Includes transfers the worker has finished but Poll has not yet delivered.
int Http::InFlight() { return static_cast<int>(State().inFlight.size()); }

void Http::Shutdown() {
  // Nothing here logs: at exit the log itself may already be gone.
  HttpState& state = State();
  // A repeated call, such as the exit hook after an explicit Shutdown, ends here. Without a worker
  // nothing can be in flight, since Send creates the worker before it adds an entry.
  if (!state.worker) return;
  state.worker->Stop();
  // Results are collected after the worker stops and before it is destroyed, so transfers that
  // finished in time keep their real outcome instead of being reported as cancelled.
  std::vector<TransferResult> finished = state.worker->TakeFinished();
  state.worker.reset();
  for (const TransferResult& result : finished) {
    auto it = state.inFlight.find(result.id);
    if (it == state.inFlight.end()) continue;
    RequestAccess::Complete(*it->second.request, result);
    state.inFlight.erase(it);
  }
  TransferResult cancelled;
  cancelled.networkError = true;
  cancelled.error = "the HTTP client was shut down";
  // Whatever is still in the table had no result, and completing it here keeps a sender that waits
  // for IsDone() from waiting forever.
  for (auto& [id, pending] : state.inFlight) RequestAccess::Complete(*pending.request, cancelled);
  state.inFlight.clear();
}

bool Http::WaitAllForTests(int timeoutMs) {
  HttpState& state = State();
  // With no worker there is nothing to wait for, so the answer is true at once.
  return !state.worker || state.worker->WaitUntilIdle(timeoutMs);
}

void Http::ResetForTests() {
  // Runs first so that requests under way are completed and the worker is gone before the settings
  // change.
  Shutdown();
  HttpState& state = State();
  state.baseUrl.clear();
  state.caFile.clear();
  state.maxBodyBytes = kDefaultMaxBodyBytes;
}
REDOUBT_REGISTER_TEST_RESET(Http::ResetForTests);

}  // namespace engine
