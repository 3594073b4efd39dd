/*
 * Turns each HTTP request into a Request, passes it to server_.Answer and copies the reply back as
 * plain text; Bind must succeed before Listen.
 */
#include "tools/game_server/http_front.h"

#include <httplib.h>

namespace game_server {

HttpFront::HttpFront(Server& server) : server_(server), http_(std::make_unique<httplib::Server>()) {
  http_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    Request r{request.method, request.path, request.get_header_value("Content-Type"), request.body, {}};
    // Only the start is compared, so a type followed by "; charset=utf-8" still gets its fields
    // decoded; for other types fields stays empty.
    if (r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) r.fields = ParseUrlEncodedForm(r.body);
    const Reply reply = server_.Answer(r);
    response.status = reply.status;
    response.set_content(reply.body, "text/plain; charset=utf-8");
  };
  http_->Get(".*", handler);
  http_->Post(".*", handler);
}

HttpFront::~HttpFront() { Stop(); }

bool HttpFront::Bind(int port) {
  if (port == 0) {
    port_ = http_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = http_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  return port_ > 0;
}

void HttpFront::Listen() { http_->listen_after_bind(); }

void HttpFront::Stop() { http_->stop(); }

}  // namespace game_server
