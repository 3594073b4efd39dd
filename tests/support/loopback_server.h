#pragma once
// A scripted HTTP server on 127.0.0.1 for the online tests. It listens on a free port from
// construction until destruction, answers each path from a script (replies, faults, delays) or a
// handler, and records every request it receives.
//
// Each connection carries one request (no keep-alive), so a scripted fault always hits the request
// it was meant for, never a retry of another.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

#include "tools/game_server/request.h"

namespace testing_support {

using FormFields = game_server::FormFields;
using RecordedRequest = game_server::Request;
using game_server::ParseUrlEncodedForm;

struct ScriptedReply {
  std::string body;
  int status = 200;
  int delayMs = 0;       // waits this long before answering (cut short when the server stops)
  bool drop = false;     // closes the connection without sending anything
  bool chunked = false;  // sends the body without a length, in chunks
  std::string contentType = "text/plain; charset=utf-8";
  FormFields headers;

  // A plain 200 answer with this body.
  static ScriptedReply Text(std::string body) {
    ScriptedReply reply;
    reply.body = std::move(body);
    return reply;
  }
};

class LoopbackServer {
 public:
  using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string baseUrl() const;  // "http://127.0.0.1:<port>", no trailing "/"
  int port() const { return port_; }

  // Answers the path with this reply from now on (replaces anything scripted for it).
  void Reply(const std::string& path, std::string body, int status = 200);
  // Adds a reply to the path's queue: each request takes the next one, and the last one repeats.
  void Enqueue(const std::string& path, ScriptedReply reply);
  // Answers the path's requests with the handler once no scripted reply is queued for it.
  void SetHandler(const std::string& path, Handler handler);
  // The reply for paths with neither script nor handler (404 "not found" at first).
  void SetDefault(ScriptedReply reply);

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedRequest> RequestsTo(const std::string& path) const;
  void ClearLog();

 private:
  void Answer(const httplib::Request& request, httplib::Response& response);
  ScriptedReply NextReply(const RecordedRequest& request);
  bool WaitUnlessStopping(int delayMs);

  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;

  mutable std::mutex mutex_;
  std::condition_variable stopping_cv_;
  bool stopping_ = false;
  std::map<std::string, std::deque<ScriptedReply>> scripts_;
  std::map<std::string, Handler> handlers_;
  ScriptedReply default_;
  std::vector<RecordedRequest> log_;
};

}  // namespace testing_support
