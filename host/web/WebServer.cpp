#include "web/WebServer.h"

#include "web/BoundedServer.h"
#include "web/DialogActionJson.h"
#include "web/DrawingTransport.h"
#include "web/RequestGuard.h"
#include "web/WebAssets.h"
#include "web/WebSocketFrames.h"
#include "web/WebSocketHub.h"

#include "export/OutputFormats.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace quorvane::host {
namespace {

std::optional<std::string_view> header(const httplib::Request& request, const char* name) {
  if (!request.has_header(name))
    return std::nullopt;
  const auto found = request.headers.find(name);
  return std::string_view(found->second);
}

// The library compresses answers whose type is exactly "application/json" when the browser
// accepts it; compressing each state costs far more than sending it over loopback, so the type
// carries a charset, which leaves it uncompressed.
constexpr const char* kJsonType = "application/json; charset=utf-8";

std::string dump(const nlohmann::json& body) {
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void send(httplib::Response& response, WebReply reply) {
  inlineDrawingBytes(reply.body);
  response.status = reply.status;
  response.set_header("Cache-Control", "no-store");
  response.set_content(dump(reply.body), kJsonType);
}

// Sends a state answer and says how long the server took for it (the page's timings read it).
void sendTimed(httplib::Response& response, WebReply reply,
               std::chrono::steady_clock::time_point start) {
  send(response, std::move(reply));
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  response.set_header("Server-Timing", "host;dur=" + std::to_string(took.count()));
}

// Headers the guard reads must come once, so that no other part sees another value.
std::optional<WebReply> refuseRepeatedHeaders(const httplib::Request& request) {
  for (const char* name : {"Host", "Origin", "X-Quorvane-Token", "Content-Length", "Content-Type",
                           "Sec-WebSocket-Key", "Sec-WebSocket-Version"})
    if (request.get_header_value_count(name) > 1)
      return WebReply::error(400, std::string("more than one ") + name + " header");
  return std::nullopt;
}

// Whether the body is a form, which the library reads under a limit of its own and parses into
// the request's parameters.
bool isFormBody(const httplib::Request& request) {
  std::string type = request.get_header_value("Content-Type");
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  type.erase(0, type.find_first_not_of(" \t"));
  return type.starts_with("application/x-www-form-urlencoded") || type.starts_with("multipart/");
}

// How a body is framed: one Content-Length of at most kMaxBody, on a POST only, with no transfer
// or content coding, whose bodies the library would read or inflate without a limit, and no form:
// the API takes JSON. Checked before the body is read.
std::optional<WebReply> refuseFraming(const httplib::Request& request) {
  if (request.method == "POST" && isFormBody(request))
    return WebReply::error(415, "form bodies are not accepted: send JSON");
  if (request.has_header("Transfer-Encoding"))
    return WebReply::error(411, "send the body with a Content-Length and no Transfer-Encoding");
  if (request.has_header("Content-Encoding") &&
      request.get_header_value("Content-Encoding") != "identity")
    return WebReply::error(415, "compressed bodies are not accepted");
  if (!request.has_header("Content-Length")) {
    // Without one the library would read the body until the client closes.
    if (request.method == "POST")
      return WebReply::error(411, "a POST needs a Content-Length");
    return std::nullopt;
  }
  const std::string length = request.get_header_value("Content-Length");
  if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
    return WebReply::error(400, "Content-Length is not a whole number");
  uint64_t bytes = 0;
  if (std::from_chars(length.data(), length.data() + length.size(), bytes).ec != std::errc() ||
      bytes > WebServer::kMaxBody)
    return WebReply::error(413, "the body is too large");
  if (bytes > 0 && request.method != "POST")
    return WebReply::error(400, "only a POST takes a body");
  return std::nullopt;
}

std::string statusMessage(int status) {
  switch (status) {
  case 400:
    return "the request is not well-formed HTTP";
  case 404:
    return "not found";
  case 413:
    return "the body is too large";
  case 414:
    return "the request line is too long";
  default:
    return "HTTP status " + std::to_string(status);
  }
}

// The revision a page has seen: ?session=ID&since=N; none (a page's first request, or a tool
// that wants everything) gives the whole state.
PageRevision seenBy(const httplib::Request& request) {
  PageRevision seen;
  seen.named = request.has_param("session");
  seen.session = request.get_param_value("session");
  const std::string since = request.get_param_value("since");
  uint64_t value = 0;
  if (std::from_chars(since.data(), since.data() + since.size(), value).ec == std::errc())
    seen.since = value;
  return seen;
}

// ?guides=1&templates=1&dpi=N for PDF and PNG. The app keeps the resolution below the command
// line's: a larger page would hold the host thread, and every tab with it, for seconds.
constexpr double kMaxDpi = 600;
std::variant<PrintOptions, WebReply> printOptions(const httplib::Request& request) {
  PrintOptions print;
  print.includeGuides = request.get_param_value("guides") == "1";
  print.includeTemplates = request.get_param_value("templates") == "1";
  if (request.has_param("dpi")) {
    const std::string text = request.get_param_value("dpi");
    double dpi = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
    if (error != std::errc() || end != text.data() + text.size() || !(dpi >= 1 && dpi <= kMaxDpi))
      return WebReply::error(400, "dpi must be a number from 1 to 600");
    print.dpi = dpi;
  }
  return print;
}

std::variant<nlohmann::json, WebReply> parseBody(const httplib::Request& request) {
  nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
  if (body.is_discarded())
    return WebReply::error(400, "the body is not valid JSON");
  return body;
}

// The API's state answers, the same over HTTP and over the socket.
WebReply stateAnswer(HostLoop& loop, const PageRevision& seen) {
  return loop.run([](WebSession& session) { return session.stateReply(); }, seen,
                  BoundedServer::clientHasGone);
}

WebReply commandAnswer(HostLoop& loop, nlohmann::json command, const PageRevision& seen) {
  return loop.run(
      [command = std::move(command)](WebSession& session) { return session.command(command); },
      seen, BoundedServer::clientHasGone);
}

WebReply dialogAnswer(HostLoop& loop, const nlohmann::json& body, const PageRevision& seen) {
  auto action = readDialogAction(body);
  if (auto* why = std::get_if<std::string>(&action))
    return WebReply::error(400, *why);
  return loop.dialogAction(std::get<UserAction>(action), seen, BoundedServer::clientHasGone);
}

// Whether a comma-separated header value holds `token`, regardless of case.
bool hasToken(const httplib::Request& request, const char* name, std::string_view token) {
  std::string value = request.get_header_value(name);
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  size_t start = 0;
  while (start <= value.size()) {
    const size_t end = std::min(value.find(',', start), value.size());
    std::string_view part(value.data() + start, end - start);
    part.remove_prefix(std::min(part.find_first_not_of(" \t"), part.size()));
    part = part.substr(0, part.find_last_not_of(" \t") + 1);
    if (part == token)
      return true;
    start = end + 1;
  }
  return false;
}

bool isLoopback(const std::string& address) {
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
    return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) != 1)
    return false;
  if (IN6_IS_ADDR_V4MAPPED(&v6))
    return v6.s6_addr[12] == 127;
  return IN6_IS_ADDR_LOOPBACK(&v6);
}

