/*
 * Tests the catalogue that finds resource files in folders and keeps them sorted by ID, using real
 * temporary folders. AddFolder reads a folder tree and returns the index of its root, which the
 * scan calls then take to add the files whose name, header and kind match. The cache tests save
 * such a catalogue, load it into a new map that has been given the same root, and change the disk
 * in between to see when the cache is refused. Cache files go into a second temporary folder,
 * because writing them into the scanned tree would change its folder stamps.
 */
#include "foundation/resources/resource_map.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/stream/byte_order.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kKind = 0x0DB0A3C5;

// A resource file: its header, then some bytes of its own.
void WriteRes(const std::string& fileName, int32_t id, int32_t kind = kKind) {
  TFileResHeader header;
  InitFileResHeader(id, kind, header);
  const auto bytes = header.ToBytes();
  test::WriteTextFile(fileName, std::string(bytes.begin(), bytes.end()) + "payload");
}

TRef<TResourceMap> NewMap() { return MakeRef<TResourceMap>(); }

// "ID=path relative to Root" for every entry, in catalogue order.
std::vector<std::string> Listing(const TResourceMap& map, const std::string& root) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < map.Count(); ++i) {
    const TFileRes* res = map.GetRes(i);
    lines.push_back(std::to_string(res->GetID()) + "=" + fs::relative(map.GetFileName(res), root).generic_string());
  }
  return lines;
}

