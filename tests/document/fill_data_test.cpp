/*
 * Sends fill references through the tagged block format of WriteFillData and ReadFillData and
 * checks what arrives. A block holds a begin tag, a kind, the data of that kind, an integer 0 and
 * an end tag. Both directions resolve colours, gradients and textures through the document server
 * registered at that moment, so tests that move a fill switch the server between writing and
 * reading. Damaged or unusual blocks are made by changing good bytes or writing the parts by hand.
 */
#include "document/fill_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "document_fixture.h"
#include "foundation/stream/data_stream.h"
#include "support/catalogued_texture.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::DocumentFixture;

// Hands back the bytes even when writing fails; ok tells the two apart. The result is a copy,
// since the memory stream dies with out.
std::vector<uint8_t> Written(int32_t ref, bool& ok) {
  TDataStream out(std::make_unique<TMemoryStream>());
  ok = WriteFillData(ref, out);
  return static_cast<const TMemoryStream*>(out.Stream())->Bytes();
}

bool ReadBack(const std::vector<uint8_t>& bytes, int32_t& ref) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing left the position at the end, where nothing could be read.
  memory->SetPosition(0);
  TDataStream in(std::move(memory));
  return ReadFillData(in, ref);
}

class FillData : public DocumentFixture {};

TEST_F(FillData, ReferencesRoundTrip) {
  const int32_t colour = AddColor(0.2f, 0.4f, 0.6f, u"Ocean");
  const int32_t gradient = AddGradient(document, 0xFF0000FF, 0xFFFF0000) | kGradientFillRef;
  const int32_t texture = AddTexture(document, test::MemoryTexture(4, 4, 0xFF00FF00)) | kTextureFillRef;
  (void)texture;
  for (int32_t ref : {-1, 0x10FF8040, 0x10000000, colour, gradient}) {
    SCOPED_TRACE(testing::Message() << std::hex << ref);
    bool ok = false;
    const std::vector<uint8_t> bytes = Written(ref, ok);
    ASSERT_TRUE(ok);
    // A value no case uses, so a reference that was never set is noticed.
    int32_t back = 12345;
    EXPECT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(back, ref) << "an equal resource of the document is reused";
  }
  // Reading found the existing entries and added no duplicates.
  EXPECT_EQ(Colors(document)->GetCount(), 1);
  EXPECT_EQ(Gradients(document)->GetCount(), 1);
}

TEST_F(FillData, ResourcesTravelIntoAnotherDocument) {
  // Pushes Ocean to index 1 here. In the empty target it becomes index 0, which shows that the
  // reference is renumbered on arrival.
  AddColor(0.1f, 0.2f, 0.3f, u"First");
  const int32_t colour = AddColor(0.2f, 0.4f, 0.6f, u"Ocean");
  const int32_t gradient = AddGradient(document, 0xFF0000FF, 0xFFFF0000, kGradRadial) | kGradientFillRef;
  bool ok = false;
  const auto colourBytes = Written(colour, ok);
  ASSERT_TRUE(ok);
  const auto gradientBytes = Written(gradient, ok);
  ASSERT_TRUE(ok);

  test::TTestDocument* other = NewDocument();
  // From here on, reading adds to the other document.
  GlobalServerRegistry()->SetDocServer(other->Servers.get());
  int32_t ref = 0;
  ASSERT_TRUE(ReadBack(colourBytes, ref));
  EXPECT_EQ(ref, 0);
  EXPECT_EQ(Colors(other)->GetColorName(0), "Ocean");
  ASSERT_TRUE(ReadBack(gradientBytes, ref));
  EXPECT_EQ(ref, kGradientFillRef);
  EXPECT_EQ(Gradients(other)->GetGradient(0)->Gradient()->Kind, kGradRadial);
}

TEST_F(FillData, KindsWithoutAPortableResourceAreNotWritten) {
  // The first four are kinds that cannot travel; the last three name an index 9 that does not
  // exist.
  for (int32_t ref : {0x70000001, static_cast<int32_t>(0xC0000000), static_cast<int32_t>(0xD0000000), 0x20000001,
                      0x00000009, 0x40000009, 0x60000009}) {
    // Starts as true, so the writer has to clear it.
    bool ok = true;
    Written(ref, ok);
    EXPECT_FALSE(ok) << std::hex << ref;
  }
}

TEST_F(FillData, TexturesComeFromTheTextureLibrary) {
  // A memory texture has no catalogue entry, so it cannot be read back.
  const int32_t texture = AddTexture(document, test::MemoryTexture(4, 4, 0xFF00FF00, 77)) | kTextureFillRef;
  bool ok = false;
  const auto bytes = Written(texture, ok);
  // Writing succeeds all the same; the missing entry matters when the block is read.
  ASSERT_TRUE(ok);
  int32_t ref = 0;
  EXPECT_FALSE(ReadBack(bytes, ref));
  EXPECT_EQ(ref, -1);
}

