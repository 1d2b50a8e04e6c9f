#include "foundation/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zn {
namespace {

// Helper threads at most, whatever the machine: beyond this the jobs of
// one call seldom have enough work to share.
constexpr size_t kMaxHelpers = 15;

// The jobs of one RunParallel call, on the caller's stack. Jobs are taken
// by counting up Next; Done, Active and Error are guarded by the pool's
// mutex.
struct TBatch {
  const std::function<void(size_t)>* Job = nullptr;
  size_t Count = 0;
  std::atomic<size_t> Next{0};
  size_t Done = 0;
  // Helper threads inside this batch's jobs loop; the batch must outlive
  // them.
  size_t Active = 0;
  std::exception_ptr Error;
  std::condition_variable Finished;

  bool Over() const { return Done == Count && Active == 0; }
};

// Set on helper threads, and on a caller while it runs its own jobs.
thread_local bool insideJobs = false;

class TPool {
 public:
  static TPool& Get() {
    static TPool pool;
    return pool;
  }

  size_t ThreadCount() const { return helpers_.size() + 1; }

  void Run(size_t count, const std::function<void(size_t)>& job) {
    if (count == 0) return;
    if (count == 1 || insideJobs || helpers_.empty()) {
      RunHere(count, job);
      return;
    }
    TBatch batch;
    batch.Job = &job;
    batch.Count = count;
    {
      const std::lock_guard lock(mutex_);
      batches_.push_back(&batch);
    }
    wake_.notify_all();
    insideJobs = true;
    Work(batch);
    insideJobs = false;
    std::unique_lock lock(mutex_);
    std::erase(batches_, &batch);
    batch.Finished.wait(lock, [&batch] { return batch.Over(); });
    if (batch.Error) std::rethrow_exception(batch.Error);
  }

 private:
  TPool() {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min(cores - 1, kMaxHelpers);
    for (size_t i = 0; i < helpers; ++i) helpers_.emplace_back([this] { HelperLoop(); });
  }

  ~TPool() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : helpers_) t.join();
  }

  static void RunHere(size_t count, const std::function<void(size_t)>& job) {
    std::exception_ptr error;
    for (size_t i = 0; i < count; ++i) {
      try {
        job(i);
      } catch (...) {
        if (!error) error = std::current_exception();
      }
    }
    if (error) std::rethrow_exception(error);
  }

  // Runs jobs of Batch until none is left to take.
  void Work(TBatch& batch) {
    for (size_t i; (i = batch.Next.fetch_add(1)) < batch.Count;) {
      std::exception_ptr error;
      try {
        (*batch.Job)(i);
      } catch (...) {
        error = std::current_exception();
      }
      const std::lock_guard lock(mutex_);
      if (error && !batch.Error) batch.Error = error;
      if (++batch.Done == batch.Count && batch.Over()) batch.Finished.notify_all();
    }
  }

  void HelperLoop() {
    insideJobs = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !batches_.empty(); });
      if (stop_) return;
      TBatch* batch = batches_.front();
      if (batch->Next.load() >= batch->Count) {
        batches_.pop_front();  // every job taken; its caller waits for the rest
        continue;
      }
      ++batch->Active;
      lock.unlock();
      Work(*batch);
      lock.lock();
      if (--batch->Active == 0 && batch->Over()) batch->Finished.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TBatch*> batches_;
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace

void RunParallel(size_t count, const std::function<void(size_t)>& job) { TPool::Get().Run(count, job); }

size_t ParallelThreadCount() { return TPool::Get().ThreadCount(); }

}  // namespace zn
