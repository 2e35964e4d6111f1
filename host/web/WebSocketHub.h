// The web app's open WebSockets: each runs on the worker that answered its handshake until its
// client closes it, it fails the protocol, it stays silent too long or the server stops. A text
// message is handed to the handler and its answer sent back before the next message is read,
// so a page's requests are answered in the order it sent them. At most `maxSockets` are open,
// so that the workers stay free for HTTP requests.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace quorvane::host {

struct WebSocketLimits {
  size_t maxSockets = 8;
  size_t maxMessage = 64 * 1024;
  // Silent this long, the client is pinged; silent as long again, the socket is closed.
  std::chrono::milliseconds idle{30000};
  std::chrono::milliseconds write{10000}; // to send one frame
};

// The answer to a text message: the text, after a binary message when there is one.
struct WebSocketAnswer {
  std::string text;
  std::optional<std::string> binary;
};

class WebSocketHub {
public:
  using Handler = std::function<WebSocketAnswer(std::string_view message)>;

  WebSocketHub(WebSocketLimits limits, Handler handler);

  // Whether another socket may open now (a handshake is refused when not).
  bool full() const;
  // Runs a socket whose handshake has been answered, `received` the bytes read beyond it;
  // returns when the socket is done with. The caller closes it.
  void run(socket_t socket, std::string received);
  // Ends every open socket and refuses new ones.
  void stop();

private:
  bool enter(socket_t socket);
  void leave(socket_t socket);

  WebSocketLimits limits_;
  Handler handler_;
  mutable std::mutex mutex_;
  std::set<socket_t> open_;
  bool stopped_ = false;
};

} // namespace quorvane::host