TEST(FileResTest, HeaderIsLaidOutInFortyEightLittleEndianBytes) {
  TFileResHeader header;
  // InitFileResHeader must clear this again, since the check below expects zeros from byte 20 on.
  header.Reserved[5] = 1;
  InitFileResHeader(0x01020304, -2, header);
  const auto bytes = header.ToBytes();
  // The first eight bytes are the two magic numbers. Bytes 12 to 15 hold the ID 0x01020304 with
  // the low byte first, and bytes 16 to 19 the kind -2 as FE FF FF FF.
  const uint8_t expected[20] = {0x52, 0xB8, 0x9F, 0xE8, 0xEC, 0xA7, 0xD3, 0x02, 1,    0,
                                0,    0,    0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), bytes.begin()));
  EXPECT_TRUE(std::all_of(bytes.begin() + 20, bytes.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(TFileResHeader::FromBytes(bytes), header);
}

TEST(FileResTest, ReadFileResNeedsFortyEightBytesWithBothMagicNumbers) {
  TFileResHeader header;
  InitFileResHeader(12, kKind, header);
  header.Version = 99;  // not looked at
  const auto good = header.ToBytes();
  struct Case {
    const char* name;
    size_t length;
    size_t flip;  // byte to spoil; none when beyond the length
    bool valid;
  };
  // 47 bytes are one too few. Bytes 0 and 7 lie in the two magic numbers and spoil the header,
  // while byte 30 lies in the reserved part and does not matter.
  for (const Case& c : {Case{"whole", 48, 99, true}, Case{"short", 47, 99, false}, Case{"magic 1", 48, 0, false},
                        Case{"magic 2", 48, 7, false}, Case{"reserved", 48, 30, true}}) {
    TMemoryStream stream;
    stream.Write(good.data(), static_cast<int64_t>(c.length));
    if (c.flip < c.length) {
      stream.SetPosition(static_cast<int64_t>(c.flip));
      // Flipping every bit guarantees a value different from the stored one.
      const uint8_t spoilt = good[c.flip] ^ 0xFF;
      stream.Write(&spoilt, 1);
    }
    // Reading starts at the current position, which the writes above have moved.
    stream.SetPosition(0);
    const auto res = ReadFileRes(stream);
    ASSERT_EQ(res != nullptr, c.valid) << c.name;
    if (!res) continue;
    EXPECT_EQ(res->GetID(), 12);
    // A header says nothing of where it came from, so folder and name stay unset here; a scan
    // fills them in.
    EXPECT_EQ(res->FolderIndex, -1);
    EXPECT_EQ(res->FileName, "");
  }
}

class ResourceMapTest : public ::testing::Test {
 protected:
  // root/        a.tex (5), noext (7), .hidden.tex (9), other.tex (other kind),
  //              short.tex, text.tex, dup.tex (5 again, found after a.tex)
  // root/with.point/   b.tex (3)
  // root/with.point/inner/  c.tex (11)
  // root/empty/
  ResourceMapTest() {
    WriteRes(root_ / "a.tex", 5);
    WriteRes(root_ / "dup.tex", 5);
    WriteRes(root_ / "noext", 7);
    WriteRes(root_ / ".hidden.tex", 9);
    WriteRes(root_ / "other.tex", 6, kKind + 1);
    // The first file is too short for a header. The second is long enough with 60 bytes but lacks
    // the magic numbers, so neither may turn up in a scan.
    test::WriteTextFile(root_ / "short.tex", "short");
    test::WriteTextFile(root_ / "text.tex", std::string(60, 'x'));
    WriteRes(root_ / "with.point/b.tex", 3);
    WriteRes(root_ / "with.point/inner/c.tex", 11);
    fs::create_directories(root_ / "empty");
    // File times tick coarsely: date the folders back, so that any change a
    // test makes gives a new stamp.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Has to come after the files and folders are made, because creating an entry updates the time
    // of the folder it is in.
    for (const char* folder : {"", "/empty", "/with.point", "/with.point/inner"})
      fs::last_write_time(Root() + folder, past);
  }

  std::string Root() const { return root_.Path(); }

  test::TTempFolder root_;
  test::TTempFolder other_;
};

TEST_F(ResourceMapTest, AddFolderReadsRealFoldersWhateverTheirNames) {
  fs::create_directory_symlink(Root(), root_ / "loop");  // a link is never followed
  const TRef<TResourceMap> map = NewMap();
  // The trailing slash is dropped, as the root's path below shows. The result 0 is the index of
  // the new root in the path tree.
  EXPECT_EQ(map->AddFolder(Root() + "/"), 0);
  const TPathTree& tree = map->PathTree();
  std::vector<std::string> paths;
  for (int32_t i = 0; i < tree.Count(); ++i) paths.push_back(tree.GetPath(i));
  EXPECT_EQ(paths, (std::vector<std::string>{Root(), Root() + "/empty", Root() + "/with.point",
                                             Root() + "/with.point/inner"}));
  // The root node is named by its full path and a sub-folder by its last part; GetPath joins them
  // on the way down.
  EXPECT_EQ(tree.GetNode(0)->Name, Root());
  EXPECT_EQ(tree.GetNode(3)->Name, "inner");
  EXPECT_EQ(tree.GetNode(3)->Parent, tree.GetNode(2));
  EXPECT_EQ(tree.GetNode(0)->GetChild(1), tree.GetNode(2));
  EXPECT_EQ(tree.GetNode(0)->GetChild(2), nullptr);
  EXPECT_EQ(tree.GetPath(4), "");
  EXPECT_EQ(tree.GetNode(-1), nullptr);
  // The first tree took indexes 0 to 3, so a second root starts at 4. Callers must pass on the
  // returned index and not assume 0.
  EXPECT_EQ(map->AddFolder(other_.Path()), 4);
}

TEST_F(ResourceMapTest, ScanTreeAddsMatchingFilesOfTheKindSortedById) {
  const TRef<TResourceMap> map = NewMap();
  map->ScanFolderTree(map->AddFolder(Root()), kKind, "*.tex");
  // noext fails the mask, other.tex has another kind, dup.tex repeats ID 5, and short.tex and
  // text.tex have no valid header.
  EXPECT_EQ(Listing(*map, Root()),
            (std::vector<std::string>{"3=with.point/b.tex", "5=a.tex", "9=.hidden.tex", "11=with.point/inner/c.tex"}));
  EXPECT_EQ(map->FindRes(3)->FolderIndex, 2);
  EXPECT_EQ(map->FindRes(3)->FileName, "b.tex");
  EXPECT_EQ(map->FindRes(6), nullptr);
}

TEST_F(ResourceMapTest, MasksMatchLikeFileSearches) {
  struct Case {
    const char* mask;
    std::vector<int32_t> ids;
  };
  // An empty mask, "*.*" and "*" match every name, even noext, which has no point. Case is
  // ignored, and "?" stands for one character, so "?.tex" finds a.tex but not dup.tex. ScanFolder
  // stays in the given folder, so IDs 3 and 11 never appear.
  for (const Case& c : {Case{"", {5, 7, 9}}, Case{"*.*", {5, 7, 9}}, Case{"*", {5, 7, 9}}, Case{"*.TEX", {5, 9}},
                        Case{"?.tex", {5}}, Case{"no*", {7}}, Case{"*.texture", {}}}) {
    const TRef<TResourceMap> map = NewMap();
    map->ScanFolder(map->AddFolder(Root()), kKind, c.mask);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < map->Count(); ++i) ids.push_back(map->GetRes(i)->GetID());
    EXPECT_EQ(ids, c.ids) << c.mask;
  }
}

