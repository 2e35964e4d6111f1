/*
 * Holds accepted connections on one poll thread until a whole request has arrived, then hands each
 * one to deliver_. Other threads reach the loop only through incoming_, under mutex_, and an
 * eventfd wakes poll when admit, keep or linger add to it. refresh sets each held connection's
 * deadline, and readFrom, expire and makeRoom may close it. perAddress_ and open_ are raised in
 * take and lowered in close. After a refusal the write side is shut, and the connection stays in
 * the Closing state for a while with its further bytes read and dropped, rather than being closed
 * with them unread.
 */
#include "web/Reception.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace quorvane::host {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After a refusal: how long and how much the client's further bytes are read and dropped.
constexpr milliseconds kLingerTime{1000};
constexpr size_t kLingerBytes = 1024 * 1024;

// Any status not listed here, such as 503, reads as Service Unavailable.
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
  case 431:
    return "Request Header Fields Too Large";
  default:
    return "Service Unavailable";
  }
}

// The numeric peer address keys the per-address count. When it cannot be read the result is "?",
// so all such connections share one count.
std::string peerAddress(socket_t socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  std::array<char, NI_MAXHOST> host{};
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(),
                    nullptr, 0, NI_NUMERICHOST) != 0)
    return "?";
  return host.data();
}

void sendNow(socket_t socket, const std::string& text) {
  // Best effort: a refusal is small, and a client that does not read it loses only the answer.
  (void)::send(socket, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  // A trailing CR is also dropped, since header lines are split on LF only.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

} // namespace

// Says whether a worker should take the bytes now. That is so once a whole request is there, or
// once the head shows it will be refused anyway. For example, an 80-byte head with
// "Content-Length: 10" and 6 body bytes gives 86-80 < 10, so false; 4 more bytes make it true.
bool requestArrived(const std::string& bytes, const ConnectionLimits& limits) {
  size_t headEnd = bytes.find("\r\n\r\n");
  if (headEnd != std::string::npos)
    headEnd += 4;
  else if (const size_t bare = bytes.find("\n\n"); bare != std::string::npos)
    return true; // refused as it is read
  else
    return bytes.size() > limits.head;
  if (headEnd > limits.head)
    return true;
  const std::string_view head(bytes.data(), headEnd);
  size_t lengths = 0;
  std::string_view length;
  // Starts after the request line. Lines without a colon are passed over here.
  for (size_t at = head.find('\n') + 1; at < head.size();) {
    const size_t end = std::min(head.find('\n', at), head.size());
    const std::string_view line = head.substr(at, end - at);
    at = end + 1;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      continue;
    const std::string_view name = line.substr(0, colon);
    // These headers are handed on at once, without waiting for any body.
    if (sameName(name, "Expect") || sameName(name, "Transfer-Encoding"))
      return true;
    if (sameName(name, "Content-Length")) {
      ++lengths;
      length = trim(line.substr(colon + 1));
    }
  }
  // No Content-Length means there is no body to wait for; two or more are handed over as they
  // stand.
  if (lengths != 1)
    return true; // no body, or refused
  uint64_t announced = 0;
  const auto [end, error] =
      std::from_chars(length.data(), length.data() + length.size(), announced);
  // A length that is not all digits, or is over the body limit, is handed over at once.
  if (error != std::errc() || end != length.data() + length.size() || announced > limits.body)
    return true; // refused before the body is read
  return bytes.size() - headEnd >= announced;
}

std::string refusalAnswer(int status, const std::string& message) {
  const std::string body = "{\"error\":\"" + message + "\"}";
  return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
         "\r\nContent-Type: application/json; charset=utf-8\r\n"
         "Cache-Control: no-store\r\nConnection: close\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

Reception::Reception(const ConnectionLimits& limits, Deliver deliver)
    : limits_(limits), deliver_(std::move(deliver)) {
  // A non-blocking eventfd: each write adds to its counter and one read clears it, so many wakes
  // fold into one.
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0)
    throw std::runtime_error("cannot create the web server's wake-up descriptor");
}

Reception::~Reception() {
  stop();
  ::close(wakeFd_);
}

void Reception::start() {
  thread_ = std::thread([this] { loop(); });
}

// Once stopped_ is set under the lock, admit, keep and linger close their socket themselves
// instead of queuing it.
void Reception::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake();
  if (thread_.joinable())
    thread_.join();
}

