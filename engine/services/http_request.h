#pragma once
// Inside the HTTP client: the rules a URL must pass, the form encoding, and one libcurl transfer
// set up with the client's safety settings. Used by http.cpp and the background worker.
#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/services/http.h"

namespace engine::http_detail {

// Everything a transfer needs, copied at sending time so the worker never reads shared settings.
struct TransferSpec {
  std::uint64_t id = 0;
  bool post = false;
  std::string url;  // already checked by CheckUrl
  std::string body;
  long timeoutMs = 0;
  long connectTimeoutMs = 0;
  std::string caFile;  // empty: the system's authorities
  std::size_t maxBodyBytes = Http::kDefaultMaxBodyBytes;
  // Once this many body bytes are in, stop reading and count the transfer as complete.
  std::size_t stopAfterBytes = static_cast<std::size_t>(-1);
  bool loopback = false;  // never sent through a proxy
};

struct TransferResult {
  std::uint64_t id = 0;
  long responseCode = 0;
  std::string body;
  bool networkError = false;
  std::string error;
};

struct CheckedUrl {
  bool ok = false;
  std::string url;   // normalised form, handed to libcurl
  std::string path;  // for the log: no query, no credentials
  bool loopback = false;
  std::string error;  // why it was refused
};

// Accepts "https://" to any host and "http://" only to a loopback host; nothing else.
CheckedUrl CheckUrl(const std::string& url);
// 127.0.0.0/8 in dotted decimal, [::1] and "localhost".
bool IsLoopbackHost(std::string_view host);
// "name=value&name=value" with every name and value percent-encoded, in the given order.
std::string EncodeForm(const HttpFormFields& fields);
// The longest prefix of at most maxChars UTF-8 characters (as Utf8::TruncateToCharacters counts them).
std::string TruncateUtf8(std::string text, std::size_t maxChars);
// Milliseconds for a time-out in seconds; 0 (or less) means the default. Never unbounded.
long TimeoutMs(double seconds);

// libcurl's process-wide set-up, done once, from the first thread that needs it.
void EnsureCurlInitialised();

// One easy handle configured from a spec, collecting the reply body under the cap.
class Transfer {
 public:
  explicit Transfer(TransferSpec spec);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* handle() const { return curl_; }
  // The outcome once libcurl has finished with the given code.
  TransferResult Finish(CURLcode code);

 private:
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  std::size_t Append(const char* data, std::size_t length);

  TransferSpec spec_;
  CURL* curl_ = nullptr;
  curl_slist* headers_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
  std::string body_;
  bool tooLarge_ = false;
  bool stoppedEarly_ = false;
};

// Runs one transfer on the calling thread.
TransferResult PerformBlocking(TransferSpec spec);

}  // namespace engine::http_detail