TEST_F(ResourceMapTest, AddResKeepsTheFirstEntryOfAnId) {
  const TRef<TResourceMap> map = NewMap();
  map->ScanFolder(map->AddFolder(Root()), kKind, "*.tex");
  EXPECT_EQ(map->FindRes(5)->FileName, "a.tex");  // before dup.tex
  TFileResHeader header;
  InitFileResHeader(5, kKind, header);
  EXPECT_FALSE(map->AddRes(std::make_unique<TFileRes>(header)));
  EXPECT_FALSE(map->AddRes(nullptr));
  InitFileResHeader(-4, kKind, header);
  EXPECT_TRUE(map->AddRes(std::make_unique<TFileRes>(header)));
  // IDs sort as signed numbers, which puts -4 before 5.
  EXPECT_EQ(map->GetRes(0)->GetID(), -4);
}

TEST_F(ResourceMapTest, GetFileNameIsEmptyWithoutFolderOrName) {
  const TRef<TResourceMap> map = NewMap();
  map->AddFolder(Root());
  TFileRes res(TFileResHeader{});
  EXPECT_EQ(map->GetFileName(nullptr), "");
  EXPECT_EQ(map->GetFileName(&res), "");  // folder -1
  // Folder 2 is with.point: the root has index 0 and empty has 1.
  res.FolderIndex = 2;
  EXPECT_EQ(map->GetFileName(&res), "");  // no name
  res.FileName = "x.tex";
  EXPECT_EQ(map->GetFileName(&res), Root() + "/with.point/x.tex");
  res.FolderIndex = 9;
  EXPECT_EQ(map->GetFileName(&res), "");  // unknown folder
}

TEST_F(ResourceMapTest, CacheRoundTripsEntriesWithTheirFolders) {
  const std::string cache = other_ / "tex.cache";
  const TRef<TResourceMap> scanned = NewMap();
  scanned->ScanFolderTree(scanned->AddFolder(Root()), kKind, "*.tex");
  ASSERT_TRUE(scanned->SaveCache(cache)) << scanned->CacheError();

  const TRef<TResourceMap> cached = NewMap();
  // The root has to be added before loading, because the cache keeps paths relative to it and is
  // compared with the folders now on disk.
  cached->AddFolder(Root());
  ASSERT_TRUE(cached->LoadCache(cache)) << cached->CacheError();
  EXPECT_EQ(cached->CacheError(), "");
  EXPECT_EQ(Listing(*cached, Root()), Listing(*scanned, Root()));
  // The listings compare just IDs and paths, so headers and folder indexes are checked one by one.
  for (int32_t i = 0; i < cached->Count(); ++i) {
    EXPECT_EQ(cached->GetRes(i)->Header, scanned->GetRes(i)->Header);
    EXPECT_EQ(cached->GetRes(i)->FolderIndex, scanned->GetRes(i)->FolderIndex);
    EXPECT_EQ(cached->GetRes(i)->FileName, scanned->GetRes(i)->FileName);
  }
}

TEST_F(ResourceMapTest, CacheIsRefusedWithoutItsFileOrRoot) {
  const TRef<TResourceMap> map = NewMap();
  EXPECT_FALSE(map->SaveCache(other_ / "tex.cache"));
  EXPECT_EQ(map->CacheError(), "No resource folder to cache");
  // A refused save must not leave a file behind that a later load would find.
  EXPECT_FALSE(fs::exists(other_ / "tex.cache"));
  EXPECT_FALSE(map->LoadCache(other_ / "missing.cache"));
  EXPECT_EQ(map->CacheError(), "Cannot read resource cache: " + (other_ / "missing.cache"));
  map->AddFolder(Root());
  EXPECT_FALSE(map->SaveCache(other_ / "no/such/folder/tex.cache"));
  EXPECT_NE(map->CacheError(), "");
}

