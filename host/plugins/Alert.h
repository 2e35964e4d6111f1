// An alert, message or about box a plug-in asked the host to show.
#pragma once

#include <string>

namespace quorvane::host {

struct Alert {
  enum class Kind { Error, Message, About };
  Kind kind = Kind::Error;
  std::string title; // about boxes only
  std::string text;
};

} // namespace quorvane::host
