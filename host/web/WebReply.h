// What the host thread answers to one request of the web app: an HTTP status and a JSON body.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace quorvane::host {

struct WebReply {
  int status = 200;
  nlohmann::json body;
  // The body is the app's whole state, which the host loop turns into what the page lacks.
  bool isState = false;

  static WebReply error(int status, const std::string& message) {
    return {status, nlohmann::json{{"error", message}}};
  }
};

} // namespace quorvane::host
