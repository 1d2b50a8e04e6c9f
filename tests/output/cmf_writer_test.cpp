/*
 * Writes pages to memory with TcmfWriter, reads them back, and compares either the bytes or the
 * rebuilt tree. The damage tests start from a good file, overwrite one number at a computed offset
 * with Put, and check how much of the tree survives. Those offsets rest on the layout: node
 * records start at byte 0, each followed by its own data, and the info record and the trailer
 * close the file. A change to a stored size or to the order of fields therefore moves the offsets
 * used here. The last two tests do the same for a plain list of curves.
 */
#include "output/metafile/cmf_writer.h"

#include <gtest/gtest.h>

#include <limits>

#include "byte_patch.h"
#include "foundation/resources/file_res.h"
#include "output/metafile/curve_list_stream.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_image.h"
#include "resources/texture/texture_records.h"
#include "resources/texture/texture_resample.h"

namespace zn {
namespace {

using test::Get;
using test::Put;

// The 12 bytes ahead of the attributes hold the parent index at 4 and the node kind at 8, which is
// where the tests below patch them.
constexpr size_t kNodeRecord = 12 + TcmfNodeAttrs::kStoredSize;
constexpr size_t kTail = CmfInfoRecord::kStoredSize + CmfTrailer::kStoredSize;

// Gives a rectangle of four points. Colour and tag are set to values other than zero so that a
// round trip which loses them can be noticed.
TGeoCurvePtr Square(float x, float size) {
  auto curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AddRect({x, 0, x + size, size});
  curve->EndUpdate();
  curve->Color = 3;
  curve->Tag = 5;
  return curve;
}

// The pattern depends on the index alone, so a second call with the same size gives the same
// pixels to compare with. The shift leaves 24 bits, so the alpha byte stays 0xFF.
std::unique_ptr<TBitmap32> Pixels(int32_t w, int32_t h) {
  auto bitmap = std::make_unique<TBitmap32>(w, h);
  for (int32_t i = 0; i < w * h; ++i) bitmap->Bits()[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  return bitmap;
}

TRef<TcmfImage> Image(bool withClip) {
  auto image = MakeRef<TcmfImage>();
  image->SetBitmap(Pixels(5, 3));
  // Three corners place the picture: 5 x 3 pixels at one unit each from (10, 20), which makes the
  // bounds (10, 20, 15, 23).
  image->Placement = {{10, 20}, {15, 20}, {10, 23}};
  image->Attrs.Bounds = PlacementBounds(image->Placement);  // as an export sets them
  if (withClip) image->SetClipPath(Square(10, 3));
  return image;
}

std::vector<uint8_t> Written(const TcmfFile& file) {
  TMemoryStream stream;
  EXPECT_TRUE(TcmfWriter().WriteCmfFile(&file, stream));
  return stream.Bytes();
}

// The stream is passed on without being rewound, so the reader must find its own way to the
// trailer and the nodes.
TRef<TcmfFile> Read(const std::vector<uint8_t>& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), int64_t(bytes.size()));
  return TcmfWriter().ReadCmfFile(stream);
}

// The trailer is the last thing in the file and is copied from the end; bytes must hold at least
// one whole trailer.
CmfTrailer TrailerOf(const std::vector<uint8_t>& bytes) {
  CmfTrailer::TStoredBytes raw;
  std::copy(bytes.end() - raw.size(), bytes.end(), raw.begin());
  return CmfTrailer::FromBytes(raw);
}

// A page with every kind of node and resource.
TRef<TcmfFile> FullPage() {
  auto file = MakeRef<TcmfFile>();
  file->Bounds = {0, 0, 210, 297};
  file->Title = u"Shop front";
  file->Bleed = 3;
  TUniColorRec red;
  red.Model = cmRGB;
  red.Channels[0] = 1;
  file->Colors.push_back(MakeRef<TuniColorObj>(red, u"Red"));
  file->Gradients.push_back(MakeDefaultGradient());
  // ID 0: a texture's stream form does not carry its resource ID.
  TFileResHeader header;
  InitFileResHeader(0, kTextureResKind, header);
  auto bitmap = Pixels(4, 4);
  // Worked out before the call below, because the order in which arguments are evaluated is not
  // fixed and the bitmap might already have been moved away.
  const uint8_t kind = GetBitmapPixelKind(*bitmap);
  file->Textures.push_back(MakeRef<TStoredTexture32>(TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kind)));

