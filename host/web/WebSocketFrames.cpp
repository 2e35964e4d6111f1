/*
 * Implements the server side of RFC 6455 framing without I/O: webSocketAccept turns a client key
 * into the accept value by SHA-1 and base64, webSocketFrame and webSocketClose build single
 * unmasked frames, and WebSocketReader parses buffered client bytes into events. The reader keeps
 * raw bytes in buffer_ until a whole frame is present, then unmasks it and erases it. Text and
 * Continuation fragments are joined in message_, and control frames may arrive between fragments.
 * After a Fail or a Close, done_ stops all further parsing.
 */
#include "web/WebSocketFrames.h"

#include "suites/TextCopy.h"

#include <openssl/sha.h>

#include <array>

namespace quorvane::host {
namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// RFC 6455, section 1.3.
constexpr std::string_view kHandshakeGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr size_t kMaxControlPayload = 125;

// Encodes each three bytes as a 24-bit group of four digits and pads missing bytes with '='; a
// 20-byte SHA-1 digest is six full groups and one two-byte group, so 27 digits and one '=' (28
// characters).
std::string base64(const unsigned char* bytes, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) |
                           (i + 1 < size ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < size ? uint32_t{bytes[i + 2]} : 0);
    text += kBase64[(group >> 18) & 63];
    text += kBase64[(group >> 12) & 63];
    text += i + 1 < size ? kBase64[(group >> 6) & 63] : '=';
    text += i + 2 < size ? kBase64[group & 63] : '=';
  }
  return text;
}

// 16 bytes in base64 are 22 digits and "==", the last digit carrying 2 bits (its low 4 clear).
bool isKey(std::string_view key) {
  if (key.size() != 24 || !key.ends_with("=="))
    return false;
  for (size_t i = 0; i < 22; ++i) {
    const char* digit = std::char_traits<char>::find(kBase64, 64, key[i]);
    // The 22nd digit may only have index 0, 16, 32 or 48 ('A', 'Q', 'g', 'w'), because its low 4
    // bits would fall past the 16th byte.
    if (!digit || (i == 21 && ((digit - kBase64) & 15) != 0))
      return false;
  }
  return true;
}

} // namespace

std::optional<std::string> webSocketAccept(std::string_view key) {
  if (!isKey(key))
    return std::nullopt;
  std::string text(key);
  text += kHandshakeGuid;
  std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
  // The accept value is the base64 of SHA-1 over the key, exactly as the client sent it, with the
  // fixed GUID appended.
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return base64(digest.data(), digest.size());
}

std::string webSocketFrame(WsOpcode opcode, std::string_view payload) {
  std::string frame;
  frame.reserve(payload.size() + 10);
  frame += static_cast<char>(0x80 | static_cast<uint8_t>(opcode));
  const uint64_t size = payload.size();
  // Lengths under 126 fit in the second byte. Lengths up to 65535 use marker 126 and two
  // big-endian bytes, so 300 gives 126, 0x01, 0x2C. Larger lengths use 127 and eight bytes, hence
  // the 10 bytes reserved.
  if (size < 126) {
    frame += static_cast<char>(size);
  } else if (size <= 0xFFFF) {
    frame += static_cast<char>(126);
    frame += static_cast<char>(size >> 8);
    frame += static_cast<char>(size & 0xFF);
  } else {
    frame += static_cast<char>(127);
    for (int shift = 56; shift >= 0; shift -= 8)
      frame += static_cast<char>((size >> shift) & 0xFF);
  }
  frame.append(payload);
  return frame;
}

