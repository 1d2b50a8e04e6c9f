/*
 * Saves clipboard objects to memory, inspects the bytes and loads them again. Clip builds a group
 * with one leaf, SavedClip turns it into file bytes and LoadClip reads such bytes back. The tests
 * also cross over to whole documents: the document loader refuses clipboard bytes, while the
 * clipboard loader accepts a document and returns its pages as objects.
 */
#include <gtest/gtest.h>

#include "document/file/doc_file_fixture.h"
#include "foundation/stream/byte_order.h"

namespace zn::test {
namespace {

using ClipboardFile = DocFileFixture;

TRef<TClipboardObject> Clip() {
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  auto* group = new TStoredLink;
  group->Values[0] = 10;
  AddLeaf(*group, 20);
  objects->Add(group);
  return MakeRef<TClipboardObject>(std::move(objects), MakeRef<TDocResourceList>());
}

std::vector<uint8_t> SavedClip(const TClipboardObject& clip) {
  auto memory = std::make_unique<TMemoryStream>();
  // Keeps access to the buffer after the stream has taken ownership of it; the reference is valid
  // only while the stream lives.
  TMemoryStream& bytes = *memory;
  TDataStream stream(std::move(memory));
  EXPECT_TRUE(TznDocSaver::SaveClipboardObject(&clip, &stream));
  return bytes.Bytes();
}

TRef<TClipboardObject> LoadClip(const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  TDataStream stream(std::move(memory));
  return TznDocSaver::LoadClipboardObject(&stream);
}

TEST_F(ClipboardFile, ObjectsTravelWithoutDocumentSectionsAndLoseTheirFileBlocks) {
  const std::vector<uint8_t> bytes = SavedClip(*Clip());
  // The file ends in a 25-byte trailer with the kind at byte 4 and the directory's offset in the
  // eight bytes from 5.
  EXPECT_EQ(bytes[bytes.size() - 25 + 4], kFileKindClipboard);
  EXPECT_FALSE(Contains(bytes, OpeningTag(kSecDocInfo)));
  EXPECT_FALSE(Contains(bytes, OpeningTag(kSecDocStat)));
  const int64_t directory = static_cast<int64_t>(LoadLE64(bytes.data() + bytes.size() - 25 + 5));
  // Directory entries are 21 bytes each and are found by index, so a section that isn't written
  // keeps its place as zeros.
  for (TznDirectoryIndex entry : {kDirDocInfo, kDirDocStat})
    EXPECT_TRUE(std::all_of(bytes.begin() + directory + 21 * entry, bytes.begin() + directory + 21 * (entry + 1),
                            [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(Load(bytes), nullptr) << "not a document";

  TRef<TClipboardObject> loaded = LoadClip(bytes);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->GetObjectCount(), 1);
  auto* group = dynamic_cast<TStoredLink*>(loaded->GetObject(0));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Values[0], 10);
  ASSERT_EQ(group->GetChildCount(), 1);
  const TObjDataRec& leaf = dynamic_cast<TStoredLink*>(group->GetChildObj(0))->DataRec;
  EXPECT_EQ(leaf.ParentId, 0);
  EXPECT_EQ(leaf.Block(1), 0);
}

TEST_F(ClipboardFile, AnyContainerKindReadsAsObjects) {
  TRef<TClipboardObject> fromDocument = LoadClip(SavedBytes(SampleDocument()));
  ASSERT_TRUE(fromDocument);
  EXPECT_EQ(fromDocument->GetObjectCount(), 2) << "the two pages";
  std::vector<uint8_t> truncated = SavedClip(*Clip());
  // The trailer is found from the end, so one lost byte is enough to make the load fail.
  truncated.pop_back();
  EXPECT_EQ(LoadClip(truncated), nullptr);
  // The casts pick between the two overloads, as a bare nullptr would be ambiguous.
  EXPECT_FALSE(TznDocSaver::SaveClipboardObject(static_cast<const TClipboardObject*>(nullptr), nullptr));
  EXPECT_FALSE(TznDocSaver::SaveClipboardObject(static_cast<TZnDocument*>(nullptr), nullptr));
}

}  // namespace
}  // namespace zn::test
