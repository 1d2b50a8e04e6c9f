/*
 * Holds at most one job per document number, so a later Keep replaces the job that JobFor returned
 * before.
 */
#include "output/print_dialogs/print_job_keeper.h"

namespace zn {

TRef<TznPrintJobInfo> TPrintJobKeeper::JobFor(int32_t docID) const {
  const auto it = docID > 0 ? jobs_.find(docID) : jobs_.end();
  return it != jobs_.end() ? it->second : nullptr;
}

void TPrintJobKeeper::Keep(TRef<TznPrintJobInfo> job) {
  if (!job || job->DocID <= 0) return;
  // Read before the move below, which may leave job empty.
  const int32_t docID = job->DocID;
  jobs_[docID] = std::move(job);
}

}  // namespace zn
