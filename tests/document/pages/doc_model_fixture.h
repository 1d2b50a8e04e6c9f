#pragma once
// The stage of the document and page tests: a millimetre work space for
// the windows and dialogs of the tests that hand one out, the server registry with colours, textures, gradients and paper sizes (A4 and
// A3), and documents that are shut down at the end.
#include <gtest/gtest.h>

#include <vector>

#include "document/zn_document.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/text/work_space.h"
#include "resources/colour/uni_color_server.h"
#include "resources/gradient/gradient_server.h"
#include "resources/paper_size_server.h"
#include "resources/texture/texture_server.h"

namespace zn::test {

class DocModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    TGlobalServerRegistry& registry = CreateGlobalServerRegistry();
    const std::vector<std::string> lines = {"[Metric]", "A4\t210\t297\tmm", "A3\t297\t420\tmm"};
    paperSizes->LoadFromStrings(&lines);
    paperSizes->SetCategoryIndex(0);
    registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalUniColorServer>()));
    registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalTexture32Server>()));
    registry.AddServer(TRef<IGlobalServer>(MakeRef<TGlobalGradientServer>()));
    registry.AddServer(TRef<IGlobalServer>(paperSizes));
  }
  void TearDown() override {
    GlobalServerRegistry()->SetDocServer(nullptr);
    for (const TRef<TZnDocument>& doc : documents) doc->Shutdown();
    documents.clear();
    FreeGlobalServerRegistry();
  }

  TZnDocument* NewDocument() {
    documents.push_back(MakeRef<TZnDocument>());
    return documents.back().get();
  }
  void MakeCurrent(TZnDocument* doc) { GlobalServerRegistry()->SetDocServer(doc ? doc->DocServer.get() : nullptr); }

  TWorkSpace workSpace;

  TRef<TGlobalPaperSizeServer> paperSizes = MakeRef<TGlobalPaperSizeServer>();
  std::vector<TRef<TZnDocument>> documents;
};

}  // namespace zn::test
