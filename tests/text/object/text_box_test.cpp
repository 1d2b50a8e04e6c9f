/*
 * Checks the text object from the outside: the kind numbers and blocks it reports, loading through
 * the registered link class, the marking of glyphs and the curves made from underlines. Storage
 * tests pass saved blocks through an in-memory server and a record that refers to them. The glyph
 * and underline tests need a stream that is measured first, since both work on what measuring and
 * placing leave in the characters.
 */
#include "text/object/text_box.h"

#include <gtest/gtest.h>

#include <map>

#include "document/persist/link_factory.h"
#include "text/text_stream_support.h"
#include "text_object_support.h"

namespace zn {
namespace {

using test::SavedBlock;
using test::TBlockServer;

TEST(TextBox, KindsAndStoredBlocks) {
  const auto box = MakeRef<TznTextBox>();
  EXPECT_FALSE(box->HasStream());
  EXPECT_EQ(box->GetDataRec()->TypeCode, 102);
  for (int32_t kind = tkArtistic; kind <= tkFrame; ++kind) {
    box->GetTextData().Params.SetInt(kTextKindSlot, kind);
    // The kind slot alone decides the number: tkArc, for example, gives 600 + 10 * 1 = 610.
    EXPECT_EQ(box->GetObjKind(), 600 + 10 * kind);
    // The result is a bit set by block number: (1 << 1) | (1 << 2) = 6.
    EXPECT_EQ(box->GetStreamKinds(), 6) << "blocks 1 and 2 for kind " << kind;
  }
  for (int32_t kind : {0, 3, 6}) {
    // Starts as true, so the check below proves that the call itself clears the flag.
    bool written = true;
    EXPECT_TRUE(SavedBlock(*box, kind, written).empty());
    EXPECT_FALSE(written) << "block " << kind;
  }
  bool written = false;
  EXPECT_EQ(SavedBlock(*box, 1, written).size(), 199u);
  EXPECT_TRUE(written);
  // An empty block still counts as written, unlike the unknown numbers above, which clear the
  // flag.
  EXPECT_TRUE(SavedBlock(*box, 2, written).empty()) << "no stream, no characters";
  EXPECT_TRUE(written);
}

class TextBoxStorage : public test::TextStreamTest {
 protected:
  void SetUp() override { CreatePersistantLinkFactory(); }
  void TearDown() override { FreePersistantLinkFactory(); }
};

TEST_F(TextBoxStorage, RegisteredClassLoadsBothBlocks) {
  // Registration needs the factory from SetUp and must come before LoadLink, which finds the
  // loader by the record's type code.
  RegisterTextBoxLinkClass();
  ASSERT_NE(PersistantLinkFactory()->FindLoader(kTypeCodeTextBox), nullptr);

  const auto box = MakeRef<TznTextBox>();
  box->SetTextStream(MakeStream(u"Open"));
  box->GetTextData().Params.SetInt(kTextKindSlot, tkArc);
  box->GetTextData().Name.SetText(u"Sign");
  auto server = MakeRef<TBlockServer>();
  bool written = false;
  server->Blocks[7] = SavedBlock(*box, 1, written);
  server->Blocks[8] = SavedBlock(*box, 2, written);
  TObjDataRec rec{kTypeCodeTextBox, 4};
  rec.Block(1) = 7;
  rec.Block(2) = 8;

  const TRef<TZnLink> link = PersistantLinkFactory()->LoadLink(&rec, server.get());
  auto* loaded = dynamic_cast<TznTextBox*>(link.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetObjKind(), 610);
  EXPECT_EQ(loaded->GetTextData().Name.GetText(), u"Sign");
  ASSERT_TRUE(loaded->HasStream());
  EXPECT_EQ(loaded->GetTextStream()->GetCharCount(), box->GetTextStream()->GetCharCount());
  EXPECT_EQ(loaded->GetDataRec()->Block(1), 7);

  // The first 29 bytes are the tag and the parameter header, and the 27 slots run up to byte 137,
  // so a cut at 100 falls among the slots.
  server->Blocks[7].resize(100);  // a damaged state drops the object
  EXPECT_EQ(PersistantLinkFactory()->LoadLink(&rec, server.get()), nullptr);
}

TEST_F(TextBoxStorage, MarksEveryCachedGlyphOnce) {
  const auto box = MakeRef<TznTextBox>();
  box->MarkCachedGlyphs();  // nothing without a stream
  box->SetTextStream(MakeStream(u"ab"));
  box->GetTextStream()->MeasureAll();
  box->PrepareResources();
  const TZNTextStream& stream = *box->GetTextStream();
  int32_t boxes = 0;
  for (int32_t i = 0; i < stream.GetCharCount(); ++i)
    if (const TGlyphBox* glyph = stream.GetChar(i)->GlyphBox()) {
      // Characters without a glyph box are skipped; a and b are different letters, so at least two
      // boxes must turn up.
      ++boxes;
      EXPECT_EQ(glyph->UseCount, 1) << i;
    }
  EXPECT_GE(boxes, 2);
}

TEST_F(TextBoxStorage, UnderlinesBecomePlacedQuadsInTheirFill) {
  const auto box = MakeRef<TznTextBox>();
  EXPECT_TRUE(box->GetUnderlineCurves().empty()) << "no stream";
  auto stream = MakeStream(u"ab");
  stream->MeasureAll();
  test::PlaceOnBaseline(*stream, 0, 0, 10);
  stream->UpdateUnderlines();
  box->SetTextStream(stream);
  EXPECT_TRUE(box->GetUnderlineCurves().empty()) << "nothing underlined";

  for (int32_t i = 0; i < stream->GetCharCount(); ++i) {
    stream->GetChar(i)->TextStyle()->SetFloatVar(kStyleSize, 10);
    stream->GetChar(i)->TextStyle()->SetIntVar(kStyleUnderline, 1);
  }
  stream->SetFillSlot(kFillRefSlot, 77, false);
  // The new size makes the earlier placement stale, so the characters are placed again and the
  // bounds renewed before the underlines are built from them.
  test::PlaceOnBaseline(*stream, 0, 0, 10);
  stream->UpdateBounds();
  stream->UpdateUnderlines();
  box->GetTextData().Params.SetOrigin({100.0f, 50.0f});
  const std::vector<TGeoCurvePtr> curves = box->GetUnderlineCurves();
  ASSERT_FALSE(curves.empty());
  for (const TGeoCurvePtr& curve : curves) {
    EXPECT_EQ(curve->Color, 77u);
    // The origin arrives in the curve's matrix, and the bounds below already include it: the
    // baseline at 0 in the text lies at 50 on the page.
    EXPECT_EQ(curve->GetMatrix().DX, 100.0f);
    const TRect2D bounds = curve->GetBounds();
    EXPECT_GE(bounds.Left, 100.0f - 1e-3f);
    EXPECT_LE(bounds.Right, 130.0f);
    EXPECT_NEAR((bounds.Top + bounds.Bottom) / 2, 50.0f, 10.0f) << "near the baseline";
    EXPECT_GT(bounds.Bottom, bounds.Top);
  }
}

}  // namespace
}  // namespace zn
