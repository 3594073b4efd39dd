/*
 * Checks URLs, encodes form bodies and carries out single libcurl transfers. CheckUrl yields the
 * normalised URL and the loopback flag that a TransferSpec carries; the Transfer constructor turns
 * the spec into easy-handle options, and OnBody gathers the reply while libcurl runs. Finish then
 * converts libcurl's code and the flags set during reading into a TransferResult. PerformBlocking
 * does all this on the calling thread, whereas the worker drives the same Transfer objects through
 * its multi handle.
 */
#include "engine/services/http_request.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>

#include "engine/services/utf8.h"

namespace engine::http_detail {
namespace {

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// A part of a parsed URL, or the empty text when the URL has none.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string result(text);
  curl_free(text);
  return result;
}

bool IsLoopbackIpv4(std::string_view host) {
  int parts = 0;
  int first = -1;
  while (true) {
    size_t dot = host.find('.');
    std::string_view part = host.substr(0, dot);
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size() || value > 255) return false;
    if (first < 0) first = value;
    ++parts;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return parts == 4 && first == 127;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form makes texts of different length unequal. Only ASCII letters are folded,
  // whatever the locale.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
  });
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
  // libcurl reports an IPv6 host with its brackets, hence both spellings of ::1.
  return EqualsIgnoringCase(host, "localhost") || host == "[::1]" || host == "::1" || IsLoopbackIpv4(host);
}

CheckedUrl CheckUrl(const std::string& url) {
  CheckedUrl checked;
  std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
  if (!parsed) {
    checked.error = "out of memory";
    return checked;
  }
  // The URL itself stays out of the error text: its query may carry something private.
  if (CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
    checked.error = std::string("malformed URL (") + curl_url_strerror(code) + ")";
    return checked;
  }
  const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
  const std::string host = UrlPart(parsed.get(), CURLUPART_HOST);
  checked.loopback = IsLoopbackHost(host);
  if (scheme != "https" && !(scheme == "http" && checked.loopback)) {
    checked.error =
        scheme == "http" ? "plain http is allowed only to a loopback host; use https" : "only https URLs are allowed";
    return checked;
  }
  // The caller gets the URL rebuilt from the parsed parts, so what is sent is what was checked.
  checked.url = UrlPart(parsed.get(), CURLUPART_URL);
  checked.path = UrlPart(parsed.get(), CURLUPART_PATH);
  checked.ok = !checked.url.empty();
  if (!checked.ok) checked.error = "malformed URL";
  return checked;
}

std::string EncodeForm(const HttpFormFields& fields) {
  std::string body;
  auto append = [&body](const std::string& text) {
    // libcurl ignores the handle argument of its escaping function.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped != nullptr) {
      body += escaped;
      curl_free(escaped);
    }
  };
  for (const auto& [name, value] : fields) {
    // After the first field the body holds at least "=", so this test works even for an empty
    // name. Fields a="x y" and b="" give "a=x%20y&b=".
    if (!body.empty()) body += '&';
    append(name);
    body += '=';
    append(value);
  }
  return body;
}

std::string TruncateUtf8(std::string text, std::size_t maxChars) {
  text.resize(Utf8::TruncateToCharacters(text, maxChars).size());
  return text;
}

long TimeoutMs(double seconds) {
  constexpr double kLongest = 24 * 60 * 60;
  // Written as a negation so that NaN also takes the default.
  if (!(seconds > 0)) seconds = Http::kDefaultTimeoutSeconds;
  // The lower bound matters because libcurl reads a time-out of 0 as no limit: 0.0001 s rounds to
  // 0 and becomes 1 ms. The upper bound turns infinity into 86400000 ms, which still fits a 32-bit
  // long.
  return std::max(1L, std::lround(std::min(seconds, kLongest) * 1000));
}

