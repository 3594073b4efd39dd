/*
 * Runs asynchronous HTTP transfers on one background thread through a libcurl multi handle. Submit
 * queues a spec and wakes the thread; Run turns specs into Transfer objects, lets libcurl advance
 * them and moves their outcomes to the list that TakeFinished empties. The mutex guards both
 * queues, the counters and the stop flag, while the active transfers belong to Run alone.
 */
#include "engine/services/http_client.h"

#include <algorithm>
#include <chrono>

namespace engine::http_detail {

HttpWorker::HttpWorker() {
  EnsureCurlInitialised();
  multi_ = curl_multi_init();
  thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
  // The join comes first, so Run has detached its easy handles and no longer uses multi_ when it
  // is freed.
  Stop();
  if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

void HttpWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (multi_ != nullptr) curl_multi_wakeup(multi_);
  if (thread_.joinable()) thread_.join();
}

void HttpWorker::Submit(TransferSpec spec) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(spec));
    ++submitted_;
  }
  if (multi_ != nullptr) curl_multi_wakeup(multi_);
}

std::vector<TransferResult> HttpWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

bool HttpWorker::WaitUntilIdle(int timeoutMs) {
  std::unique_lock lock(mutex_);
  // Compares running totals, so results not yet taken do not delay it. A negative time-out becomes
  // 0, which only checks the current state.
  return idle_.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                        [this] { return completed_ == submitted_; });
}

void HttpWorker::Run() {
  std::vector<std::unique_ptr<Transfer>> active;
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    StartIncoming(active);
    int running = 0;
    if (multi_ != nullptr) curl_multi_perform(multi_, &running);
    CollectFinished(active);
    // Sleeps until a socket is ready, a libcurl timer is due, or Submit or the destructor wakes it.
    if (multi_ != nullptr) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
  // Easy handles must leave the multi handle before active goes out of scope and frees them.
  for (auto& transfer : active) curl_multi_remove_handle(multi_, transfer->handle());
}

void HttpWorker::StartIncoming(std::vector<std::unique_ptr<Transfer>>& active) {
  std::deque<TransferSpec> specs;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short, so Submit does not wait while handles are set up.
    specs.swap(incoming_);
  }
  for (auto& spec : specs) {
    auto transfer = std::make_unique<Transfer>(std::move(spec));
    if (multi_ == nullptr || transfer->handle() == nullptr ||
        curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
      TransferResult failed = transfer->Finish(CURLE_FAILED_INIT);
      failed.error = "could not start a transfer";
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(failed));
      // A failed start counts as completed, or WaitUntilIdle would wait for a transfer that never
      // runs.
      ++completed_;
      idle_.notify_all();
      continue;
    }
    active.push_back(std::move(transfer));
  }
}

void HttpWorker::CollectFinished(std::vector<std::unique_ptr<Transfer>>& active) {
  if (multi_ == nullptr) return;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Handle and code are copied out first, because removing the handle invalidates the message.
    CURL* handle = message->easy_handle;
    const CURLcode code = message->data.result;
    auto it = std::find_if(active.begin(), active.end(), [handle](const auto& t) { return t->handle() == handle; });
    if (it == active.end()) continue;
    curl_multi_remove_handle(multi_, handle);
    TransferResult result = (*it)->Finish(code);
    active.erase(it);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(result));
    ++completed_;
    idle_.notify_all();
  }
}

}  // namespace engine::http_detail