  auto group = MakeRef<TcmfGroup>();
  group->GroupFillMode = 2;
  group->Attrs.FillRef = 0x20000000;
  auto geo = MakeRef<TcmfGeo>();
  geo->SetFillPath(Square(0, 10));
  geo->SetOutlinePath(Square(1, 8));
  geo->Attrs.Bounds = {0, 0, 10, 10};
  // A reserved value has no meaning to the test, but it must come back unchanged, and so it is set
  // to something other than zero.
  geo->Attrs.Reserved[35] = 9;
  group->AddChild(geo);
  file->Root->AddChild(group);
  file->Root->AddChild(Image(true));
  return file;
}

TEST(CmfWriter, RootOnlyPageHoldsNodeInfoAndTrailer) {
  auto file = MakeRef<TcmfFile>();
  const std::vector<uint8_t> bytes = Written(*file);
  ASSERT_EQ(bytes.size(), kNodeRecord + kTail);
  const CmfTrailer t = TrailerOf(bytes);
  EXPECT_EQ(t.Magic, kCmfMagic);
  EXPECT_EQ(t.Version, 1);
  EXPECT_EQ(t.NodeCount, 1);
  EXPECT_EQ(t.InfoSize, 1304);
  EXPECT_EQ(t.InfoOffset, int64_t(kNodeRecord));
  // One comparison covers four offsets, since the OR is zero only if each is zero. For the nodes 0
  // is a real position, the start of the file; the other three sections are empty.
  EXPECT_EQ(t.GradientOffset | t.TextureOffset | t.ColorOffset | t.NodeOffset, 0);
  EXPECT_EQ(Get<int32_t>(bytes, 4), -1);  // the root has no parent
  TMemoryStream none;
  EXPECT_FALSE(TcmfWriter().WriteCmfFile(nullptr, none));
  EXPECT_EQ(none.GetSize(), 0);
}

TEST(CmfWriter, WriteReadWriteIsByteIdentical) {
  const std::vector<uint8_t> first = Written(*FullPage());
  TRef<TcmfFile> read = Read(first);
  ASSERT_TRUE(read);
  const std::vector<uint8_t> second = Written(*read);
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "at " << i << " of " << first.size();

  // Equal bytes alone would not show a field that the writer leaves out both times, so values are
  // also checked on the tree that was read.
  EXPECT_EQ(read->Title, u"Shop front");
  EXPECT_EQ(read->Bleed, 3);
  EXPECT_EQ(read->Bounds, (TRect2D{0, 0, 210, 297}));
  EXPECT_EQ(read->Colors.size(), 1u);
  EXPECT_EQ(read->Gradients.size(), 1u);
  EXPECT_EQ(read->Textures.size(), 1u);
  ASSERT_EQ(read->Root->GetChildCount(), 2);
  auto* group = dynamic_cast<TcmfGroup*>(read->Root->GetChild(0));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GroupFillMode, 2);
  auto* geo = dynamic_cast<TcmfGeo*>(group->GetChild(0));
  ASSERT_TRUE(geo && geo->FillPath && geo->OutlinePath);
  EXPECT_EQ(geo->FillPath->Tag, 5);
  EXPECT_EQ(geo->Attrs.Reserved[35], 9);
  auto* image = dynamic_cast<TcmfImage*>(read->Root->GetChild(1));
  ASSERT_TRUE(image && image->Bitmap && image->ClipPath);
  EXPECT_TRUE(std::equal(image->Bitmap->Bits(), image->Bitmap->Bits() + 15, Pixels(5, 3)->Bits()));
  EXPECT_EQ(image->Attrs.Bounds, (TRect2D{10, 20, 15, 23}));
}

