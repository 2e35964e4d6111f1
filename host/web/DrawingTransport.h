// How the drawing's numbers (DrawingData.h) travel. In the state they are bytes; an HTTP answer
// carries them as base64 text inside its JSON, while the socket sends them as a binary message
// of their own just before the answer's text, so that the page parses and decodes none of them.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::host {

// Replaces the drawing's bytes in an answer, if it has any, with their base64 text.
void inlineDrawingBytes(nlohmann::json& answer);

// Takes the drawing's bytes out of an answer, leaving the data null; nullopt when it has none.
std::optional<std::string> takeDrawingBytes(nlohmann::json& answer);

std::string base64(const std::vector<uint8_t>& bytes);

} // namespace quorvane::host