ConnectionLimits connectionLimits() {
  ConnectionLimits limits;
  limits.head = WebServer::kMaxHead;
  limits.body = WebServer::kMaxBody;
  limits.requestTime = WebServer::kRequestTime;
  return limits;
}

} // namespace

struct WebServer::Impl {
  HostLoop& loop;
  BoundedServer server{connectionLimits(), kWorkers};
  WebSocketHub sockets{WebSocketLimits{kMaxSockets, kMaxBody},
                       [this](std::string_view message) { return socketAnswer(message); }};
  std::vector<std::string> authorities;
  std::optional<RequestGuard> guard;

  explicit Impl(HostLoop& hostLoop) : loop(hostLoop) {
    server.setUpgradeHandler([this](socket_t socket, std::string received) {
      sockets.run(socket, std::move(received));
    });
  }

  // A request over the socket: {"id": N, "path": "/api/state" | "/api/command" | "/api/dialog",
  // "session": ID, "since": REVISION, "body": {...}}, answered with {"id": N, "status": S,
  // "serverMs": MS, "body": ANSWER} as the HTTP API would answer it. An answer with a drawing
  // has its numbers sent as a binary message just before the text, which then says
  // "binary": true and leaves the drawing's data null.
  WebSocketAnswer socketAnswer(std::string_view message) {
    const auto start = std::chrono::steady_clock::now();
    const nlohmann::json request = nlohmann::json::parse(message, nullptr, false);
    nlohmann::json id;
    WebReply reply = WebReply::error(400, "a request is a JSON object with a path");
    if (request.is_object() && request.contains("path") && request["path"].is_string()) {
      id = request.value("id", nlohmann::json());
      PageRevision seen;
      seen.named = request.contains("session") && request["session"].is_string();
      if (seen.named)
        seen.session = request["session"].get<std::string>();
      if (request.contains("since") && request["since"].is_number_unsigned())
        seen.since = request["since"].get<uint64_t>();
      const std::string path = request["path"].get<std::string>();
      const nlohmann::json body = request.value("body", nlohmann::json::object());
      if (path == "/api/state")
        reply = stateAnswer(loop, seen);
      else if (path == "/api/command")
        reply = commandAnswer(loop, body, seen);
      else if (path == "/api/dialog")
        reply = dialogAnswer(loop, body, seen);
      else
        reply = WebReply::error(404, "not found");
    }
    WebSocketAnswer out;
    std::optional<std::string> bytes = takeDrawingBytes(reply.body);
    std::string answer = dump(reply.body);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    out.text = "{\"id\":" + dump(id) + ",\"status\":" + std::to_string(reply.status) +
               ",\"serverMs\":" + std::to_string(took.count()) + (bytes ? ",\"binary\":true" : "") +
               ",\"body\":" + answer + "}";
    out.binary = std::move(bytes);
    return out;
  }