TEST_F(FillData, CataloguedTexturesTravelByTheirId) {
  test::TTempFolder folder;
  test::WriteCataloguedTexture(folder / "t/stone.texture", 0x10);
  textureServer->AddExtraFolder(folder / "t");
  const TRef<TStoredTexture32> stone = textureServer->LoadTexture(0x10);
  ASSERT_TRUE(stone);
  const int32_t ref = AddTexture(document, stone) | kTextureFillRef;

  bool ok = false;
  const auto bytes = Written(ref, ok);
  ASSERT_TRUE(ok);
  test::TTestDocument* other = NewDocument();
  // Occupies index 0, so the arriving texture must get index 1 and a reference of 1 with the
  // texture kind.
  AddTexture(other, test::MemoryTexture(1, 1, 0));
  GlobalServerRegistry()->SetDocServer(other->Servers.get());
  int32_t back = 0;
  ASSERT_TRUE(ReadBack(bytes, back));
  EXPECT_EQ(back, 1 | kTextureFillRef);
  EXPECT_EQ(Textures(other)->GetTexture(1)->Texture()->GetID(), 0x10);
}

TEST_F(FillData, DamagedBlocksReadAsFalse) {
  bool ok = false;
  const auto good = Written(0x10FF8040, ok);
  ASSERT_TRUE(ok);
  int32_t ref = 0;
  // Tries every proper prefix, from no bytes up to one byte short.
  for (size_t size = 0; size < good.size(); ++size) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(ReadBack(cut, ref)) << "cut at " << size;
  }
  std::vector<uint8_t> badTag = good;
  // The tag follows its 4 length bytes, so this spoils its first character.
  badTag[4] = '#';
  EXPECT_FALSE(ReadBack(badTag, ref));
  EXPECT_EQ(ref, -1);
  std::vector<uint8_t> badTrailer = good;
  badTrailer[good.size() - 1] = 'x';
  EXPECT_FALSE(ReadBack(badTrailer, ref));
  // The end tag is checked last, when the reference has already been set, so callers must go by
  // the result and not by ref.
  EXPECT_EQ(ref, 0x10FF8040) << "keeps what was set";
  std::vector<uint8_t> badZero = Written(-1, ok);
  // 4 length bytes, 14 tag characters and 4 bytes of kind put the data at offset 22.
  badZero[4 + 14 + 4] = 1;  // the kind-0 data must be 0
  EXPECT_FALSE(ReadBack(badZero, ref));
}

TEST_F(FillData, NumbersThatAreNotFiniteAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TUniColorRec colour;
  colour.Model = cmRGB;
  // One bad channel is enough to refuse the colour.
  colour.Channels[1] = nan;
  auto gradient = MakeRef<TGradRange>();
  gradient->SetTwoColors(0xFF000000, 0xFFFFFFFF);
  gradient->Angle = std::numeric_limits<float>::infinity();
  for (int32_t kind : {fkDocumentColor, fkGradient}) {
    TDataStream out(std::make_unique<TMemoryStream>());
    out.WriteAnsiString(kBeginFillDataTag);
    out.WriteInteger(kind);
    if (kind == fkDocumentColor) {
      WriteUniColorRec(out, colour);
      out.WriteWideString(u"Bad");
    } else {
      gradient->SaveToStream(out);
    }
    out.WriteInteger(0);
    out.WriteAnsiString(kEndFillDataTag);
    int32_t ref = 0;
    EXPECT_FALSE(ReadBack(static_cast<const TMemoryStream*>(out.Stream())->Bytes(), ref)) << kind;
  }
  // The refusal comes before anything is added to the document.
  EXPECT_EQ(Colors(document)->GetCount(), 0);
  EXPECT_EQ(Gradients(document)->GetCount(), 0);
}

TEST_F(FillData, RgbBlocksAlwaysGiveRgbReferences) {
  TDataStream out(std::make_unique<TMemoryStream>());
  out.WriteAnsiString(kBeginFillDataTag);
  out.WriteInteger(fkBuiltInColor);
  // The low 24 bits, FF8040, are kept and the leading digit is replaced by 1, giving 0x10FF8040.
  out.WriteInteger(0x50FF8040);  // high bits that no writer stores
  out.WriteInteger(0);
  out.WriteAnsiString(kEndFillDataTag);
  int32_t ref = 0;
  EXPECT_TRUE(ReadBack(static_cast<const TMemoryStream*>(out.Stream())->Bytes(), ref));
  EXPECT_EQ(ref, 0x10FF8040);
}

TEST_F(FillData, KindsWithoutDataReadAsNone) {
  TDataStream out(std::make_unique<TMemoryStream>());
  out.WriteAnsiString(kBeginFillDataTag);
  out.WriteInteger(5);  // a logo: no data
  out.WriteInteger(0);
  out.WriteAnsiString(kEndFillDataTag);
  int32_t ref = 0;
  // Unlike a damaged block this one counts as read, with -1 for no fill.
  EXPECT_TRUE(ReadBack(static_cast<const TMemoryStream*>(out.Stream())->Bytes(), ref));
  EXPECT_EQ(ref, -1);
}

}  // namespace
}  // namespace zn
