// Dimensions through their stored block, the native document file, the
// clipboard bundle, undo records and cutting output.
#include <gtest/gtest.h>

#include <limits>

#include "app/clipboard/global_clipboard.h"
#include "document/file/clipboard_object.h"
#include "document/file/doc_file_fixture.h"
#include "document/output_tree/cmf_node.h"
#include "document/persist/persist_fakes.h"
#include "drawing/shapes/preview_data.h"
#include "effects/dimension/dim_obj.h"
#include "foundation/text/work_space.h"
#include "geometry/fill/fill_kinds.h"

namespace zn {
namespace {

// Fixture for the storage tests. BlockOf and LoadBlock drive a dimension's own save and load
// without a document around it, while the document and clipboard tests go through the general
// readers. Both routes end in ExpectSameState.
class DimensionFile : public test::DocFileFixture {
 protected:
  // The base fixture is set up first, then the dimension class is registered, so that it is known
  // before a test loads a document.
  void SetUp() override {
    DocFileFixture::SetUp();
    RegisterDimensionLinkClass();
  }
  // A free dimension 100 long at (10, 20) with a label of its own.
  static TRef<TznDimObj> Sample() {
    auto dim = MakeRef<TznDimObj>();
    dim->State->Size.SetFloat(0, 100);
    dim->State->Size.SetFloat(1, 40);
    dim->State->SetFrame({10, 20, 1, 0, 0, 1});
    dim->State->SetText("Sign width");
    return dim;
  }
  // Compares two states block by block with EXPECT, so one run reports every block that differs.
  // The last check also asks the change builder used for undo, which must return null when nothing
  // differs.
  static void ExpectSameState(const TDimData& a, const TDimData& b) {
    EXPECT_EQ(a.FillStyle.Slots, b.FillStyle.Slots);
    EXPECT_EQ(a.Size.Slots, b.Size.Slots);
    EXPECT_EQ(a.Params.Slots, b.Params.Slots);
    EXPECT_EQ(a.Generic.Slots, b.Generic.Slots);
    EXPECT_EQ(a.GetText(), b.GetText());
    EXPECT_EQ(a.CreateChanges(b), nullptr);
  }
  // Returns the bytes a dimension writes as its stream 1, and checks that a request for stream 2
  // is refused.
  static std::vector<uint8_t> BlockOf(TznDimObj& dim) {
    auto memory = std::make_unique<TMemoryStream>();
    // The stream takes ownership of the memory, so this reference is valid only while the stream
    // lives. The bytes are copied into the return value before the stream is destroyed.
    TMemoryStream& bytes = *memory;
    TDataStream stream(std::move(memory));
    EXPECT_TRUE(dim.SaveStream(stream, 1));
    EXPECT_FALSE(dim.SaveStream(stream, 2));
    return bytes.Bytes();
  }
  // Stores the content as a block in memory, puts what CommitBlock returns into entry 1 of a fresh
  // record and runs the dimension's loader on it. The result is null when the loader refuses the
  // record. The type code can be overridden to test that check by itself.
  static TRef<TZnLink> LoadBlock(const std::vector<uint8_t>& content, int32_t typeCode = kTypeCodeDimension) {
    auto blocks = MakeRef<test::TMemoryBlocks>();
    std::unique_ptr<TDataStream> out = blocks->NewBlock(1);
    out->WriteBuffer(content.data(), content.size());
    TObjDataRec rec{typeCode};
    rec.Block(1) = blocks->CommitBlock(std::move(out), true);
    return TznDimObj::LoadLinkObj(&rec, blocks.get());
  }
};

TEST_F(DimensionFile, StoredBlockLayout) {
  TRef<TznDimObj> dim = Sample();
  const std::vector<uint8_t> block = BlockOf(*dim);
  // "<TznDimObj>", the 24 frame bytes, "</TznDimObj>", then "<TDimData>"
  // and the fill block's header: marker 10, type 10209.
  const std::string head(block.begin() + 4, block.begin() + 15);
  EXPECT_EQ(head, "<TznDimObj>");
  // Each tag follows a 4-byte prefix, so the state starts at 4 + 11 + 24 + 4 + 12 = 55 and its
  // first block, after a further 4 + 10, at 69.
  const size_t state = 4 + 11 + 24 + 4 + 12;
  EXPECT_EQ(std::string(block.begin() + state + 4, block.begin() + state + 14), "<TDimData>");
  const size_t fill = state + 14;
  EXPECT_EQ(block[fill], 10);
  // The type sits 4 bytes into the header, low byte first. The shift binds tighter than the OR, so
  // the two bytes combine into one 16-bit number.
  EXPECT_EQ(block[fill + 4] | block[fill + 5] << 8, 10209);
  // Fill 9, size 8, dimension 13 and generic 5 slots with their headers.
  const size_t text = fill + (12 + 36) + (12 + 32) + (12 + 52) + (12 + 20);
  EXPECT_EQ(block[text + 4] | block[text + 5] << 8, 10017);
}

TEST_F(DimensionFile, BlockRoundTripsAndDamagedBlocksAreRefused) {
  TRef<TznDimObj> dim = Sample();
  const std::vector<uint8_t> block = BlockOf(*dim);
  const TRef<TZnLink> back = LoadBlock(block);
  auto* loaded = dynamic_cast<TznDimObj*>(back.get());
  ASSERT_NE(loaded, nullptr);
  ExpectSameState(*dim->State, *loaded->State);
  EXPECT_EQ(loaded->GetDisplayName(), "Dim: (Sign width)");
  // Cut short anywhere, or with another block where the dimension block
  // belongs, the object is refused.
  for (size_t keep : {size_t{3}, size_t{30}, block.size() / 2, block.size() - 1}) {
    const std::vector<uint8_t> cut(block.begin(), block.begin() + keep);
    EXPECT_EQ(LoadBlock(cut), nullptr) << keep;
  }
  std::vector<uint8_t> wrongType = block;
  // The parameter block follows the fill and size blocks, at 69 + 48 + 44 = 161. Only the low byte
  // of its type changes, so the length and all other content stay intact.
  const size_t params = 4 + 11 + 24 + 4 + 12 + 14 + (12 + 36) + (12 + 32);
  wrongType[params + 4] = 101;
  EXPECT_EQ(LoadBlock(wrongType), nullptr);
  // An intact block is still refused when the record carries another type code.
  EXPECT_EQ(LoadBlock(block, kTypeCodeClone), nullptr);
  TRef<TznDimObj> unplaced = Sample();
  // Saving accepts the infinite coordinate, since BlockOf expects success, so the refusal has to
  // come from the loader.
  unplaced->State->Size.SetPlacement({0, std::numeric_limits<float>::infinity(), 1, 0, 0, 1});
  EXPECT_EQ(LoadBlock(BlockOf(*unplaced)), nullptr);
  // Without a block the object keeps its defaults.
  TObjDataRec rec{kTypeCodeDimension};
  const TRef<TZnLink> empty = TznDimObj::LoadLinkObj(&rec, nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetObjKind(), kObjKindFreeDim);
  EXPECT_EQ(dynamic_cast<TznDimObj*>(empty.get())->State->Params.Slots, TDimParamObj::Defaults());
}

TEST_F(DimensionFile, DocumentFileAndClipboardCarryDimensionsAndGuides) {
  TZnDocument* doc = NewDocument();
  TznPageObj* page = doc->AddPage({210, 297});
  TRef<TznDimObj> dim = Sample();
  auto guide = MakeRef<TznDimObj>();
  guide->MakeXGuide({210, 297});
  // The page receives the reference detached from a temporary copy, so the local one stays valid
  // for the comparisons after loading.
  page->AddChild(TRef<TznDimObj>(dim).Detach(), -1, false);
  page->AddChild(TRef<TznDimObj>(guide).Detach(), -1, false);
  TZnDocument* loaded = Load(SavedBytes(doc));
  ASSERT_NE(loaded, nullptr);
  TznPageObj* loadedPage = loaded->PageList->GetPage(0);
  auto* dimBack = dynamic_cast<TznDimObj*>(loadedPage->GetChildObj(0));
  auto* guideBack = dynamic_cast<TznDimObj*>(loadedPage->GetChildObj(1));
  ASSERT_TRUE(dimBack && guideBack);
  ExpectSameState(*dim->State, *dimBack->State);
  ExpectSameState(*guide->State, *guideBack->State);
  EXPECT_EQ(guideBack->GetObjKind(), kObjKindGuide);
  // On its page the x guide runs at x = 0 from its label row to the
  // page's bottom edge.
  TDimPoints p;
  ASSERT_TRUE(guideBack->GetPoints(false, p));
  EXPECT_EQ(p[1].X, 0);
  EXPECT_EQ(p[3], (TPoint2D{0, 297}));

  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  // The bundle holds a clone, because the original already belongs to the page.
  objects->Add(dim->Clone().Detach());
  const auto bundle = MakeRef<TClipboardObject>(std::move(objects), MakeRef<TDocResourceList>());
  const TRef<TClipboardObject> read = ReadClipboardBundle(WriteClipboardBundle(*bundle), MillimetreWorkSpace());
  ASSERT_NE(read, nullptr);
  auto* pasted = dynamic_cast<TznDimObj*>(read->GetObject(0));
  ASSERT_NE(pasted, nullptr);
  ExpectSameState(*dim->State, *pasted->State);
}

TEST_F(DimensionFile, PreviewEditsBecomeAnUndoableChange) {
  TRef<TznDimObj> dim = Sample();
  dim->BeginPreview();
  dim->PreviewState->Params.SetInt(kDimKindSlot, dkHorizontal);
  dim->PreviewState->SetText("");
  // The change data is taken while the preview state still exists, before EndPreview. The object's
  // kind is checked afterwards to show that the edits never reached the real state.
  const TRef<TPreviewData> data = dim->CreatePreviewData();
  dim->EndPreview();
  ASSERT_NE(data, nullptr);
  const auto* changes = dynamic_cast<TPreviewData_ParamChanges*>(data.get());
  ASSERT_NE(changes, nullptr);
  EXPECT_EQ(changes->Changes->GetCount(), 2);  // dimension parameters and text
  EXPECT_EQ(dim->GetObjKind(), kObjKindFreeDim);
  // True applies the recorded changes and false takes them back, so the kind goes from free to
  // dynamic and back, and the text returns too.
  dim->ApplyPreviewData(data.get(), true);
  EXPECT_EQ(dim->GetObjKind(), kObjKindDynamicDim);
  dim->ApplyPreviewData(data.get(), false);
  EXPECT_EQ(dim->GetObjKind(), kObjKindFreeDim);
  EXPECT_EQ(dim->State->GetText(), "Sign width");
}

TEST_F(DimensionFile, CuttingOutputHoldsTheLinesAsCurvesAndLeavesGuidesOut) {
  TRef<TznDimObj> dim = Sample();
  auto root = MakeRef<TcmfGeneric>();
  dim->BuildOutputNode(*root, 10);
  // Two extension lines, the dimension line and (with a font) the label's
  // glyphs, each a closed curve in black.
  ASSERT_GE(root->GetChildCount(), 3);
  for (int32_t i = 0; i < root->GetChildCount(); ++i) {
    auto* geo = dynamic_cast<TcmfGeo*>(root->GetChild(i));
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->Attrs.FillRef, kBuiltInColorFillRef);
    EXPECT_GT(geo->FillPath->GetContourCount(), 0);
  }
  auto guide = MakeRef<TznDimObj>();
  guide->MakeYGuide({210, 297});
  auto none = MakeRef<TcmfGeneric>();
  guide->BuildOutputNode(*none, 10);
  EXPECT_EQ(none->GetChildCount(), 0);
}

}  // namespace
}  // namespace zn
