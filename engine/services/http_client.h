#pragma once
// Inside the HTTP client: one background thread driving every asynchronous transfer through a
// libcurl multi handle, so any number of requests are under way at once and none waits for another.
// The main thread hands specs in and takes results out; neither side touches the other's data.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/http_request.h"

namespace engine::http_detail {

class HttpWorker {
 public:
  HttpWorker();
  // Stops the thread, abandoning transfers still under way (their results never arrive).
  ~HttpWorker();
  void Stop();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(TransferSpec spec);
  // Results finished since the last call, in the order they finished.
  std::vector<TransferResult> TakeFinished();
  // Blocks until every submitted transfer has finished, or the time runs out.
  bool WaitUntilIdle(int timeoutMs);

 private:
  void Run();
  void StartIncoming(std::vector<std::unique_ptr<Transfer>>& active);
  void CollectFinished(std::vector<std::unique_ptr<Transfer>>& active);

  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<TransferSpec> incoming_;
  std::vector<TransferResult> finished_;
  std::size_t submitted_ = 0;
  std::size_t completed_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine::http_detail
