#include "web/HostLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <sstream>

namespace quorvane::host {
namespace {

using namespace std::chrono_literals;

// A request's job runs once and its client gets what it did, or it never runs: a job still queued
// when the timeout passes, or whose client has gone, is dropped; one that has started is waited
// for, however long it takes.
TEST(HostLoop, AJobIsEitherDoneAndAnsweredOrDroppedBeforeItStarts) {
  std::ostringstream err;
  WebSessionOptions options;
  options.setup.pluginsDir = QV_PLUGINS_DIR;
  options.noState = true;
  HostLoop loop(std::move(options), err, 200ms);

  // Holds the host thread well past the timeout.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  auto slow = std::async(std::launch::async, [&] {
    return loop.run([&started, released](WebSession&) {
      started.set_value();
      released.wait();
      return WebReply{200, "slow done"};
    });
  });
  started.get_future().wait();

  std::atomic<int> ran{0};
  const HostLoop::Task counted = [&ran](WebSession&) {
    ++ran;
    return WebReply{200, "ran"};
  };
  struct Case {
    const char* what;
    HostLoop::Abandoned abandoned;
    int status;
  };
  const Case cases[] = {
      {"queued past the timeout", {}, 504},
      {"queued when its client left", [] { return true; }, 499},
  };
  for (const Case& c : cases) {
    const WebReply reply = loop.run(counted, {}, c.abandoned);
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_TRUE(reply.body.at("error").is_string()) << c.what;
  }
  release.set_value();
  const WebReply slowReply = slow.get();
  EXPECT_EQ(slowReply.status, 200);
  EXPECT_EQ(slowReply.body, "slow done");

  // Everything queued before this has run by the time it answers: nothing dropped ran.
  const WebReply after = loop.run([&ran](WebSession&) { return WebReply{200, ran.load()}; });
  EXPECT_EQ(after.body, 0);
  loop.stop();
}

} // namespace
} // namespace quorvane::host
