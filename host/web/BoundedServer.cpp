#include "web/BoundedServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorvane::host {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After a refusal: how long and how much the client's further bytes are read and dropped.
constexpr milliseconds kLingerTime{1000};
constexpr size_t kLingerBytes = 1024 * 1024;

// Waits until the socket is ready for `events`; false on timeout or error.
bool waitFor(socket_t socket, short events, milliseconds timeout) {
  pollfd entry{socket, events, 0};
  const auto until = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max(left.count(), 0L)));
    if (ready > 0)
      return true;
    if (ready == 0 || errno != EINTR)
      return false;
  }
}

bool isTokenChar(unsigned char c) {
  return std::isalnum(c) || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

const char* reasonPhrase(int status) {
  switch (status) {
  case 400:
    return "Bad Request";
  case 408:
    return "Request Timeout";
  case 413:
    return "Payload Too Large";
  case 414:
    return "URI Too Long";
  default:
    return "Request Header Fields Too Large";
  }
}

void addressOf(socket_t socket, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(socket, generic, &length) : ::getsockname(socket, generic, &length)) !=
      0)
    return;
  std::array<char, NI_MAXHOST> host{};
  std::array<char, NI_MAXSERV> service{};
  if (::getnameinfo(generic, length, host.data(), host.size(), service.data(), service.size(),
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
    ip = host.data();
    port = std::atoi(service.data());
  }
}

// One connection, read through a buffer, counting and checking each request's bytes.
class ConnectionStream final : public httplib::Stream {
public:
  ConnectionStream(socket_t socket, const ConnectionLimits& limits, milliseconds readTimeout,
                   milliseconds writeTimeout)
      : socket_(socket), limits_(limits), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  // Waits for the first byte of the next request: false when none comes within `idle` or the
  // server stops listening.
  bool awaitRequest(milliseconds idle, const std::atomic<socket_t>& listening) {
    if (begin_ < end_)
      return true;
    const auto until = Clock::now() + idle;
    while (listening != INVALID_SOCKET && Clock::now() < until)
      if (waitFor(socket_, POLLIN, std::min(milliseconds(100), idle)))
        return true;
    return false;
  }

  void beginRequest() {
    begun_ = true;
    deadline_ = Clock::now() + limits_.request;
    headBytes_ = bodyBytes_ = lineLength_ = 0;
    requestLineRead_ = headRead_ = sawColon_ = pendingCr_ = false;
    status_ = 0;
    expectStatusLine_ = true;
  }

  // Whether the connection may carry another request.
  bool reusable() const { return !failed_ && status_ >= 200 && status_ < 400; }

