/*
 * Runs each accepted WebSocket on the calling thread. run registers the socket in open_ under
 * mutex_, drains every event the reader can parse, then polls for more bytes or for the idle
 * deadline. Text messages go to handler_, and the answer is written before the next event through
 * sendAll, which blocks up to limits_.write per frame. Every exit after a successful enter goes
 * through leave, so open_ holds only running sockets. stop() shuts them down, which wakes their
 * poll and ends their loop through recv.
 */
#include "web/WebSocketHub.h"

#include "web/WebSocketFrames.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace quorvane::host {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Sends all of `bytes`; false when the socket fails or does not take them in time.
bool sendAll(socket_t socket, std::string_view bytes, milliseconds timeout) {
  // One deadline covers the whole buffer, so partial sends share the timeout. Once it has passed,
  // poll waits 0 ms and returns 0, which ends in false.
  const auto until = Clock::now() + timeout;
  while (!bytes.empty()) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
    pollfd entry{socket, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<long>(left.count(), 0)));
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0 || (entry.revents & (POLLERR | POLLHUP)) != 0)
      return false;
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. A send may take only part of the
    // bytes, and the rest go on the next pass.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
      continue;
    if (sent <= 0)
      return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

} // namespace

WebSocketHub::WebSocketHub(WebSocketLimits limits, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {}

bool WebSocketHub::full() const {
  std::lock_guard lock(mutex_);
  return stopped_ || open_.size() >= limits_.maxSockets;
}

bool WebSocketHub::enter(socket_t socket) {
  std::lock_guard lock(mutex_);
  if (stopped_ || open_.size() >= limits_.maxSockets)
    return false;
  open_.insert(socket);
  return true;
}

void WebSocketHub::leave(socket_t socket) {
  std::lock_guard lock(mutex_);
  open_.erase(socket);
}

void WebSocketHub::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  // Wakes each socket's worker out of its wait; the worker then leaves.
  for (socket_t socket : open_)
    ::shutdown(socket, SHUT_RDWR);
}

void WebSocketHub::run(socket_t socket, std::string received) {
  // A refused socket still gets a Going Away close so the client learns why; the caller then
  // closes it.
  if (!enter(socket)) {
    sendAll(socket, webSocketClose(WsClose::GoingAway), limits_.write);
    return;
  }
  WebSocketReader reader(limits_.maxMessage);
  // Bytes read along with the handshake are parsed before the first wait.
  reader.feed(received);
  auto heard = Clock::now();
  bool pinged = false;
  std::array<char, 16 * 1024> chunk{};
  for (;;) {
    for (WsEvent event = reader.next(); event.kind != WsEvent::Kind::None; event = reader.next()) {
      bool ok = true;
      switch (event.kind) {
      case WsEvent::Kind::Text: {
        const WebSocketAnswer answer = handler_(event.payload);
        // The binary frame goes first, and a failed send of it skips the text frame.
        ok = (!answer.binary ||
              sendAll(socket, webSocketFrame(WsOpcode::Binary, *answer.binary), limits_.write)) &&
             sendAll(socket, webSocketFrame(WsOpcode::Text, answer.text), limits_.write);
        break;
      }
      case WsEvent::Kind::Ping:
        ok = sendAll(socket, webSocketFrame(WsOpcode::Pong, event.payload), limits_.write);
        break;
      case WsEvent::Kind::Close: // answered with the client's code, as RFC 6455 asks
        // Echoes at most the first two payload bytes, the close code, and drops the reason. The
        // send's result is ignored because the socket ends either way.
        sendAll(socket, webSocketFrame(WsOpcode::Close, event.payload.substr(0, 2)), limits_.write);
        return leave(socket);
      case WsEvent::Kind::Fail:
        sendAll(socket, webSocketClose(event.failure), limits_.write);
        return leave(socket);
      default:
        break;
      }
      if (!ok)
        return leave(socket);
    }
    const auto silent = std::chrono::duration_cast<milliseconds>(Clock::now() - heard);
    // With idle at 30 s, 30 s of silence sends a ping, and if nothing arrives by 60 s the socket
    // is closed with Going Away.
    const milliseconds wait = (pinged ? 2 * limits_.idle : limits_.idle) - silent;
    if (wait.count() <= 0) {
      if (pinged) {
        sendAll(socket, webSocketClose(WsClose::GoingAway), limits_.write);
        return leave(socket);
      }
      pinged = sendAll(socket, webSocketFrame(WsOpcode::Ping, {}), limits_.write);
      if (!pinged)
        return leave(socket);
      // Goes round again so the wait is recomputed against the doubled deadline.
      continue;
    }
    pollfd entry{socket, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(wait.count()));
    if (ready < 0 && errno != EINTR)
      return leave(socket);
    // A timeout or an interrupted poll returns to the top, where the deadline is checked again.
    if (ready <= 0)
      continue;
    const ssize_t got = ::recv(socket, chunk.data(), chunk.size(), MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
      continue;
    if (got <= 0)
      return leave(socket); // closed without a close frame, or shut down by stop()
    reader.feed(std::string_view(chunk.data(), static_cast<size_t>(got)));
    // Any bytes, not only a pong, count as the client being heard, and they reset both the timer
    // and the ping.
    heard = Clock::now();
    pinged = false;
  }
}

} // namespace quorvane::host
