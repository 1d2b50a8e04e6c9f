#pragma once
// The stage of the document file tests: the document model's stage with a
// link factory knowing pages and the test's storable link, and a small
// document of two pages, the first holding a group of two leaves.
#include <cstring>
#include <vector>

#include "document/file/doc_saver.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/persist/link_factory.h"
#include "document/persist/persist_fakes.h"
#include "drawing/link_numbers.h"

namespace zn::test {

// A storable link under Parent whose kinds 1 and 3 hold Value and Value + 1.
inline TStoredLink* AddLeaf(TZnLink& parent, int32_t value) {
  auto* leaf = new TStoredLink;
  leaf->Values[0] = value;
  leaf->Values[2] = value + 1;
  parent.AddChild(leaf, -1, false);
  return leaf;
}

class DocFileFixture : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    CreatePersistantLinkFactory();
    RegisterPageLinkClass();
    RegisterLinkClass<TStoredLink>(kTestTypeCode);
  }
  void TearDown() override {
    DocModelFixture::TearDown();
    FreePersistantLinkFactory();
    ResetLinkNumbers();
  }

  // Two pages; the first holds a group (value 10) with leaves 20 and 30.
  TZnDocument* SampleDocument() {
    TZnDocument* doc = NewDocument();
    TznPageObj* first = doc->AddPage({210, 297});
    doc->AddPage({297, 420});
    TStoredLink* group = AddLeaf(*first, 10);
    AddLeaf(*group, 20);
    AddLeaf(*group, 30);
    doc->DocInfo->SetText(0, u"Sign Shop");
    doc->DocStat.Bytes[100] = 0x5A;
    return doc;
  }

  // The bytes of a document saved into memory.
  static std::vector<uint8_t> SavedBytes(TZnDocument* doc) {
    auto memory = std::make_unique<TMemoryStream>();
    TMemoryStream& bytes = *memory;
    TDataStream stream(std::move(memory));
    EXPECT_TRUE(TznDocSaver::SaveDocumentStream(doc, &stream));
    return bytes.Bytes();
  }

  // A document read from Bytes, kept for shutting down; null when unreadable.
  TZnDocument* Load(const std::vector<uint8_t>& bytes) {
    auto memory = std::make_unique<TMemoryStream>();
    memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    TDataStream stream(std::move(memory));
    TRef<TZnDocument> doc = TznDocSaver::LoadDocumentStream(&stream);
    if (!doc) return nullptr;
    documents.push_back(doc);
    return doc.get();
  }

  // The directory found through the trailer of Bytes.
  static TznDirectory SavedDirectory(const std::vector<uint8_t>& bytes) {
    TznFileTrailer::TStoredBytes tail;
    std::copy(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end(), tail.begin());
    TznDirectoryBytes directory;
    std::copy_n(bytes.begin() + TznFileTrailer::FromBytes(tail).DirectoryOffset, directory.size(), directory.begin());
    return DirectoryFromBytes(directory);
  }
  // The bytes with the open and save times and the statistics' CRC zeroed.
  static std::vector<uint8_t> WithoutTimes(std::vector<uint8_t> bytes) {
    TznFileTrailer::TStoredBytes tail;
    std::copy(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end(), tail.begin());
    const int64_t directory = TznFileTrailer::FromBytes(tail).DirectoryOffset;
    const int64_t stat = SavedDirectory(bytes)[kDirDocStat].Start;
    std::fill_n(bytes.begin() + stat + 16, 16, 0);
    std::fill_n(bytes.begin() + directory + kDirDocStat * static_cast<int64_t>(TDataBlockInfo::kStoredSize) + 16, 4, 0);
    return bytes;
  }

  static bool Contains(const std::vector<uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
  }
};

}  // namespace zn::test