  // The socket's handshake (RFC 6455, 4.2), after the guard has checked Host, Origin and token
  // (the token comes in the query: a page cannot set a WebSocket's headers). Only from this
  // machine: it bypasses none of the HTTP checks, but needs no other reach.
  void openSocket(const httplib::Request& request, httplib::Response& response) {
    if (!isLoopback(request.remote_addr))
      return send(response, WebReply::error(403, "the socket is open to this machine only"));
    if (request.version != "HTTP/1.1" || !hasToken(request, "Upgrade", "websocket") ||
        !hasToken(request, "Connection", "upgrade"))
      return send(response, WebReply::error(400, "not a WebSocket handshake"));
    if (request.get_header_value("Sec-WebSocket-Version") != "13") {
      response.set_header("Sec-WebSocket-Version", "13");
      return send(response, WebReply::error(426, "WebSocket version 13 only"));
    }
    const std::optional<std::string> accept =
        webSocketAccept(request.get_header_value("Sec-WebSocket-Key"));
    if (!accept)
      return send(response, WebReply::error(400, "Sec-WebSocket-Key is not 16 bytes in base64"));
    if (sockets.full())
      return send(response, WebReply::error(503, "too many sockets are open"));
    response.status = 101;
    response.set_header("Upgrade", "websocket");
    response.set_header("Sec-WebSocket-Accept", *accept);
  }

