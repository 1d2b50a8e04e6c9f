#pragma once
// The process-wide services documents need in the application tests: the
// server registry with the A4 paper size (the texture server stays out: its
// header clashes with the oracle's in one unit).
#include <string>
#include <vector>

#include "foundation/resources/global_server_registry.h"
#include "resources/paper_size_server.h"

namespace zn::test {

inline void InstallDocumentServices() {
  const std::vector<std::string> lines = {"[Metric]", "A4\t210\t297\tmm"};
  auto paperSizes = MakeRef<TGlobalPaperSizeServer>();
  paperSizes->LoadFromStrings(&lines);
  paperSizes->SetCategoryIndex(0);
  CreateGlobalServerRegistry().AddServer(TRef<IGlobalServer>(paperSizes));
}

// After the documents were shut down.
inline void RemoveDocumentServices() {
  FreeGlobalServerRegistry();
}

}  // namespace zn::test
