/*
 * Runs every session call on one thread, fed by a queue of jobs guarded by a mutex. HTTP handler
 * threads post a job with a promise and wait on its future with a deadline. They withdraw the job
 * if it has not started in time or its client has gone. threadMain pops the jobs; while a dialog
 * is open, nextAction pops them instead, handing actions to the dialog and answering other tasks
 * at once. pending_ holds the promise whose answer waits until the host is idle again.
 */
#include "web/HostLoop.h"

#include "plugins/HostError.h"

#include <algorithm>
#include <exception>

namespace quorvane::host {

// Blocks until the thread has created the session. A failure there is rethrown here only after the
// thread is joined. `started` lives on this stack, and the thread's last use of it comes before
// ready.get() returns.
HostLoop::HostLoop(WebSessionOptions options, std::ostream& err, std::chrono::milliseconds timeout)
    : timeout_(timeout) {
  std::promise<void> started;
  std::future<void> ready = started.get_future();
  thread_ = std::thread([this, options = std::move(options), &err, &started]() mutable {
    threadMain(std::move(options), err, started);
  });
  try {
    ready.get();
  } catch (...) {
    thread_.join();
    throw;
  }
}

HostLoop::~HostLoop() {
  stop();
}

void HostLoop::threadMain(WebSessionOptions options, std::ostream& err,
                          std::promise<void>& started) {
  try {
    session_.emplace(std::move(options), *this, err);
  } catch (...) {
    started.set_exception(std::current_exception());
    return;
  }
  started.set_value();
  while (std::optional<Job> job = pop()) {
    // Outside a dialog, an action has nothing to go to.
    if (job->action) {
      job->reply.set_value(WebReply::error(409, "no dialog is open"));
      continue;
    }
    // The answer may be given earlier, when a dialog opens; the job that ends the dialog gets
    // this one.
    pending_ = Pending{std::move(job->reply), std::move(job->seen)};
    WebReply reply;
    try {
      reply = job->task(*session_);
    } catch (const std::exception& e) {
      reply = WebReply::error(500, e.what());
    }
    answerPending(std::move(reply));
  }
  session_->shutdown();
  session_.reset();
}

void HostLoop::answer(std::promise<WebReply>& promise, WebReply reply, const PageRevision& seen) {
  if (reply.isState) {
    // journal_ cuts the state down to what a page that has seen `seen` lacks.
    reply.body = journal_.answer(reply.body, seen);
    if (!seen.named) {
      // The whole state as before revisions: equal states give equal answers.
      for (const char* bookkeeping : {"session", "revision", "full"})
        reply.body.erase(bookkeeping);
      reply.body["document"]["svg"] = session_->documentSvg();
    }
  }
  promise.set_value(std::move(reply));
}

void HostLoop::answerPending(WebReply reply) {
  if (pending_) {
    answer(pending_->reply, std::move(reply), pending_->seen);
    pending_.reset();
  }
}

DriverStep HostLoop::nextAction(const Dialog& dialog) {
  answerPending(session_->stateReply());
  while (std::optional<Job> job = pop()) {
    if (job->action) {
      // An action the dialog cannot take is answered 400 here, and the loop waits for the next
      // job; the dialog never sees it.
      if (std::optional<std::string> why = checkUserAction(dialog, *job->action)) {
        job->reply.set_value(WebReply::error(400, *why));
        continue;
      }
      pending_ = Pending{std::move(job->reply), std::move(job->seen)};
      return *job->action;
    }
    WebReply reply;
    try {
      reply = job->task(*session_);
    } catch (const std::exception& e) {
      reply = WebReply::error(500, e.what());
    }
    answer(job->reply, std::move(reply), job->seen);
  }
  // pop gives nullopt only once stopping, so the dialog is told to fail and unwinds.
  return DriverFailure{"the app is shutting down"};
}

std::optional<HostLoop::Job> HostLoop::pop() {
  std::unique_lock lock(mutex_);
  // stopping_ is checked before the queue, so once stopping no queued job is run.
  wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
  if (stopping_)
    return std::nullopt;
  Job job = std::move(queue_.front());
  queue_.pop_front();
  return job;
}

WebReply HostLoop::post(Job job, const Abandoned& abandoned) {
  std::future<WebReply> answer = job.reply.get_future();
  uint64_t id = 0;
  {
    std::lock_guard lock(mutex_);
    if (stopping_)
      return WebReply::error(503, "the app is shutting down");
    id = job.id = nextId_++;
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  // How often a waiting job asks whether its client is still there.
  constexpr std::chrono::milliseconds kLook{100};
  const auto until = std::chrono::steady_clock::now() + timeout_;
  for (;;) {
    const auto left = until - std::chrono::steady_clock::now();
    // With an abandoned check, the wait wakes every 100 ms to ask it; without one, it sleeps to
    // the deadline in one wait.
    if (answer.wait_for(abandoned ? std::min<std::chrono::steady_clock::duration>(left, kLook)
                                  : left) == std::future_status::ready)
      return answer.get();
    const bool gone = abandoned && abandoned();
    if (!gone && std::chrono::steady_clock::now() < until)
      continue;
    // Only a job still queued can be withdrawn. Once popped, its promise will be set, so get()
    // waits for the job's real answer.
    if (withdraw(id))
      return gone ? WebReply::error(499, "the client has gone")
                  : WebReply::error(504, "the host did not answer in time; nothing was done");
    // Started: it runs to its end, and its client gets what it did.
    return answer.get();
  }
}

bool HostLoop::withdraw(uint64_t id) {
  std::lock_guard lock(mutex_);
  const auto found =
      std::find_if(queue_.begin(), queue_.end(), [id](const Job& job) { return job.id == id; });
  if (found == queue_.end())
    return false;
  queue_.erase(found);
  return true;
}

WebReply HostLoop::run(Task task, PageRevision seen, const Abandoned& abandoned) {
  return post(Job{std::move(task), std::nullopt, {}, std::move(seen)}, abandoned);
}

WebReply HostLoop::dialogAction(const UserAction& action, PageRevision seen,
                                const Abandoned& abandoned) {
  return post(Job{nullptr, action, {}, std::move(seen)}, abandoned);
}

void HostLoop::stop() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    left.swap(queue_);
  }
  wake_.notify_all();
  // These jobs never ran, so each waiting handler still gets an answer. The thread is joined
  // afterwards, so the session shuts down on its own thread.
  for (Job& job : left)
    job.reply.set_value(WebReply::error(503, "the app is shutting down"));
  if (thread_.joinable())
    thread_.join();
}

} // namespace quorvane::host
