#pragma once
// The print jobs of the open documents for this session: a print dialog
// opened again on a document starts from the settings of the last job
// printed from it. Jobs are keyed by the document's number, which the
// application state gives each opened document once.
#include <cstdint>
#include <map>

#include "output/printing/print_job_info.h"

namespace zn {

class TPrintJobKeeper {
 public:
  // The job kept for document DocID; null for none or a document without
  // number (DocID not above 0).
  TRef<TznPrintJobInfo> JobFor(int32_t docID) const;
  // Keeps Job under its DocID (nothing for null or a DocID not above 0).
  void Keep(TRef<TznPrintJobInfo> job);

 private:
  std::map<int32_t, TRef<TznPrintJobInfo>> jobs_;
};

}  // namespace zn
