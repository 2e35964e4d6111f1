// The host thread of the web app. It owns the session (and so the host and every plug-in call)
// and runs the jobs the HTTP handlers post, one at a time. While the filter's modal dialog is
// open the thread sits in the dialog's nested loop: it is the dialog's driver, taking the
// browser's dialog actions from the same queue and running other jobs (state, view changes)
// between them. A job's answer is the state once the host is waiting again: after a dialog
// action, when the dialog asks for the next action or the filter has finished.
#pragma once

#include "dialogs/DialogDriver.h"
#include "web/StateJournal.h"
#include "web/WebReply.h"
#include "web/WebSession.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

namespace quorvane::host {

class HostLoop final : public DialogDriver {
public:
  using Task = std::function<WebReply(WebSession&)>;

  // Whether the client that asked for a job has gone; asked while the job waits.
  using Abandoned = std::function<bool()>;

  static constexpr std::chrono::milliseconds kTimeout{60000};

  // Starts the thread and the session on it; throws HostError when the session cannot start.
  HostLoop(WebSessionOptions options, std::ostream& err,
           std::chrono::milliseconds timeout = kTimeout);
  ~HostLoop() override;
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  // Runs the task on the host thread and waits for its answer. A job is done once and answered
  // with its result, or not done at all: one that has not started after the timeout is dropped
  // and answered 504, one whose client has gone is dropped (answered 499, which nobody reads);
  // one that has started is waited for to the end. A state answer holds what the page that has
  // seen `seen` lacks (StateJournal).
  WebReply run(Task task, PageRevision seen = {}, const Abandoned& abandoned = {});
  // Hands the action to the open dialog (409 when none is open, 400 when it cannot be done), by
  // the same rules.
  WebReply dialogAction(const UserAction& action, PageRevision seen = {},
                        const Abandoned& abandoned = {});
  // Cancels an open dialog, sends the shutdown messages and joins the thread; answers jobs still
  // waiting with 503. Safe to call more than once.
  void stop();

private:
  struct Job {
    Task task;
    std::optional<UserAction> action;
    std::promise<WebReply> reply;
    PageRevision seen;
    uint64_t id = 0;
  };
  struct Pending {
    std::promise<WebReply> reply;
    PageRevision seen;
  };

  WebReply post(Job job, const Abandoned& abandoned);
  // Takes the job out of the queue; false when it has already started.
  bool withdraw(uint64_t id);
  std::optional<Job> pop();
  void threadMain(WebSessionOptions options, std::ostream& err, std::promise<void>& started);
  void answerPending(WebReply reply);
  void answer(std::promise<WebReply>& promise, WebReply reply, const PageRevision& seen);
  DriverStep nextAction(const Dialog& dialog) override;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  uint64_t nextId_ = 1;
  const std::chrono::milliseconds timeout_;
  // Host thread only.
  std::optional<WebSession> session_;
  std::optional<Pending> pending_;
  StateJournal journal_;
  std::thread thread_;
};

} // namespace quorvane::host
