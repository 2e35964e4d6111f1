// Where the web app's connections wait until a whole request has arrived. One thread holds every
// connection that is not being answered, reads what its client sends and hands a connection to
// a worker only once its request head and body are all there: a client that connects and sends
// nothing, or trickles its bytes, costs a socket and a few bytes, never a worker, so the workers
// stay free for requests that arrive whole. It bounds what a connection may hold on to:
//   - a new connection must send its first byte within `firstByte`, a kept-alive one within
//     `keepAlive` of its last answer; otherwise it is closed without a word;
//   - a request's head must be complete within `headTime` of its first byte and the whole
//     request within `requestTime`; otherwise it is answered 408 and closed;
//   - one client address holds at most `perAddress` connections and all clients at most `total`:
//     a new connection beyond that closes the oldest one held here (one being closed first, then
//     an idle one, then one whose request is still coming; those being answered are not held
//     here), or is itself answered 503 when there is none.
// Every connection ends here: workers give theirs back to wait for the next request or to close.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quorvane::host {

struct ConnectionLimits {
  size_t head = 16 * 1024; // request line and headers, line ends included
  size_t body = 64 * 1024; // bytes after the head
  std::chrono::milliseconds firstByte{2000};
  std::chrono::milliseconds keepAlive{5000};
  std::chrono::milliseconds headTime{5000};
  std::chrono::milliseconds requestTime{10000};
  size_t perAddress = 64;
  size_t total = 1024;
};

struct Connection {
  socket_t socket = INVALID_SOCKET;
  std::string address;                         // the client's, numeric
  std::string bytes;                           // received and not yet read by a worker
  std::chrono::steady_clock::time_point since; // connected, or last answered
  std::optional<std::chrono::steady_clock::time_point> firstByte; // of the request on its way
  size_t answered = 0;                                            // requests answered on it
};

using ConnectionPtr = std::shared_ptr<Connection>;

// Whether `bytes` hold a whole request as far as a worker needs to see it: the head and the body
// its Content-Length announces, or enough to refuse it (a head over the limit, a body announced
// over the limit, framing the server refuses, a client waiting for "100 Continue").
bool requestArrived(const std::string& bytes, const ConnectionLimits& limits);

// The whole HTTP answer of a refusal: `status`, a JSON error with `message`, Connection: close.
std::string refusalAnswer(int status, const std::string& message);

class Reception {
public:
  // Called on the reception's thread with each connection whose request has arrived.
  using Deliver = std::function<void(ConnectionPtr)>;

  Reception(const ConnectionLimits& limits, Deliver deliver);
  ~Reception();
  Reception(const Reception&) = delete;
  Reception& operator=(const Reception&) = delete;

  void start();
  // Closes every connection held; connections given back afterwards are closed at once.
  void stop();

  // From any thread: a connection just accepted.
  void admit(socket_t socket);
  // From a worker: a connection answered, to wait for its next request.
  void keep(ConnectionPtr connection);
  // From a worker: a connection to end. What its client still sends is read and dropped for a
  // moment first, so that the client reads the answer rather than a reset.
  void linger(ConnectionPtr connection);

private:
  enum class State { Waiting, Closing };
  struct Held {
    ConnectionPtr connection;
    State state = State::Waiting;
    std::chrono::steady_clock::time_point deadline;
    size_t dropped = 0; // bytes read and dropped while closing
    bool isNew = false; // not counted yet
  };

  void loop();
  void take(Held held); // reception thread
  bool makeRoom(const std::string& address);
  void refresh(Held& held);      // sets the deadline; hands the connection over when ready
  bool readFrom(Held& held);     // false when the connection is done with
  void expire(Held& held);       // past its deadline
  void startClosing(Held& held); // after a refusal
  void close(const ConnectionPtr& connection);
  void wake();

  const ConnectionLimits& limits_;
  Deliver deliver_;
  int wakeFd_ = -1;
  std::thread thread_;

  std::mutex mutex_;
  std::vector<Held> incoming_;
  bool stopped_ = false;

  // Reception thread only.
  std::vector<Held> held_;
  std::map<std::string, size_t> perAddress_; // connections open, held here or being answered
  size_t open_ = 0;
};

} // namespace quorvane::host
