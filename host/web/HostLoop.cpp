#include "web/HostLoop.h"

#include "plugins/HostError.h"

#include <exception>

namespace quorvane::host {

HostLoop::HostLoop(WebSessionOptions options, std::ostream& err) {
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
  return DriverFailure{"the app is shutting down"};
}

std::optional<HostLoop::Job> HostLoop::pop() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
  if (stopping_)
    return std::nullopt;
  Job job = std::move(queue_.front());
  queue_.pop_front();
  return job;
}

WebReply HostLoop::post(Job job) {
  std::future<WebReply> answer = job.reply.get_future();
  {
    std::lock_guard lock(mutex_);
    if (stopping_)
      return WebReply::error(503, "the app is shutting down");
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  if (answer.wait_for(kTimeout) != std::future_status::ready)
    return WebReply::error(504, "the host did not answer in time");
  return answer.get();
}

WebReply HostLoop::run(Task task, PageRevision seen) {
  return post(Job{std::move(task), std::nullopt, {}, std::move(seen)});
}

WebReply HostLoop::dialogAction(const UserAction& action, PageRevision seen) {
  return post(Job{nullptr, action, {}, std::move(seen)});
}

void HostLoop::stop() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    left.swap(queue_);
  }
  wake_.notify_all();
  for (Job& job : left)
    job.reply.set_value(WebReply::error(503, "the app is shutting down"));
  if (thread_.joinable())
    thread_.join();
}

} // namespace quorvane::host