TEST(CmfWriter, NodesWithoutOptionalPartsRoundTrip) {
  auto file = MakeRef<TcmfFile>();
  file->Root->AddChild(MakeRef<TcmfGeo>());
  auto geo = MakeRef<TcmfGeo>();
  geo->SetFillPath(TGeoCurve::Create());  // no points: not written
  file->Root->AddChild(geo);
  auto blank = MakeRef<TcmfImage>();  // no pixels: ends at an end tag
  blank->Placement = {{0, 0}, {1, 0}, {0, 1}};
  file->Root->AddChild(blank);
  auto unclipped = Image(false);
  // Deliberately wrong bounds: the reader works them out again from the placement, and the last
  // check expects (10, 20, 15, 23).
  unclipped->Attrs.Bounds = {0, 0, 1, 1};
  file->Root->AddChild(unclipped);
  const std::vector<uint8_t> bytes = Written(*file);
  // With N for a node record, the first geo ends with a zero tag at 2N and the second with one at
  // 3N + 4. The blank image's 24 bytes of placement start at 4N + 8, and its end tag follows them.
  // The last image therefore starts at 4N + 36, and its first tag lies at 5N + 36 + 24.
  EXPECT_EQ(Get<int32_t>(bytes, 2 * kNodeRecord), 0);
  EXPECT_EQ(Get<int32_t>(bytes, 3 * kNodeRecord + 4), 0);
  EXPECT_EQ(Get<int32_t>(bytes, 4 * kNodeRecord + 8 + 24), ctEnd);
  EXPECT_EQ(Get<int32_t>(bytes, 5 * kNodeRecord + 12 + 2 * 24), ctBitmap);  // no clip record

  TRef<TcmfFile> read = Read(bytes);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Root->GetChildCount(), 4);
  auto* blankRead = dynamic_cast<TcmfImage*>(read->Root->GetChild(2));
  ASSERT_TRUE(blankRead);
  EXPECT_FALSE(blankRead->Bitmap);
  for (int32_t k = 0; k < 2; ++k) {
    auto* empty = dynamic_cast<TcmfGeo*>(read->Root->GetChild(k));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->FillPath || empty->OutlinePath);
  }
  auto* image = dynamic_cast<TcmfImage*>(read->Root->GetChild(3));
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->Bitmap);
  EXPECT_FALSE(image->ClipPath);
  EXPECT_EQ(image->Attrs.Bounds, (TRect2D{10, 20, 15, 23}));  // from the placement
}

// The stored title has one byte per character and room for 255. Of 300 letters 255 come back, and
// each of the three Cyrillic letters, which the code page lacks, becomes a question mark.
TEST(CmfWriter, TitleIsCutAndKeptIn8BitText) {
  struct TCase {
    std::u16string title, expected;
  } cases[] = {
      {std::u16string(300, u'x'), std::u16string(255, u'x')},
      {u"Caf\u00e9 \u20ac5", u"Caf\u00e9 \u20ac5"},  // both exist in Windows-1252
      {u"\u0417\u0430\u043c", u"???"},
  };
  for (const TCase& c : cases) {
    auto file = MakeRef<TcmfFile>();
    file->Title = c.title;
    TRef<TcmfFile> read = Read(Written(*file));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Title, c.expected);
  }
}

TEST(CmfWriter, InfoRecordOfAnotherSizeReadsWhatFits) {
  auto file = MakeRef<TcmfFile>();
  file->Title = u"Sign";
  file->Bleed = 2;
  std::vector<uint8_t> bytes = Written(*file);
  // The info size sits 24 bytes into the trailer. Only this number is patched and the stored
  // record keeps its 1304 bytes, so the reader must limit what it takes to the fields that it
  // knows and that the size covers.
  const size_t sizeAt = bytes.size() - CmfTrailer::kStoredSize + 24;
  Put(bytes, sizeAt, int32_t{5000});  // a later, larger record
  TRef<TcmfFile> larger = Read(bytes);
  ASSERT_TRUE(larger);
  EXPECT_EQ(larger->Title, u"Sign");
  EXPECT_EQ(larger->Bleed, 2);
  Put(bytes, sizeAt, int32_t{24});  // stops before the title
  TRef<TcmfFile> smaller = Read(bytes);
  ASSERT_TRUE(smaller);
  // Fields beyond the claimed size keep the defaults of a new file.
  EXPECT_EQ(smaller->Title, u"");
  EXPECT_EQ(smaller->Bleed, 0);
}

