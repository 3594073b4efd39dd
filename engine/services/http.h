#pragma once
// The engine's HTTP client: asynchronous GET and form POST to the game server, plus one blocking GET.
//
// Requests run on a background thread; their results become visible only in Http::Poll(), which the
// frame loop calls once per frame, so from the game's point of view a request turns done between
// two frames and never while game code is running. Everything here except the transfer itself runs
// on the main thread.
//
// Safety rules built in: every request has a connect and a total time-out, reply bodies are capped,
// TLS certificates and host names are always verified, plain "http" is allowed only to loopback
// hosts, redirects are never followed, and form values are never logged.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace http_detail {
struct RequestAccess;
}

using HttpFormFields = std::vector<std::pair<std::string, std::string>>;

// One request and, once IsDone(), its outcome. Shared between the sender and the client.
class HttpRequest {
 public:
  // What was asked for. The form fields are kept for the sender's use; they are never logged.
  std::string url;
  std::string method;
  HttpFormFields fields;

  // The outcome, valid once IsDone().
  bool isNetworkError = false;  // no complete reply: refused, unreachable, timed out, dropped, too large
  bool isHttpError = false;     // a complete reply with a status of 400 or more
  long responseCode = 0;        // 0 when no status line was received
  std::string text;             // the reply body (also kept on HTTP errors)
  std::string error;            // why it failed, empty on success

  bool IsDone() const { return done_; }

 private:
  friend struct http_detail::RequestAccess;
  bool done_ = false;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

struct HttpBlockingResult {
  long statusCode = 0;
  std::string body;  // at most the asked number of characters
  bool isNetworkError = false;
  std::string error;
};

class Http {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;  // for requests sent with time-out 0
  static constexpr double kConnectTimeoutSeconds = 10.0;
  static constexpr std::size_t kDefaultMaxBodyBytes = 8 * 1024 * 1024;

  // The game server's base address ("https://host", no trailing "/"). Empty means there is no
  // server: every request then fails at once with a network error "no server".
  static void SetBaseUrl(std::string baseUrl);
  static const std::string& BaseUrl();
  // A PEM file of certificate authorities to trust instead of the system's (tests' own CA).
  static void SetCaFile(std::string path);
  // Replies longer than this fail with a network error.
  static void SetMaxBodyBytes(std::size_t maxBytes);

  // POST of the fields, in this order, as an application/x-www-form-urlencoded UTF-8 body to the
  // base address + path. The path must start with "/". A time-out of 0 means the default.
  static HttpRequestPtr Post(const std::string& path, const HttpFormFields& fields, double timeoutSeconds = 0);
  // GET of base address + path (urlOrPath starting with "/") or of a full "https://" URL.
  static HttpRequestPtr Get(const std::string& urlOrPath, double timeoutSeconds = 0);
  // GET on the calling thread, returning when the reply is in. Reads at most maxBodyChars UTF-8
  // characters of the body and stops the transfer there.
  static HttpBlockingResult GetBlocking(const std::string& urlOrPath, double timeoutSeconds = 0,
                                        std::size_t maxBodyChars = static_cast<std::size_t>(-1));

  // Called by the frame loop once per frame: hands finished transfers' results to their requests.
  static void Poll();
  // Requests sent and not yet done.
  static int InFlight();

  // Stops the background thread. Requests still under way are completed at once with a network
  // error. A later request starts the thread again. Also run automatically at exit.
  static void Shutdown();

  // Blocks until the background thread has finished every request sent so far, or timeoutMs has
  // passed; true when all are finished. Their results still appear only at the next Poll().
  static bool WaitAllForTests(int timeoutMs);
  // Shutdown, then the default settings (no server, system CAs, default body cap).
  static void ResetForTests();
};

}  // namespace engine
