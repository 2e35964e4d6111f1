/*
 * Finds the drawing's binary data at answer.document.drawing.data. It then either replaces it in
 * place with base64 text or moves the bytes out and leaves null behind. When that path is absent
 * or the value is not binary, both leave the answer as it is.
 */
#include "web/DrawingTransport.h"

namespace quorvane::host {
namespace {

// The drawing's data in an answer, when it is there as bytes.
nlohmann::json* drawingBytes(nlohmann::json& answer) {
  if (!answer.is_object() || !answer.contains("document"))
    return nullptr;
  nlohmann::json& document = answer["document"];
  if (!document.is_object() || !document.contains("drawing"))
    return nullptr;
  nlohmann::json& drawing = document["drawing"];
  if (!drawing.is_object() || !drawing.contains("data") || !drawing["data"].is_binary())
    return nullptr;
  return &drawing["data"];
}

} // namespace

// Standard base64 with padding. Each full three bytes become four digits; a tail of one or two
// bytes becomes two or three digits plus "=". For example, bytes 0x4d 0x61 give 0x4d6100, which
// becomes "TWE=".
std::string base64(const std::vector<uint8_t>& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    for (int shift : {18, 12, 6, 0})
      out.push_back(kDigits[(n >> shift) & 63]);
  }
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const uint32_t n = bytes[i] << 16 | (two ? bytes[i + 1] << 8 : 0);
    out.push_back(kDigits[(n >> 18) & 63]);
    out.push_back(kDigits[(n >> 12) & 63]);
    out.push_back(two ? kDigits[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

void inlineDrawingBytes(nlohmann::json& answer) {
  if (nlohmann::json* data = drawingBytes(answer))
    *data = base64(data->get_binary());
}

std::optional<std::string> takeDrawingBytes(nlohmann::json& answer) {
  nlohmann::json* data = drawingBytes(answer);
  if (!data)
    return std::nullopt;
  const std::vector<uint8_t>& bytes = data->get_binary();
  // The bytes are copied into the string before the data is set to null, because `bytes` refers
  // into that data.
  std::string out(bytes.begin(), bytes.end());
  *data = nullptr;
  return out;
}

} // namespace quorvane::host
