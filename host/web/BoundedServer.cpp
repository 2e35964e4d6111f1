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
#include <functional>
#include <string>

namespace quorvane::host {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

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

// One request of a connection, read first from the bytes the Reception received and then from
// the socket, counting and checking its bytes.
class ConnectionStream final : public httplib::Stream {
public:
  ConnectionStream(Connection& connection, const ConnectionLimits& limits, milliseconds readTimeout,
                   milliseconds writeTimeout)
      : connection_(connection), socket_(connection.socket), limits_(limits),
        readTimeout_(readTimeout), writeTimeout_(writeTimeout),
        deadline_(connection.firstByte.value_or(Clock::now()) + limits.requestTime) {
    buffer_.swap(connection.bytes);
    end_ = buffer_.size();
  }

  // Gives what was received beyond this request back to the connection.
  ~ConnectionStream() override { connection_.bytes.assign(buffer_, begin_, end_ - begin_); }

  // Whether the connection may carry another request.
  bool reusable() const { return !failed_ && status_ >= 200 && status_ < 400; }
  // Whether the answer switched the connection to another protocol.
  bool upgraded() const { return !failed_ && status_ == 101; }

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
    buffer_.resize(4096);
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
      const std::string answer = refusalAnswer(status, message);
      if (waitFor(socket_, POLLOUT, writeTimeout_))
        ::send(socket_, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    status_ = status;
    failed_ = true;
    return -1;
  }

  Connection& connection_;
  socket_t socket_;
  const ConnectionLimits& limits_;
  milliseconds readTimeout_;
  milliseconds writeTimeout_;
  Clock::time_point deadline_;
  std::string buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool failed_ = false;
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

// Runs each accepted connection's first step on the accepting thread: handing it to the
// Reception takes no time, and no worker should wait for a client.
class InlineQueue final : public httplib::TaskQueue {
public:
  void enqueue(std::function<void()> task) override { task(); }
  void shutdown() override {}
};

// The connection the calling worker is answering.
thread_local socket_t tAnswering = INVALID_SOCKET;

} // namespace

BoundedServer::BoundedServer(ConnectionLimits limits, size_t workers)
    : limits_(limits), workers_(workers), reception_(limits_, [this](ConnectionPtr connection) {
        pool_->enqueue([this, connection] { answer(connection); });
      }) {
  new_task_queue = [] { return new InlineQueue; };
}

BoundedServer::~BoundedServer() {
  stop();
  reception_.stop();
}

void BoundedServer::widenBacklog() {
  ::listen(svr_sock_, SOMAXCONN);
}

bool BoundedServer::serve() {
  pool_ = std::make_unique<httplib::ThreadPool>(workers_);
  reception_.start();
  const bool ok = listen_after_bind();
  reception_.stop();
  pool_->shutdown();
  return ok;
}

bool BoundedServer::clientHasGone() {
  if (tAnswering == INVALID_SOCKET)
    return false;
  pollfd entry{tAnswering, POLLRDHUP, 0};
  return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool BoundedServer::process_and_close_socket(socket_t socket) {
  reception_.admit(socket);
  return true;
}

void BoundedServer::answer(const ConnectionPtr& connection) {
  const auto timeout = [](time_t s, time_t us) { return milliseconds(s * 1000 + us / 1000); };
  const bool last = ++connection->answered >= keep_alive_max_count_;
  bool ok = false;
  bool closed = false;
  bool reusable = false;
  bool upgraded = false;
  {
    ConnectionStream stream(*connection, limits_, timeout(read_timeout_sec_, read_timeout_usec_),
                            timeout(write_timeout_sec_, write_timeout_usec_));
    tAnswering = connection->socket;
    ok = process_request(stream, last, closed, nullptr);
    tAnswering = INVALID_SOCKET;
    reusable = stream.reusable();
    upgraded = ok && stream.upgraded();
  }
  if (upgraded && upgrade_) {
    tAnswering = connection->socket; // jobs of the upgraded connection ask clientHasGone too
    upgrade_(connection->socket, std::move(connection->bytes));
    tAnswering = INVALID_SOCKET;
    connection->bytes.clear();
  }
  connection->since = Clock::now();
  connection->firstByte.reset();
  if (ok && !closed && !last && reusable && !upgraded)
    reception_.keep(connection);
  else
    reception_.linger(connection);
}

} // namespace quorvane::host