  void close() {
    if (begun_ && !reusable()) {
      ::shutdown(socket_, SHUT_WR);
      const auto until = Clock::now() + kLingerTime;
      std::array<char, 4096> scratch{};
      for (size_t dropped = 0; dropped < kLingerBytes;) {
        const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now());
        if (left.count() <= 0 || !waitFor(socket_, POLLIN, left))
          break;
        const ssize_t got = ::recv(socket_, scratch.data(), scratch.size(), 0);
        if (got <= 0)
          break;
        dropped += static_cast<size_t>(got);
      }
    }
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
  }

  bool is_readable() const override {
    return begin_ < end_ || waitFor(socket_, POLLIN, readTimeout_);
  }
  bool is_writable() const override { return waitFor(socket_, POLLOUT, writeTimeout_); }

  ssize_t read(char* ptr, size_t size) override {
    if (failed_)
      return -1;
    if (begin_ == end_)
      if (const ssize_t got = fill(); got <= 0)
        return got;
    size_t count = std::min(size, end_ - begin_);
    if (!headRead_) {
      // Up to the end of the head, so that what follows counts as body.
      size_t i = 0;
      for (; i < count && !headRead_; ++i)
        if (const int status = headByte(buffer_[begin_ + i]))
          return refuse(status);
      count = i;
    } else if ((bodyBytes_ += count) > limits_.body) {
      return refuse(413);
    }
    std::memcpy(ptr, buffer_.data() + begin_, count);
    begin_ += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (failed_)
      return -1;
    if (expectStatusLine_ && size > 12 && std::strncmp(ptr, "HTTP/1.", 7) == 0) {
      status_ = std::atoi(ptr + 9);
      expectStatusLine_ = status_ < 200; // after "100 Continue" the answer follows
    }
    if (!waitFor(socket_, POLLOUT, writeTimeout_))
      return -1;
    return ::send(socket_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    addressOf(socket_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    addressOf(socket_, false, ip, port);
  }
  socket_t socket() const override { return socket_; }

private:
  // Reads into the empty buffer: the count, 0 at the end of input, -1 on an error or refusal.
  ssize_t fill() {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0 || !waitFor(socket_, POLLIN, std::min(left, readTimeout_)))
      return refuse(408);
    ssize_t got = 0;
    do
      got = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
    while (got < 0 && errno == EINTR);
    begin_ = 0;
    end_ = got > 0 ? static_cast<size_t>(got) : 0;
    return got;
  }

  // Takes one byte of the head: 0, or the status to refuse the request with.
  int headByte(char byte) {
    const auto c = static_cast<unsigned char>(byte);
    if (++headBytes_ > limits_.head)
      return requestLineRead_ ? 431 : 414;
    if (!requestLineRead_) { // the library checks the request line itself
      requestLineRead_ = c == '\n';
      return 0;
    }
    if (c == '\n') {
      if (!pendingCr_)
        return 400;
      headRead_ = lineLength_ == 1;
      if (!headRead_ && !sawColon_)
        return 400;
      lineLength_ = 0;
      sawColon_ = pendingCr_ = false;
      return 0;
    }
    if (pendingCr_ || c == 0)
      return 400;
    ++lineLength_;
    if (c == '\r') {
      pendingCr_ = true;
    } else if (!sawColon_) {
      if (c == ':')
        sawColon_ = lineLength_ > 1;
      if (!sawColon_ && !isTokenChar(c))
        return 400;
    }
    return 0;
  }

  // Answers the request at once (unless an answer has begun) and ends the connection's use.
  ssize_t refuse(int status) {
    const char* message = status == 400
                              ? "a header line is not a name, a colon and a value ending in CRLF"
                          : status == 408 ? "the request did not arrive in time"
                          : status == 413 ? "the body is too large"
                          : status == 414 ? "the request line is too long"
                                          : "the request head is too large";
    if (expectStatusLine_) {
      const std::string body = std::string("{\"error\":\"") + message + "\"}";
      const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                                 "\r\nContent-Type: application/json; charset=utf-8\r\n"
                                 "Cache-Control: no-store\r\nConnection: close\r\n"
                                 "Content-Length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body;
      if (waitFor(socket_, POLLOUT, writeTimeout_))
        ::send(socket_, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    status_ = status;
    failed_ = true;
    return -1;
  }

  socket_t socket_;
  const ConnectionLimits& limits_;
  milliseconds readTimeout_;
  milliseconds writeTimeout_;
  std::array<char, 4096> buffer_{};
  size_t begin_ = 0;
  size_t end_ = 0;
  bool begun_ = false;
  bool failed_ = false;
  // The request being read.
  Clock::time_point deadline_{};
  size_t headBytes_ = 0;
  size_t bodyBytes_ = 0;
  size_t lineLength_ = 0; // of the header line being read, without its LF
  bool requestLineRead_ = false;
  bool headRead_ = false;
  bool sawColon_ = false;
  bool pendingCr_ = false;
  // Its answer.
  int status_ = 0;
  bool expectStatusLine_ = true;
};

} // namespace

void BoundedServer::widenBacklog() {
  ::listen(svr_sock_, SOMAXCONN);
}

bool BoundedServer::process_and_close_socket(socket_t socket) {
  const auto timeout = [](time_t s, time_t us) { return milliseconds(s * 1000 + us / 1000); };
  ConnectionStream connection(socket, limits_, timeout(read_timeout_sec_, read_timeout_usec_),
                              timeout(write_timeout_sec_, write_timeout_usec_));
  bool ok = false;
  for (size_t left = keep_alive_max_count_; left > 0; --left) {
    if (!connection.awaitRequest(milliseconds(keep_alive_timeout_sec_ * 1000), svr_sock_))
      break;
    connection.beginRequest();
    bool closed = false;
    ok = process_request(connection, left == 1, closed, nullptr);
    if (!ok || closed || !connection.reusable())
      break;
  }
  connection.close();
  return ok;
}

} // namespace quorvane::host