void EnsureCurlInitialised() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Transfer::Transfer(TransferSpec spec) : spec_(std::move(spec)) {
  curl_ = curl_easy_init();
  if (curl_ == nullptr) return;
  curl_easy_setopt(curl_, CURLOPT_URL, spec_.url.c_str());
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, spec_.loopback ? "http,https" : "https");
  // A redirect could lead to a URL that never went through CheckUrl, so the 3xx reply itself is
  // the result.
  curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for time-outs, which do not mix with several threads.
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, spec_.timeoutMs);
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, spec_.connectTimeoutMs);
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!spec_.caFile.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, spec_.caFile.c_str());
  if (spec_.loopback) curl_easy_setopt(curl_, CURLOPT_NOPROXY, "*");
  // Refuse an announced oversized body before reading it, unless reading stops well before the cap.
  if (spec_.stopAfterBytes >= spec_.maxBodyBytes) {
    curl_easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(spec_.maxBodyBytes));
  }
  curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  // libcurl keeps this pointer and the one to errorText_, so a Transfer must stay at one address
  // while its handle lives; the worker holds each through a unique_ptr for that reason.
  curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText_);
  curl_easy_setopt(curl_, CURLOPT_USERAGENT, "Redoubt");
  if (spec_.post) {
    headers_ = curl_slist_append(headers_, "Content-Type: application/x-www-form-urlencoded");
    // Large bodies (replays) would otherwise wait for a "100 Continue" the server may never send.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(curl_, CURLOPT_POST, 1L);
    // The size must be set before COPYPOSTFIELDS, which otherwise measures the body with strlen
    // and would cut it at a zero byte.
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec_.body.size()));
    curl_easy_setopt(curl_, CURLOPT_COPYPOSTFIELDS, spec_.body.c_str());
  } else {
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
  }
}

Transfer::~Transfer() {
  // libcurl does not copy the header list, so the handle that refers to it goes first.
  if (curl_ != nullptr) curl_easy_cleanup(curl_);
  curl_slist_free_all(headers_);
}

std::size_t Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  return static_cast<Transfer*>(self)->Append(data, size * count);
}

std::size_t Transfer::Append(const char* data, std::size_t length) {
  // Bytes still wanted before the early stop, never below zero. With a stop at 100 and 90 bytes
  // held, 10 are wanted: a chunk of 30 adds 10 and returns 0, a chunk of exactly 10 is accepted
  // whole, and the next non-empty chunk ends the transfer.
  const std::size_t wanted = spec_.stopAfterBytes - std::min(spec_.stopAfterBytes, body_.size());
  if (length >= wanted) {
    body_.append(data, wanted);
    stoppedEarly_ = true;
    return length == wanted ? length : 0;  // 0 makes libcurl stop reading
  }
  if (body_.size() + length > spec_.maxBodyBytes) {
    // Returning 0 gives only a general write error, so the flag tells Finish the real cause.
    tooLarge_ = true;
    return 0;
  }
  body_.append(data, length);
  return length;
}

// Meant to be called once per transfer, since the body is moved out. An HTTP error status such as
// 404 is not a network error: it arrives with its code and body. After a real failure the partial
// body is left out.
TransferResult Transfer::Finish(CURLcode code) {
  TransferResult result;
  result.id = spec_.id;
  if (curl_ == nullptr) {
    result.networkError = true;
    result.error = "could not start a transfer";
    return result;
  }
  curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.responseCode);
  // A deliberate early stop reaches here as a write error and counts as success.
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && stoppedEarly_)) {
    result.body = std::move(body_);
    return result;
  }
  result.networkError = true;
  // Covers both ways to exceed the cap: Append counting the bytes received, and libcurl refusing
  // an announced length.
  if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = "reply body larger than " + std::to_string(spec_.maxBodyBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.error = std::string("timed out (") + (errorText_[0] != '\0' ? errorText_ : "no reply in time") + ")";
  } else {
    // The error buffer stays empty when libcurl has no detail to add, so the code's general text
    // stands in.
    result.error = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
  }
  return result;
}

TransferResult PerformBlocking(TransferSpec spec) {
  EnsureCurlInitialised();
  Transfer transfer(std::move(spec));
  if (transfer.handle() == nullptr) return transfer.Finish(CURLE_FAILED_INIT);
  return transfer.Finish(curl_easy_perform(transfer.handle()));
}

}  // namespace engine::http_detail
