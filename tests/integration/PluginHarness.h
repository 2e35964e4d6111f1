// Runs the real plug-in module in the real stand-in host and reads the resulting document as
// data, the way other tools read it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "plugins/Host.h"

namespace quorvane::test {

using Settings = std::vector<std::pair<std::string, std::string>>;
using Json = nlohmann::json;

struct Point {
  double x, y;
};

class PluginHarness : public ::testing::Test {
protected:
  void TearDown() override { StopHost(); }

  // Shuts the host down and drops it. Every harness host runs in strict contract mode: a misuse
  // of the host interface by the plug-in, up to and including its shutdown, fails the test.
  void StopHost();

  // Starts a host on the build's plug-ins folder, seeded so random draws repeat.
  host::Host& StartHost(host::HostOptions options = {});
  // Gives the filter its record with the defaults, then applies the settings by field name.
  void Prepare(const Settings& settings);
  // Sends the filter's go message and returns its result.
  HostErr Go();
  // Prepare and Go on a fresh host; fails the test when the go step fails. `setup` runs on
  // the new host before the record is prepared (to change its document, say).
  Json Render(const Settings& settings = {}, const std::function<void(host::Host&)>& setup = {},
              host::HostOptions options = {});

  Json DocumentJson() const;
  // Every art object of every layer, bottom first.
  static std::vector<Json> AllArt(const Json& document);
  static Point Anchor(const Json& art, size_t segment);
  static Point In(const Json& art, size_t segment);
  static Point Out(const Json& art, size_t segment);

  std::unique_ptr<host::Host> host_;
};

// Float comparisons with the tolerance in the message.
#define EXPECT_POINT_NEAR(actual, ex, ey, tol)                                                     \
  do {                                                                                             \
    const ::quorvane::test::Point p_ = (actual);                                                   \
    EXPECT_NEAR(p_.x, (ex), (tol)) << "x of " #actual;                                             \
    EXPECT_NEAR(p_.y, (ey), (tol)) << "y of " #actual;                                             \
  } while (0)

} // namespace quorvane::test
