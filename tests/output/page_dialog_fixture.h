#pragma once
// The stage of the page dialog tests: the document model's stage with a
// current document holding one A4 page, and documents of n A4 pages.
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_obj.h"

namespace zn::test {

class PageDialogFixture : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    doc = NewDocument();
    MakeCurrent(doc);
    page = doc->AddPage({210, 297});
  }
  TRef<TZnDocument> MakeDoc(int32_t pages) {
    TZnDocument* made = NewDocument();
    for (int32_t i = 0; i < pages; ++i) made->AddPage({210, 297});
    return TRef<TZnDocument>(made);
  }

  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
};

}  // namespace zn::test
