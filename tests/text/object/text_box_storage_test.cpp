/*
 * Saves a text object's two blocks into an in-memory block server and loads them back through the
 * text class's own loader, by a record that names the blocks by number. A good round trip must
 * give the same bytes when saved again and the same layout once measured and packed. Other records
 * have no block numbers, a foreign type code or a shortened stream block. The last test looks at
 * the record alone, to see which block number a transform clears.
 */
#include <gtest/gtest.h>

#include "document/persist/link_factory.h"
#include "geometry/matrix_obj.h"
#include "text/object/text_box.h"
#include "text_object_support.h"

namespace zn {
namespace {

class TextStorage : public test::TextObjectTest {
 protected:
  // Stores Text's blocks as numbers 7 and 8 and reads it back.
  TRef<TznTextBox> SaveAndLoad(TznTextBox& text, int32_t typeCode = kTypeCodeTextBox) {
    bool written = false;
    server->Blocks[7] = test::SavedBlock(text, 1, written);
    server->Blocks[8] = test::SavedBlock(text, 2, written);
    TObjDataRec rec{typeCode, 4};
    rec.Block(1) = 7;
    rec.Block(2) = 8;
    return Load(rec);
  }
  TRef<TznTextBox> Load(const TObjDataRec& rec) {
    // The cast gives null both for a refused load and for an object of another class, so the tests
    // see one kind of failure.
    const TRef<TZnLink> link = TznTextBox::LoadLinkObj(&rec, server.get());
    return TRef<TznTextBox>(dynamic_cast<TznTextBox*>(link.get()));
  }
  TRef<test::TBlockServer> server = MakeRef<test::TBlockServer>();
};

TEST_F(TextStorage, EmptyRecordLoadsAnEmptyText) {
  const TObjDataRec rec{kTypeCodeTextBox, 3};
  const TRef<TznTextBox> text = Load(rec);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->HasStream());
  EXPECT_EQ(text->GetTextData().Params.Slots, TTextParam().Slots);
  EXPECT_EQ(text->GetDataRec()->Id, 3);
  EXPECT_NE(text->GetGeoStamp(), 0) << "a loaded text has its own geometry stamp";
}

TEST_F(TextStorage, StyledParagraphsWithTabsSaveAgainByteForByte) {
  const TRef<TznTextBox> text = MakeText(u"one\ttwo\rthree\rfour", tkFrame, 20.0f, 400.0f);
  TZNTextStream& stream = *text->GetTextStream();
  stream.GetChar(2)->TextStyle()->SetIntVar(kStyleBold, 1);
  stream.GetChar(6)->TextStyle()->SetFloatVar(kStyleSize, 30.0f);
  stream.GetChar(9)->FillStyle()->SetParam(kFillRefSlot, 0x10FF0000);
  stream.GetChar(9)->TextStyle()->SetAlignment(kAlignCentre);
  stream.AddTabStop(60.0f);
  stream.AddTabStop(150.0f);
  // Measuring comes after the styles and tab stops, so that size 30 counts in the layout the
  // loaded copy is compared with.
  stream.MeasureAll();
  text->PackText(false);
  text->GetTextData().Name.SetText(u"Shop sign");

  const TRef<TznTextBox> loaded = SaveAndLoad(*text);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(Paragraphs(*loaded->GetTextStream()), 3);
  bool written = false;
  // SaveAndLoad left the original's bytes in the server, so saving the loaded text must reproduce
  // blocks 7 and 8.
  EXPECT_EQ(test::SavedBlock(*loaded, 1, written), server->Blocks[7]);
  EXPECT_EQ(test::SavedBlock(*loaded, 2, written), server->Blocks[8]);
  EXPECT_EQ(loaded->GetDataRec()->Block(2), 8);

  // Laid out again it stands where the original stood.
  loaded->GetTextStream()->FontResolver = stream.FontResolver;
  loaded->GetTextStream()->MeasureAll();
  loaded->PackText(false);
  for (int32_t i = 0; i < stream.GetCharCount(); ++i) {
    const TPackedCell* a = stream.GetChar(i)->Cell();
    const TPackedCell* b = loaded->GetTextStream()->GetChar(i)->Cell();
    // A character without a cell must lack one in both texts; only then can the positions be
    // compared.
    ASSERT_EQ(a == nullptr, b == nullptr) << i;
    if (!a) continue;
    EXPECT_FLOAT_EQ(a->X, b->X) << i;
    EXPECT_FLOAT_EQ(a->Y, b->Y) << i;
  }
}

TEST_F(TextStorage, RefusesOtherKindsAndDamagedBlocks) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  EXPECT_EQ(SaveAndLoad(*text, 300), nullptr) << "another type code";
  ASSERT_NE(SaveAndLoad(*text), nullptr);
  TObjDataRec rec{kTypeCodeTextBox, 4};
  rec.Block(1) = 7;
  rec.Block(2) = 8;
  // Block 7 stays intact, so each refusal comes from the stream block, which is restored before
  // the next cut.
  for (size_t cut : {size_t{0}, size_t{3}, server->Blocks[8].size() / 2}) {
    const std::vector<uint8_t> whole = server->Blocks[8];
    server->Blocks[8].resize(cut);
    EXPECT_EQ(Load(rec), nullptr) << "stream block cut to " << cut;
    server->Blocks[8] = whole;
  }
}

TEST_F(TextStorage, TransformRenewsOnlyTheStateBlock) {
  const TRef<TznTextBox> text = MakeText(u"ab");
  // Nonzero numbers stand for blocks already stored. The move changes the placement, which is in
  // block 1, so that number falls to 0 while the characters keep block 8.
  text->GetDataRec()->Block(1) = 7;
  text->GetDataRec()->Block(2) = 8;
  const TRef<TMatrixObj> move = TMatrixObj::CreateScaleOffset(1, 1, 5, 5);
  text->ApplyTransform(move.get(), 1);
  EXPECT_EQ(text->GetDataRec()->Block(1), 0);
  EXPECT_EQ(text->GetDataRec()->Block(2), 8);
}

}  // namespace
}  // namespace zn