TEST_F(ResourceMapTest, DamagedCacheAddsNothing) {
  const std::string cache = other_ / "tex.cache";
  {
    const TRef<TResourceMap> scanned = NewMap();
    scanned->ScanFolderTree(scanned->AddFolder(Root()), kKind, "*.tex");
    ASSERT_TRUE(scanned->SaveCache(cache));
  }
  const std::string good = test::ReadTextFile(cache);
  // The first variant cuts the end of the zlib stream. The second keeps the 12-byte head, so the
  // magic passes, and follows it with bytes that are no zlib stream.
  for (const std::string& bad : {good.substr(0, good.size() - 3), good.substr(0, 12) + std::string(40, 'z')}) {
    test::WriteTextFile(cache, bad);
    const TRef<TResourceMap> map = NewMap();
    map->AddFolder(Root());
    EXPECT_FALSE(map->LoadCache(cache));
    EXPECT_EQ(map->Count(), 0);
    EXPECT_EQ(map->CacheError(), "Damaged resource cache: " + cache);
  }
}

TEST_F(ResourceMapTest, ChangedFoldersOrMissingFilesMakeTheCacheStale) {
  const std::string cache = other_ / "tex.cache";
  {
    const TRef<TResourceMap> scanned = NewMap();
    scanned->ScanFolderTree(scanned->AddFolder(Root()), kKind, "*.tex");
    ASSERT_TRUE(scanned->SaveCache(cache));
  }
  // Makes one attempt with a new map, which reads the folders afresh, and answers "loaded" or the
  // error text. It also checks that the map ends up with all four entries or none.
  const auto loads = [&] {
    const TRef<TResourceMap> map = NewMap();
    map->AddFolder(Root());
    const bool loaded = map->LoadCache(cache);
    EXPECT_EQ(map->Count(), loaded ? 4 : 0);
    return loaded ? std::string("loaded") : map->CacheError();
  };
  ASSERT_EQ(loads(), "loaded");

  // A file removed while its folder keeps its stamp.
  const std::string inner = root_ / "with.point/inner";
  const auto stamp = fs::last_write_time(inner);
  fs::rename(inner + "/c.tex", other_ / "c.tex");
  // Moving the file changed the time of its folder. With the old time put back, the stamps agree
  // and just the check for the file itself can notice the loss.
  fs::last_write_time(inner, stamp);
  EXPECT_EQ(loads(), "Cached resource file missing: with.point/inner/c.tex");
  fs::rename(other_ / "c.tex", inner + "/c.tex");
  // Moving the file back changed the folder's time once more, so without this the next load would
  // be refused.
  fs::last_write_time(inner, stamp);
  ASSERT_EQ(loads(), "loaded");

  // A file added to a sub-folder changes its stamp.
  WriteRes(inner + "/d.tex", 12);
  // The new file set the time of inner to now, while the cache holds a stamp one hour older.
  EXPECT_EQ(loads(), "Resource folders changed since the cache was written: " + cache);
  fs::remove(inner + "/d.tex");
  fs::last_write_time(inner, stamp);
  ASSERT_EQ(loads(), "loaded");

  // A new folder.
  const auto rootStamp = fs::last_write_time(Root());
  fs::create_directory(root_ / "new");
  // With the root's old stamp restored, the difference left is a folder that the cache does not
  // list.
  fs::last_write_time(Root(), rootStamp);
  EXPECT_EQ(loads(), "Resource folders changed since the cache was written: " + cache);
}

TEST_F(ResourceMapTest, AddFolderCachedScansOnceThenUsesTheCacheUntilTheTreeChanges) {
  const std::string cache = other_ / "tex.cache";
  // The result of AddFolderCached tells whether the entries came from the cache. When they did
  // not, the call scans the tree and writes a new cache, which is why each run(false) below is
  // followed by a run(true) with the same listing.
  const auto run = [&](bool expectCached) {
    const TRef<TResourceMap> map = NewMap();
    EXPECT_EQ(map->AddFolderCached(Root(), kKind, "*.tex", cache), expectCached);
    return Listing(*map, Root());
  };
  const std::vector<std::string> first = run(false);
  EXPECT_EQ(first.size(), 4u);
  EXPECT_EQ(run(true), first);

  WriteRes(root_ / "with.point/e.tex", 1);
  std::vector<std::string> changed = first;
  // ID 1 is lower than the others, so the new file comes first in the listing.
  changed.insert(changed.begin(), "1=with.point/e.tex");
  EXPECT_EQ(run(false), changed);
  EXPECT_EQ(run(true), changed);

  // An unreadable cache counts like a stale one: the tree is scanned again and the file
  // overwritten, so the run after next uses it.
  test::WriteTextFile(cache, "garbage");
  EXPECT_EQ(run(false), changed);
  EXPECT_EQ(run(true), changed);
}

}  // namespace
}  // namespace zn