void Reception::wake() {
  const uint64_t one = 1;
  (void)::write(wakeFd_, &one, sizeof one);
}

// isNew is true only here, so only freshly accepted sockets are checked and counted against the
// limits in take.
void Reception::admit(socket_t socket) {
  auto connection = std::make_shared<Connection>();
  connection->socket = socket;
  connection->address = peerAddress(socket);
  connection->since = Clock::now();
  {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
      incoming_.push_back(Held{std::move(connection), State::Waiting, {}, 0, true});
      connection = nullptr;
    }
  }
  if (connection)
    ::close(socket);
  else
    wake();
}

// A delivered connection coming back for its next request; it stays counted from when it was new.
void Reception::keep(ConnectionPtr connection) {
  {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
      incoming_.push_back(Held{std::move(connection), State::Waiting, {}, 0, false});
      connection = nullptr;
    }
  }
  if (connection)
    ::close(connection->socket);
  else
    wake();
}

// A refused connection, held in Closing so that its further bytes are read and dropped.
void Reception::linger(ConnectionPtr connection) {
  {
    std::lock_guard lock(mutex_);
    if (!stopped_) {
      incoming_.push_back(Held{std::move(connection), State::Closing, {}, 0, false});
      connection = nullptr;
    }
  }
  if (connection)
    ::close(connection->socket);
  else
    wake();
}

void Reception::loop() {
  std::vector<pollfd> polled;
  for (;;) {
    std::vector<Held> arrived;
    {
      std::lock_guard lock(mutex_);
      if (stopped_)
        break;
      arrived.swap(incoming_);
    }
    for (Held& held : arrived)
      take(std::move(held));
    // Drops entries that take or makeRoom left with a null connection.
    std::erase_if(held_, [](const Held& held) { return !held.connection; });

    // Slot 0 of polled is the eventfd, so held_[i] matches polled[i + 1]; held_ must keep its
    // order until the read loop below.
    polled.assign(1, pollfd{wakeFd_, POLLIN, 0});
    auto next = Clock::time_point::max();
    for (const Held& held : held_) {
      polled.push_back(pollfd{held.connection->socket, POLLIN, 0});
      next = std::min(next, held.deadline);
    }
    int timeout = -1;
    if (next != Clock::time_point::max())
      timeout = static_cast<int>(std::clamp<int64_t>(
          std::chrono::ceil<milliseconds>(next - Clock::now()).count(), 0, 60000));
    if (::poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR)
      break;
    if (polled[0].revents) {
      uint64_t count = 0;
      (void)::read(wakeFd_, &count, sizeof count);
    }
    for (size_t i = 0; i < held_.size(); ++i) {
      Held& held = held_[i];
      // refresh only in Waiting; a Closing connection keeps its linger deadline.
      if (polled[i + 1].revents && readFrom(held) && held.state == State::Waiting)
        refresh(held);
    }
    const auto now = Clock::now();
    for (Held& held : held_)
      if (held.connection && held.deadline <= now)
        expire(held);
    std::erase_if(held_, [](const Held& held) { return !held.connection; });
  }
  std::vector<Held> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(incoming_);
  }
  // On stop, held sockets and those not yet taken are closed directly.
  for (std::vector<Held>* list : {&held_, &left})
    for (Held& held : *list)
      if (held.connection)
        ::close(held.connection->socket);
  held_.clear();
}

void Reception::take(Held held) {
  if (held.isNew) {
    held.isNew = false;
    // A new connection beyond the limits first makes room by closing others. If none can go, it
    // gets a 503, is closed, and is never counted.
    if (!makeRoom(held.connection->address)) {
      sendNow(held.connection->socket,
              refusalAnswer(503, "too many connections from this address; try again"));
      ::close(held.connection->socket);
      return;
    }
    ++perAddress_[held.connection->address];
    ++open_;
  }
  held_.push_back(std::move(held));
  Held& mine = held_.back();
  if (mine.state == State::Closing)
    startClosing(mine);
  else
    refresh(mine);
}

