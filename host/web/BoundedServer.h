// The HTTP server of the web app with a bound on what one request may cost. The library alone
// buffers a request line or header of any length and any number of headers, all before a route
// or our RequestGuard sees the request, and gives a client that trickles its bytes a worker for
// as long as it likes. So this server reads its connections itself and answers, then closes:
//   414  a request line longer than the head limit;
//   431  a request line and headers longer than the head limit;
//   400  a header line that is not "name: value" ending in CRLF, or holds a NUL;
//   408  a request not complete within the time limit, or silent for the read timeout;
//   413  more body than the body limit (the routes refuse a longer Content-Length before it is
//        read; this is the last stop).
// A connection carries another request only after an answer below 400: after a refusal the rest
// of the request may still be unread, and a body must never be read as a request of its own.
// Before closing after a refusal it reads on for a moment, so that the client, still sending,
// gets the answer rather than a reset.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace quorvane::host {

struct ConnectionLimits {
  size_t head = 16 * 1024;                  // request line and headers, line ends included
  size_t body = 64 * 1024;                  // bytes read after the head
  std::chrono::milliseconds request{10000}; // for one whole request, from its first byte
};

class BoundedServer : public httplib::Server {
public:
  explicit BoundedServer(ConnectionLimits limits) : limits_(limits) {}

  // The library listens with a backlog of five: a burst of new connections overflows it, and
  // the kernel then resets some of them. Call after binding.
  void widenBacklog();

private:
  bool process_and_close_socket(socket_t socket) override;

  ConnectionLimits limits_;
};

} // namespace quorvane::host
