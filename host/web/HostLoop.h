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

  // Starts the thread and the session on it; throws HostError when the session cannot start.
  HostLoop(WebSessionOptions options, std::ostream& err);
  ~HostLoop() override;
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  // Runs the task on the host thread and waits for the answer (504 after `timeout`). A state
  // answer holds what the page that has seen `seen` lacks (StateJournal).
  WebReply run(Task task, PageRevision seen = {});
  // Hands the action to the open dialog (409 when none is open, 400 when it cannot be done).
  WebReply dialogAction(const UserAction& action, PageRevision seen = {});
  // Cancels an open dialog, sends the shutdown messages and joins the thread; answers jobs still
  // waiting with 503. Safe to call more than once.
  void stop();

  static constexpr std::chrono::seconds kTimeout{60};

private:
  struct Job {
    Task task;
    std::optional<UserAction> action;
    std::promise<WebReply> reply;
    PageRevision seen;
  };
  struct Pending {
    std::promise<WebReply> reply;
    PageRevision seen;
  };

  WebReply post(Job job);
  std::optional<Job> pop();
  void threadMain(WebSessionOptions options, std::ostream& err, std::promise<void>& started);
  void answerPending(WebReply reply);
  void answer(std::promise<WebReply>& promise, WebReply reply, const PageRevision& seen);
  DriverStep nextAction(const Dialog& dialog) override;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  // Host thread only.
  std::optional<WebSession> session_;
  std::optional<Pending> pending_;
  StateJournal journal_;
  std::thread thread_;
};

} // namespace quorvane::host
