// The HTTP server of the web app with a bound on what one request may cost. The library alone
// buffers a request line or header of any length and any number of headers, all before a route
// or our RequestGuard sees the request, and gives every connection a worker from the moment it
// is accepted, so a few clients that connect and send nothing, or trickle their bytes, take every
// worker. So connections wait in the Reception (see there) until a whole request has arrived,
// and only then does a worker read it, answering and then closing:
//   414  a request line longer than the head limit;
//   431  a request line and headers longer than the head limit;
//   400  a header line that is not "name: value" ending in CRLF, or holds a NUL;
//   408  a request not complete within the time limits;
//   413  more body than the body limit (the routes refuse a longer Content-Length before it is
//        read; this is the last stop).
// A connection carries another request only after an answer below 400: after a refusal the rest
// of the request may still be unread, and a body must never be read as a request of its own.
// A route that answers 101 (Switching Protocols) hands its connection to the upgrade handler,
// which keeps the worker until the connection is done with.
#pragma once

#include "web/Reception.h"

#include <httplib.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace quorvane::host {

class BoundedServer : public httplib::Server {
public:
  BoundedServer(ConnectionLimits limits, size_t workers);
  ~BoundedServer() override;

  // The library listens with a backlog of five: a burst of new connections overflows it, and
  // the kernel then resets some of them. Call after binding.
  void widenBacklog();
  // Serves until stop(); blocks. Call after binding.
  bool serve();

  // On a worker, while it answers a request: whether that request's client has closed its
  // connection, so that its answer would go nowhere.
  static bool clientHasGone();

  // Takes a connection after its 101 answer, with the bytes received beyond the request; the
  // connection is closed when it returns. Set before serving.
  using UpgradeHandler = std::function<void(socket_t socket, std::string received)>;
  void setUpgradeHandler(UpgradeHandler handler) { upgrade_ = std::move(handler); }

private:
  bool process_and_close_socket(socket_t socket) override;
  void answer(const ConnectionPtr& connection);

  ConnectionLimits limits_;
  size_t workers_;
  Reception reception_;
  std::unique_ptr<httplib::ThreadPool> pool_;
  UpgradeHandler upgrade_;
};

} // namespace quorvane::host
