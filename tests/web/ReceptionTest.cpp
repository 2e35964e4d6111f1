/*
 * Checks requestArrived, which decides from a connection's bytes so far whether a worker should
 * take them, here with a 200-byte head limit and a 10-byte body limit.
 */
#include "web/Reception.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

// When a connection's bytes go to a worker: a whole request, or enough to refuse it; never a
// request still coming, which would hold the worker while its client takes its time.
TEST(Reception, HandsOverARequestOnceItHasArrivedOrCanBeRefused) {
  ConnectionLimits limits;
  limits.head = 200;
  limits.body = 10;
  const std::string get = "GET /api/state HTTP/1.1\r\nHost: h\r\n";
  const std::string post = "POST /api/command HTTP/1.1\r\nHost: h\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    bool arrived;
  };
  // A POST with Content-Length 5 needs five body bytes. With {"a" it has four, so it has not
  // arrived, and adding } makes five. Header names match in any case, so the lowercase name still
  // waits for its body. Extra bytes after the body do not hold the request back.
  const Case cases[] = {
      {"nothing", "", false},
      {"part of a request line", "GET /api/st", false},
      {"a head without its end", get, false},
      {"a whole GET", get + "\r\n", true},
      {"a POST without its body", post + "Content-Length: 5\r\n\r\n{\"a\"", false},
      {"a POST with its body", post + "Content-Length: 5\r\n\r\n{\"a\"}", true},
      {"a POST with more behind it", post + "Content-Length: 2\r\n\r\n{}GET", true},
      {"the name in another case", post + "content-LENGTH:  5 \r\n\r\n{", false},
      {"a body announced over the limit", post + "Content-Length: 11\r\n\r\n", true},
      {"a length that is no number", post + "Content-Length: 5x\r\n\r\n", true},
      {"two lengths", post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n", true},
      {"a chunked body", post + "Transfer-Encoding: chunked\r\n\r\n", true},
      {"waiting for 100 Continue", post + "Expect: 100-continue\r\nContent-Length: 5\r\n\r\n",
       true},
      {"bare line ends", "GET / HTTP/1.1\nHost: h\n\n", true},
      {"a head at the limit without its end", std::string(200, 'a'), false},
      {"a head over the limit without its end", std::string(201, 'a'), true},
      {"a whole head over the limit", get + "X: " + std::string(200, 'a') + "\r\n\r\n", true},
  };
  // An announced length over the limit, a malformed, duplicated or chunked length, and an Expect
  // header all count as arrived without a body, since the request can be refused from its head
  // alone. A head of 200 bytes without its end still waits, but 201 bytes does not.
  for (const Case& c : cases)
    EXPECT_EQ(requestArrived(c.bytes, limits), c.arrived) << c.what;
}

} // namespace
} // namespace quorvane::host
