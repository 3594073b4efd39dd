#pragma once
// The game server's HTTP side: listens on 127.0.0.1 only and hands every request, with its form
// fields decoded, to the server. One request per connection.
#include <memory>

#include "tools/game_server/server.h"

namespace httplib {
class Server;
}

namespace game_server {

class HttpFront {
 public:
  explicit HttpFront(Server& server);
  ~HttpFront();

  // Listens on the port (0: a free one) until Stop; false when the port cannot be bound.
  bool Bind(int port);
  int port() const { return port_; }
  // Answers requests until Stop is called (from another thread or a signal's watcher).
  void Listen();
  void Stop();

 private:
  Server& server_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = -1;
};

}  // namespace game_server