std::string webSocketClose(WsClose code) {
  // The close payload is the code as two big-endian bytes, e.g. 1009 becomes 0x03 0xF1.
  const auto value = static_cast<uint16_t>(code);
  const std::array<char, 2> payload{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
  return webSocketFrame(WsOpcode::Close, std::string_view(payload.data(), payload.size()));
}

// Clears both buffers and sets done_, so every later next() returns None; the event carries the
// code the caller should close with.
WsEvent WebSocketReader::fail(WsClose code) {
  done_ = true;
  buffer_.clear();
  message_.clear();
  return {WsEvent::Kind::Fail, {}, code};
}

WsEvent WebSocketReader::next() {
  while (!done_) {
    const auto byte = [this](size_t at) { return static_cast<uint8_t>(buffer_[at]); };
    if (buffer_.size() < 2)
      return {};
    const bool fin = (byte(0) & 0x80) != 0;
    const auto opcode = static_cast<WsOpcode>(byte(0) & 0x0F);
    const bool control = (byte(0) & 0x08) != 0;
    if ((byte(0) & 0x70) != 0 || (byte(1) & 0x80) == 0)
      return fail(WsClose::ProtocolError); // reserved bits, or an unmasked client frame
    size_t header = 2;
    uint64_t size = byte(1) & 0x7F;
    if (size >= 126) {
      header += size == 126 ? 2 : 8;
      if (buffer_.size() < header)
        return {};
      size = 0;
      for (size_t at = 2; at < header; ++at)
        size = (size << 8) | byte(at);
      // A 64-bit length with its top bit set is refused.
      if ((byte(1) & 0x7F) == 127 && (size >> 63) != 0)
        return fail(WsClose::ProtocolError);
    }
    if (control && (!fin || size > kMaxControlPayload))
      return fail(WsClose::ProtocolError);
    // Checked on the header alone, so an oversized fragment fails before its payload arrives. With
    // maxMessage_ 65536 and 60000 bytes already gathered, a fragment over 5536 bytes fails; the
    // min keeps the subtraction from wrapping.
    if (!control && size > maxMessage_ - std::min(maxMessage_, message_.size()))
      return fail(WsClose::TooBig);
    header += 4; // the mask
    if (buffer_.size() < header + size)
      return {};
    std::string payload = buffer_.substr(header, size);
    // Each payload byte is XORed with mask byte k mod 4, and the four mask bytes sit just before
    // the payload.
    for (size_t k = 0; k < payload.size(); ++k)
      payload[k] = static_cast<char>(payload[k] ^ buffer_[header - 4 + (k & 3)]);
    // Dropping the consumed frame here lets the next pass start at the following frame.
    buffer_.erase(0, header + size);

    switch (opcode) {
    case WsOpcode::Ping:
      return {WsEvent::Kind::Ping, std::move(payload)};
    case WsOpcode::Pong:
      return {WsEvent::Kind::Pong, std::move(payload)};
    case WsOpcode::Close:
      // A close payload is either empty or a two-byte code followed by a UTF-8 reason, so a single
      // byte is malformed.
      if (payload.size() == 1 ||
          !isValidUtf8(std::string_view(payload).substr(std::min<size_t>(2, payload.size()))))
        return fail(WsClose::ProtocolError);
      done_ = true;
      return {WsEvent::Kind::Close, std::move(payload)};
    case WsOpcode::Binary:
      return fail(WsClose::Unacceptable);
    case WsOpcode::Text:
    case WsOpcode::Continuation:
      if ((opcode == WsOpcode::Text) == inMessage_)
        return fail(WsClose::ProtocolError); // a new message inside one, or a stray fragment
      message_ += payload;
      // Control frames never touch inMessage_, so a ping between fragments leaves the message
      // open.
      inMessage_ = !fin;
      if (fin) {
        std::string text = std::move(message_);
        message_.clear();
        if (!isValidUtf8(text))
          return fail(WsClose::InvalidText);
        return {WsEvent::Kind::Text, std::move(text)};
      }
      // A non-final fragment yields no event, so the loop goes on to the next buffered frame.
      break;
    default:
      return fail(WsClose::ProtocolError);
    }
  }
  return {};
}

} // namespace quorvane::host
