/*
 * Runs an httplib server on its own thread and sends each GET, POST, PUT, PATCH or DELETE through
 * Answer. Answer records the request, has NextReply choose a reply (script first, then handler,
 * then default), and then delays, drops or sends it. The test thread and the server's threads
 * share the scripts, handlers, default reply, log and stopping flag, all guarded by mutex_. The
 * lock is released before a handler runs or a reply is sent.
 */
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>

namespace testing_support {
namespace {

// httplib gives a handler no access to its socket, so the connection is found among the process's
// open sockets by its two ports and shut down; the server's reply then goes nowhere.
void DropConnection(int serverPort, int clientPort) {
  // With an error code the iterator does not throw when the folder cannot be opened; the loop then
  // has nothing to visit.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    // Descriptors that are not sockets fail here, which passes over plain files and pipes.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 || local.sin_family != AF_INET)
      continue;
    // The listening socket has the server's port too, but no peer, so it is skipped here and goes
    // on accepting.
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
    // Both ports are compared in this direction because the client may live in the same process.
    // With server port 40000 and client port 51000, the server's end is local 40000, peer 51000;
    // the client's end is the reverse and does not match. shutdown leaves the descriptor open for
    // httplib, which still owns it and closes it itself.
    if (ntohs(local.sin_port) == serverPort && ntohs(peer.sin_port) == clientPort) shutdown(fd, SHUT_RDWR);
  }
}

}  // namespace

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  // A client that gives up mid-reply must not kill the test process.
  std::signal(SIGPIPE, SIG_IGN);
  default_.status = 404;
  default_.body = "not found";

  server_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  server_->Put(".*", handler);
  server_->Patch(".*", handler);
  server_->Delete(".*", handler);

  // Binding happens before the thread starts, so the port is known by the time the constructor
  // returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server found no free port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() does nothing before the listening loop runs, so wait for it (a matter of microseconds).
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // Set under the mutex so that a delayed reply cannot test the flag, miss the notification and
    // then sleep through its whole delay, which would hold up the join below.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopping_cv_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::Reply(const std::string& path, std::string body, int status) {
  ScriptedReply reply;
  reply.body = std::move(body);
  reply.status = status;
  std::lock_guard lock(mutex_);
  // A queue of one: NextReply never removes the last entry, so this reply repeats.
  scripts_[path] = {std::move(reply)};
}

void LoopbackServer::Enqueue(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  scripts_[path].push_back(std::move(reply));
}

void LoopbackServer::SetHandler(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

void LoopbackServer::SetDefault(ScriptedReply reply) {
  std::lock_guard lock(mutex_);
  default_ = std::move(reply);
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return log_;
}

std::vector<RecordedRequest> LoopbackServer::RequestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> matching;
  for (const auto& request : log_) {
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

void LoopbackServer::ClearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

ScriptedReply LoopbackServer::NextReply(const RecordedRequest& request) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    if (auto script = scripts_.find(request.path); script != scripts_.end() && !script->second.empty()) {
      ScriptedReply reply = script->second.front();
      // With A and B queued, requests get A, B, B, B. A queue never becomes empty again, so a path
      // that has been scripted no longer reaches its handler.
      if (script->second.size() > 1) script->second.pop_front();
      return reply;
    }
    // The handler is copied, so SetHandler may replace it while this one runs.
    if (auto found = handlers_.find(request.path); found != handlers_.end()) handler = found->second;
    if (!handler) return default_;
  }
  // Outside the lock, so a handler may use the server's own methods.
  return handler(request);
}

bool LoopbackServer::WaitUnlessStopping(int delayMs) {
  std::unique_lock lock(mutex_);
  // wait_for returns the flag's value: false after the full delay, which gives true here.
  return !stopping_cv_.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return stopping_; });
}

void LoopbackServer::Answer(const httplib::Request& request, httplib::Response& response) {
  RecordedRequest recorded;
  recorded.method = request.method;
  recorded.path = request.path;
  recorded.contentType = request.get_header_value("Content-Type");
  recorded.body = request.body;
  // A prefix test, so a header with a suffix such as "; charset=utf-8" still counts as a form.
  if (recorded.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
    recorded.fields = ParseUrlEncodedForm(recorded.body);
  }
  {
    std::lock_guard lock(mutex_);
    // Logged before any delay or drop, so a request that gets no answer is still found in
    // Requests().
    log_.push_back(recorded);
  }

  const ScriptedReply reply = NextReply(recorded);
  if (reply.delayMs > 0 && !WaitUnlessStopping(reply.delayMs)) return;
  if (reply.drop) {
    DropConnection(request.local_port, request.remote_port);
    return;
  }
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  if (reply.chunked) {
    // httplib calls the provider after Answer has returned and `reply` is gone, so the body is
    // kept alive by shared ownership.
    auto body = std::make_shared<std::string>(reply.body);
    response.set_chunked_content_provider(reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
      constexpr std::size_t kChunk = 256;
      if (offset < body->size()) {
        // A body of 600 bytes goes out as 256, 256 and 88; the next call finds the offset at the
        // end and finishes.
        sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
      } else {
        sink.done();
      }
      return true;
    });
  } else {
    response.set_content(reply.body, reply.contentType);
  }
}

}  // namespace testing_support
