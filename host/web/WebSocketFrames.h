// The WebSocket protocol (RFC 6455) as far as the web app's socket needs it, without any I/O:
// the handshake's accept key, the server's frames, and a reader that turns a client's bytes into
// whole text messages and control frames. Client frames must be masked; no extension is
// negotiated, so reserved bits must be clear; binary messages are not taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::host {

enum class WsOpcode : uint8_t {
  Continuation = 0x0,
  Text = 0x1,
  Binary = 0x2,
  Close = 0x8,
  Ping = 0x9,
  Pong = 0xA,
};

// Close codes the server sends.
enum class WsClose : uint16_t {
  Normal = 1000,
  GoingAway = 1001,
  ProtocolError = 1002,
  Unacceptable = 1003, // a binary message
  InvalidText = 1007,  // text that is not UTF-8
  TooBig = 1009,
};

// Sec-WebSocket-Accept for a Sec-WebSocket-Key; nullopt when the key is not the base64 of 16
// bytes, which the handshake requires.
std::optional<std::string> webSocketAccept(std::string_view key);

// One unfragmented, unmasked server frame.
std::string webSocketFrame(WsOpcode opcode, std::string_view payload);
std::string webSocketClose(WsClose code);

// What the reader found in the bytes fed so far.
struct WsEvent {
  enum class Kind { None, Text, Ping, Pong, Close, Fail };
  Kind kind = Kind::None;
  std::string payload;               // the text, or the control frame's payload
  WsClose failure = WsClose::Normal; // for Fail: the code to close with
};

class WebSocketReader {
public:
  // `maxMessage` bounds a text message, all its fragments together.
  explicit WebSocketReader(size_t maxMessage) : maxMessage_(maxMessage) {}

  void feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next event of the bytes fed; None when more bytes are needed. After a Fail or a Close
  // nothing more is read.
  WsEvent next();

private:
  WsEvent fail(WsClose code);

  size_t maxMessage_;
  std::string buffer_;
  std::string message_; // fragments of the text message on its way
  bool inMessage_ = false;
  bool done_ = false;
};

} // namespace quorvane::host