// Closes one victim per pass until both limits allow another connection. When this address is
// full, only its own connections may go. For example, with a limit of 4 per address, one Closing
// and three idle: the Closing one goes first.
bool Reception::makeRoom(const std::string& address) {
  for (;;) {
    const auto count = perAddress_.find(address);
    const bool addressFull = count != perAddress_.end() && count->second >= limits_.perAddress;
    if (!addressFull && open_ < limits_.total)
      return true;
    // The first to go: one being closed, then an idle one, then one with a request coming; the
    // oldest of them.
    Held* victim = nullptr;
    const auto rank = [](const Held& held) {
      return held.state == State::Closing ? 0 : held.connection->bytes.empty() ? 1 : 2;
    };
    for (Held& held : held_) {
      // Skips entries already closed in an earlier pass of this loop.
      if (!held.connection || (addressFull && held.connection->address != address))
        continue;
      if (!victim || rank(held) < rank(*victim) ||
          (rank(held) == rank(*victim) && held.connection->since < victim->connection->since))
        victim = &held;
    }
    if (!victim)
      return false;
    // close lowers the counts, which the next pass checks again.
    close(victim->connection);
    victim->connection = nullptr;
  }
}

void Reception::refresh(Held& held) {
  Connection& connection = *held.connection;
  // With no bytes yet, the deadline counts from `since`: firstByte before the first answer,
  // keepAlive after one.
  if (connection.bytes.empty()) {
    held.deadline =
        connection.since + (connection.answered == 0 ? limits_.firstByte : limits_.keepAlive);
    return;
  }
  if (!connection.firstByte)
    connection.firstByte = Clock::now();
  // Ownership passes to deliver_; the null left behind marks the entry for removal from held_.
  if (requestArrived(connection.bytes, limits_)) {
    deliver_(std::move(held.connection));
    held.connection = nullptr;
    return;
  }
  // Until the head's blank line arrives, the deadline is the smaller of headTime and requestTime,
  // both counted from the first byte.
  const bool headRead = connection.bytes.find("\r\n\r\n") != std::string::npos;
  held.deadline =
      *connection.firstByte +
      (headRead ? limits_.requestTime : std::min(limits_.headTime, limits_.requestTime));
}

bool Reception::readFrom(Held& held) {
  std::array<char, 16384> buffer{};
  // One read of up to 16 KiB for each wake; anything more is read after the next poll.
  const ssize_t got = ::recv(held.connection->socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
  // Gives false only when the connection has been closed.
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
    return true;
  // 0 means the peer closed, and a negative value is any other error; both close the connection.
  if (got <= 0) {
    close(held.connection);
    held.connection = nullptr;
    return false;
  }
  // In Closing, bytes are only counted; after kLingerBytes the connection is closed before its
  // linger time runs out.
  if (held.state == State::Closing) {
    held.dropped += static_cast<size_t>(got);
    if (held.dropped >= kLingerBytes) {
      close(held.connection);
      held.connection = nullptr;
      return false;
    }
    return true;
  }
  held.connection->bytes.append(buffer.data(), static_cast<size_t>(got));
  return true;
}

void Reception::expire(Held& held) {
  // A partial request gets a 408 and lingers. A connection with no bytes, or one already Closing,
  // is simply closed.
  if (held.state == State::Waiting && !held.connection->bytes.empty()) {
    sendNow(held.connection->socket, refusalAnswer(408, "the request did not arrive in time"));
    startClosing(held);
    return;
  }
  close(held.connection);
  held.connection = nullptr;
}

void Reception::startClosing(Held& held) {
  ::shutdown(held.connection->socket, SHUT_WR);
  // Drops the partial request, since it will never be delivered.
  held.connection->bytes.clear();
  held.state = State::Closing;
  held.deadline = Clock::now() + kLingerTime;
}

void Reception::close(const ConnectionPtr& connection) {
  ::shutdown(connection->socket, SHUT_RDWR);
  ::close(connection->socket);
  // Undoes the counts that take added for this connection.
  if (const auto count = perAddress_.find(connection->address); count != perAddress_.end())
    if (--count->second == 0)
      perAddress_.erase(count);
  --open_;
}

} // namespace quorvane::host
