// Command-line options that name files: the text is UTF-8 on every platform (the Windows entry
// point converts its arguments), and becomes a path through pathFromUtf8.
#pragma once

#include "files/Utf8Path.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace quorvane::host {

template <typename Path>
CLI::Option* addPathOption(CLI::App& app, const std::string& name, Path& path,
                           const std::string& help) {
  return app.add_option_function<std::string>(
      name, [&path](const std::string& text) { path = pathFromUtf8(text); }, help);
}

} // namespace quorvane::host