  void routes() {
    server.set_payload_max_length(kMaxBody);
    // Answers go out at once: with Nagle's algorithm a kept-alive connection waits for the
    // browser's delayed acknowledgement, some 40 ms per answer. Accepted sockets inherit this.
    server.set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    });
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
          std::optional<std::string_view> token = header(request, "X-Quorvane-Token");
          if (!token && request.has_param("token"))
            token = request.params.find("token")->second;
          const RequestHeaders headers{request.path, header(request, "Host"),
                                       header(request, "Origin"), token};
          std::optional<WebReply> refusal = refuseRepeatedHeaders(request);
          if (!refusal)
            refusal = guard->refuse(headers);
          if (!refusal)
            refusal = refuseFraming(request);
          if (!refusal)
            return httplib::Server::HandlerResponse::Unhandled;
          send(response, *refusal);
          return httplib::Server::HandlerResponse::Handled;
        });
    server.Get("/api/state", [this](const httplib::Request& request, httplib::Response& response) {
      const auto start = std::chrono::steady_clock::now();
      sendTimed(response, stateAnswer(loop, seenBy(request)), start);
    });
    server.Post(
        "/api/command", [this](const httplib::Request& request, httplib::Response& response) {
          const auto start = std::chrono::steady_clock::now();
          auto body = parseBody(request);
          if (auto* error = std::get_if<WebReply>(&body))
            return send(response, *error);
          sendTimed(response,
                    commandAnswer(loop, std::get<nlohmann::json>(std::move(body)), seenBy(request)),
                    start);
        });
    server.Post(
        "/api/dialog", [this](const httplib::Request& request, httplib::Response& response) {
          const auto start = std::chrono::steady_clock::now();
          auto body = parseBody(request);
          if (auto* error = std::get_if<WebReply>(&body))
            return send(response, *error);
          sendTimed(response, dialogAnswer(loop, std::get<nlohmann::json>(body), seenBy(request)),
                    start);
        });
    server.Get("/api/socket", [this](const httplib::Request& request, httplib::Response& response) {
      openSocket(request, response);
    });
    server.Get("/api/export", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string format = request.get_param_value("format");
      auto print = printOptions(request);
      if (auto* error = std::get_if<WebReply>(&print))
        return send(response, *error);
      const WebReply reply =
          loop.run([format, print = std::get<PrintOptions>(print)](
                       WebSession& session) { return session.exportDocument(format, print); },
                   {}, BoundedServer::clientHasGone);
      if (reply.status != 200)
        return send(response, reply);
      const OutputFormatInfo& info = *outputFormatNamed(format); // the session knew the name
      response.set_header("Content-Disposition", "attachment; filename=\"" +
                                                     reply.body["filename"].get<std::string>() +
                                                     "\"");
      response.set_content(reply.body["content"].get<std::string>(), std::string(info.contentType));
    });
    server.Get(".*", [](const httplib::Request& request, httplib::Response& response) {
      std::optional<WebAsset> asset = findWebAsset(request.path);
      if (!asset)
        return send(response, WebReply::error(404, "not found"));
      response.set_header("Cache-Control", "no-store");
      response.set_content(std::move(asset->body), asset->contentType);
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
      if (response.body.empty())
        send(response, WebReply::error(response.status, statusMessage(response.status)));
    });
    // The BoundedServer closes the connection after an error; say so. A handshake's answer
    // carries no body and no keep-alive: the connection becomes the socket.
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
      if (response.status >= 400)
        response.set_header("Connection", "close");
      if (response.status == 101) {
        for (const char* name : {"Connection", "Keep-Alive", "Content-Length", "Content-Type"})
          response.headers.erase(name);
        response.set_header("Connection", "Upgrade");
      }
    });
  }
};

WebServer::WebServer(const WebServerOptions& options, HostLoop& loop)
    : impl_(std::make_unique<Impl>(loop)) {
  if (options.listen.empty())
    throw std::runtime_error("no address to listen on");
  impl_->routes();
  int port = options.port;
  if (port == 0)
    port = impl_->server.bind_to_any_port(options.listen);
  else if (!impl_->server.bind_to_port(options.listen, port))
    port = -1;
  if (port <= 0)
    throw std::runtime_error("cannot listen on " + options.listen + ":" +
                             std::to_string(options.port));
  impl_->server.widenBacklog();
  impl_->authorities = authoritiesFor(options.listen, port);
  impl_->guard.emplace(impl_->authorities, makeToken());
}

WebServer::~WebServer() {
  stop();
}

std::vector<std::string> WebServer::urls() const {
  std::vector<std::string> urls;
  for (const std::string& authority : impl_->authorities)
    urls.push_back("http://" + authority + "/?token=" + impl_->guard->token());
  return urls;
}

void WebServer::run() {
  impl_->server.serve();
}

void WebServer::stop() {
  impl_->sockets.stop(); // its workers must be free before the server joins them
  impl_->server.stop();
}

} // namespace quorvane::host