// Skipped entries add neither bytes nor counts, so the file is as long as a page with a root
// alone. A count taken from the lists instead would send the reader looking for records that were
// never written.
TEST(CmfWriter, TrailerCountsOnlyRecordsWritten) {
  auto file = MakeRef<TcmfFile>();
  file->Colors.push_back(MakeDefaultGradient());  // wrong class: skipped
  file->Textures.push_back(MakeRef<TStoredTexture32>(MakeRef<TFileTexture32>()));  // no image: skipped
  const std::vector<uint8_t> bytes = Written(*file);
  EXPECT_EQ(bytes.size(), kNodeRecord + kTail);
  const CmfTrailer t = TrailerOf(bytes);
  EXPECT_EQ(t.ColorCount, 0);
  EXPECT_EQ(t.TextureCount, 0);
  EXPECT_TRUE(Read(bytes));
}

TEST(CmfReader, RefusesDamagedFiles) {
  auto file = MakeRef<TcmfFile>();
  file->Root->AddChild(MakeRef<TcmfGroup>());
  auto geo = MakeRef<TcmfGeo>();
  geo->SetFillPath(Square(0, 4));
  file->Root->AddChild(geo);
  const std::vector<uint8_t> good = Written(*file);
  // The group's record is followed by 4 bytes of its own, hence the extra 4 before the geo. In the
  // geo, the fill tag takes 4 bytes and the point count lies 40 bytes into the curve header.
  const size_t group = kNodeRecord, geoAt = 2 * kNodeRecord + 4;
  struct TCase {
    const char* name;
    size_t offset;
    int32_t value;
  } cases[] = {
      {"self parent", group + 4, 1},
      {"forward parent", group + 4, 2},
      {"unknown kind", group + 8, 7},
      {"huge point count", geoAt + kNodeRecord + 4 + 40, 0x7FFFFFFF},
      {"bad magic", good.size() - CmfTrailer::kStoredSize, 1},
      {"node offset past end", good.size() - CmfTrailer::kStoredSize + 56, 0x7FFFFFFF},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = good;
    Put(bytes, c.offset, c.value);
    TRef<TcmfFile> read = Read(bytes);
    // A node that fails ends the node section: the tree, if any, keeps only
    // the nodes before it.
    if (read) {
      EXPECT_LT(read->Root->GetChildCount(), 2) << c.name;
    }
  }
  EXPECT_FALSE(Read({}));
  // The last 100 bytes cannot hold the 1304-byte info record that the trailer points to.
  EXPECT_FALSE(Read(std::vector<uint8_t>(good.end() - 100, good.end())));
}

TEST(CmfReader, ParentMustBeAnEarlierNode) {
  auto file = MakeRef<TcmfFile>();
  file->Root->AddChild(MakeRef<TcmfGroup>());
  std::vector<uint8_t> bytes = Written(*file);
  // The group is node 1, so 1 names itself, while 2 and 100 name no node in this file. Each makes
  // the whole read fail.
  for (int32_t parent : {1, 2, 100}) {
    Put(bytes, kNodeRecord + 4, parent);
    EXPECT_FALSE(Read(bytes)) << parent;
  }
  Put(bytes, kNodeRecord + 4, int32_t{-5});  // negative: under the root
  TRef<TcmfFile> read = Read(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Root->GetChildCount(), 1);
}

// A walk with one call per level would need 20,000 nested calls, enough to threaten the stack.
// Writing, reading, flattening and finally releasing both trees all pass through this depth. The
// count at the end includes the root.
TEST(CmfReader, DeepChainReadsAndGoesWithoutRecursion) {
  auto file = MakeRef<TcmfFile>();
  TcmfGeneric* last = file->Root.get();
  for (int k = 0; k < 20000; ++k) {
    auto group = MakeRef<TcmfGroup>();
    last->AddChild(group);
    // The plain pointer stays valid after group goes out of scope because the parent holds a
    // reference to the child.
    last = group.get();
  }
  TRef<TcmfFile> read = Read(Written(*file));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Flatten().size(), 20001u);
}

