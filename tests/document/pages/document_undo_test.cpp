// A whole document at work: pages and a master page, its servers, its
// selection and a page change done, undone and redone through its undo
// manager, with the hub's signals driving the document's status passes as
// the application manager does; then torn down (the asan preset checks that
// nothing leaks).
#include <gtest/gtest.h>

#include "document/app_state.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_obj.h"
#include "document/undo/preview_undo.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/undo_action_hub.h"

namespace zn::test {
namespace {

class TDocumentsState : public TReleaseObj, public IAppState {
 public:
  TRef<IznLinkObj> GetDocByID(int32_t id) override {
    return Doc && Doc->GetID() == id ? TRef<IznLinkObj>(Doc) : nullptr;
  }
  TZnDocument* Doc = nullptr;
};

class DocumentUndo : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    SetUndoActionHub(std::make_unique<TUndoActionHub>());
    UndoActionHub().OnBeforeChanges = THubEvent::Bind<&DocumentUndo::BeforeChanges>(this);
    UndoActionHub().OnAfterChanges = THubEvent::Bind<&DocumentUndo::AfterChanges>(this);
    SetAppState(state.get());
  }
  void TearDown() override {
    SetAppState(nullptr);
    SetUndoActionHub(nullptr);
    DocModelFixture::TearDown();
  }
  void BeforeChanges(TUndoActionHub*) { state->Doc->UpdateState(kUpdateBeforeChange); }
  void AfterChanges(TUndoActionHub*) { state->Doc->UpdateState(kUpdateAfterChange); }

  TRef<TDocumentsState> state = MakeRef<TDocumentsState>();
};

TEST_F(DocumentUndo, PageChangeDoneUndoneAndRedone) {
  TZnDocument* doc = NewDocument();
  doc->SetDocID(5);
  state->Doc = doc;
  TznPageObj* page = doc->AddPage({210, 297});
  TznPageObj* master = doc->AddPage({210, 297});
  TDataBool isMaster(100272, true), showMaster(100269, true);
  TDataInt masterIndex(100271, 2);
  master->SetPropData(&isMaster);
  page->SetPropData(&showMaster);
  page->SetPropData(&masterIndex);
  MakeCurrent(doc);
  EXPECT_EQ(page->GetMasterPage(), master);
  const int32_t a4 = page->PageData->Size.GetInt(kPagePaperSizeSlot);
  ASSERT_GE(a4, 0);
  EXPECT_EQ(paperSizes->GetActiveItem(a4)->UsageCount, 2);
  doc->Selection->Add(page);
  doc->Saved = true;

  // The edit: a preview of the new width, kept as the undo step's change.
  page->BeginPreview();
  TDataFloat width(1092, 400);
  ASSERT_TRUE(page->SetPropData(&width));
  TReleaseList<TPreviewData> items;
  items.Add(page->CreatePreviewData().Detach());
  page->EndPreview();
  doc->UndoMan->AddUndo(new TznUndo_PreviewChanges("Page Size", 1, std::move(items)), true);

  EXPECT_EQ(page->GetPageWidth(), 400);
  EXPECT_FALSE(doc->Saved);
  const int32_t custom = page->PageData->Size.GetInt(kPagePaperSizeSlot);
  ASSERT_GE(custom, 0);
  EXPECT_NE(custom, a4);
  EXPECT_EQ(paperSizes->GetActiveItem(custom)->UsageCount, 1);
  EXPECT_EQ(paperSizes->GetActiveItem(a4)->UsageCount, 1);

  doc->UndoMan->Undo();
  EXPECT_EQ(page->GetPageWidth(), 210);
  EXPECT_EQ(paperSizes->GetActiveItem(a4)->UsageCount, 2);
  doc->UndoMan->Redo();
  EXPECT_EQ(page->GetPageWidth(), 400);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 1);

  doc->Shutdown();
  EXPECT_EQ(doc->UndoMan, nullptr);
  EXPECT_EQ(doc->Selection, nullptr);
}

}  // namespace
}  // namespace zn::test