TEST(CmfReader, BitmapSizesAreBoundedByTheBytes) {
  auto file = MakeRef<TcmfFile>();
  file->Root->AddChild(Image(false));
  const std::vector<uint8_t> good = Written(*file);
  // Skips the root, the image's record, 24 bytes of placement and the 4-byte tag. Width, height
  // and data length follow, 4 bytes each.
  const size_t bitmapAt = kNodeRecord + kNodeRecord + 24 + 4;
  struct TCase {
    const char* name;
    int32_t width, height, length;
  } cases[] = {
      {"huge", 100000, 100000, 60},
      {"more pixels than packed bytes", 1000, 1000, 60},
      {"length past the end", 5, 3, 1 << 30},
      {"zero width", 0, 3, 60},
      {"negative length", 5, 3, -1},
  };
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = good;
    Put(bytes, bitmapAt, c.width);
    Put(bytes, bitmapAt + 4, c.height);
    Put(bytes, bitmapAt + 8, c.length);
    TRef<TcmfFile> read = Read(bytes);
    // Unlike a bad parent index, a bad bitmap costs the image node but not the file.
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->Root->GetChildCount(), 0) << c.name;
  }
}

TEST(CmfReader, NumbersThatAreNotFiniteEndTheNodes) {
  // A geo node after the root: its record, the fill tag, the curve header,
  // then the points.
  auto file = MakeRef<TcmfFile>();
  auto geo = MakeRef<TcmfGeo>();
  geo->SetFillPath(Square(0, 4));
  file->Root->AddChild(geo);
  const std::vector<uint8_t> good = Written(*file);
  const size_t attrsAt = kNodeRecord + 12, curveAt = 2 * kNodeRecord + 4;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  struct TCase {
    const char* name;
    size_t offset;
    float value;
  } cases[] = {
      {"point X", curveAt + TGeoCurveHeader::kStoredSize, kNaN},
      {"point Y", curveAt + TGeoCurveHeader::kStoredSize + 4, -kInf},
      {"curve matrix", curveAt + 24, kInf},
      {"fill matrix", attrsAt + 16, kNaN},
      {"bounds", attrsAt + 16 + 4 * 20, -kInf},
  };
  // The undamaged file gives one child, so a count of 0 below comes from the patched number.
  ASSERT_EQ(Read(good)->Root->GetChildCount(), 1);
  for (const TCase& c : cases) {
    std::vector<uint8_t> bytes = good;
    Put(bytes, c.offset, c.value);
    TRef<TcmfFile> read = Read(bytes);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->Root->GetChildCount(), 0) << c.name;
  }

  auto pictured = MakeRef<TcmfFile>();
  pictured->Root->AddChild(Image(true));
  std::vector<uint8_t> bytes = Written(*pictured);
  Put(bytes, 2 * kNodeRecord + 4, kNaN);  // the placement's first corner, Y
  TRef<TcmfFile> read = Read(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Root->GetChildCount(), 0);
}

TEST(CurveListStream, EmptyListWritesNothingAndEmptyStreamReadsNone) {
  TMemoryStream stream;
  WriteCurveListStream(stream, {});
  // An empty list leaves out even the list header, and reading an empty stream gives an empty list
  // instead of an error.
  EXPECT_EQ(stream.GetSize(), 0);
  EXPECT_TRUE(ReadCurveListStream(stream).empty());
  auto square = Square(0, 10);
  WriteCurveListStream(stream, {square.get()});
  stream.SetPosition(0);
  const auto curves = ReadCurveListStream(stream);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0]->GetPointCount(), square->GetPointCount());
}

TEST(CurveListStream, StopsAtARecordClaimingTooManyPoints) {
  auto square = Square(0, 10);
  TMemoryStream stream;
  WriteCurveListStream(stream, {square.get(), square.get(), square.get()});
  std::vector<uint8_t> bytes = stream.Bytes();
  // The second record starts after the list header and one whole curve: its header and four
  // points. The check below confirms that the offset lands on a point count.
  const size_t second = kCurveListHeaderSize + TGeoCurveHeader::kStoredSize + 4 * kCurvePtSize;
  ASSERT_EQ(Get<int32_t>(bytes, second + 40), 4);
  Put(bytes, second + 40, int32_t{2000000});
  TMemoryStream damaged;
  damaged.Write(bytes.data(), int64_t(bytes.size()));
  damaged.SetPosition(0);
  // The first curve is kept. The third is intact but lost, since its position depends on the
  // length of the second.
  EXPECT_EQ(ReadCurveListStream(damaged).size(), 1u);
}

}  // namespace
}  // namespace zn
