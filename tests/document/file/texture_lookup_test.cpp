// Texture files named by a document: only the name counts, looked up in
// the folders the reader is given; regular texture files are read from
// their file, other pictures decoded through the texture library.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include <filesystem>
#include <fstream>

#include "document/file/doc_file_reader.h"
#include "document/file/resource_records.h"
#include "resources/texture/texture_server.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Runs a table of stored names against two search folders, the first of which does not exist and
// must not stop the search. A name is found when its last part, after either kind of slash, is a
// regular texture file in the second folder.
TEST(TextureLookup, OnlyRegularTextureFilesInTheGivenFoldersAreRead) {
  const fs::path folder = fs::temp_directory_path() / ("zn_texture_lookup_" + std::to_string(::getpid()));
  // A folder left by an earlier run with the same process id would make mkfifo fail on the
  // existing name.
  fs::remove_all(folder);
  fs::create_directories(folder);
  auto bitmap = std::make_unique<TBitmap32>(4, 4);
  bitmap->Clear(0xFF204060);
  TFileResHeader header;
  header.ResID = 77;
  TRef<TFileTexture32> texture = TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kPixelKindColor);
  ASSERT_TRUE(texture->SaveToFile((folder / "wood.texture").string()));
  // The extension fits but this is a pipe. Opening it for reading would block while nobody writes,
  // so it has to be turned down by its file type.
  ASSERT_EQ(::mkfifo((folder / "pipe.texture").c_str(), 0600), 0);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // lookup.
  std::ofstream((folder / "photo.jpg").string()) << "not a texture";

  auto reader = MakeRef<TznDocFileReader>();
  reader->TextureFolders = {(folder / "missing").string(), folder.string()};
  const struct {
    const char* Stored;
    bool Found;
  } cases[] = {
      {"wood.texture", true},
      {"C:\\Art\\Wood Grain\\wood.texture", true},
      {"\\\\server\\share\\wood.texture", true},
      {"/somewhere/else/wood.texture", true},
      {"../wood.texture", true},
      {"\\\\server\\share\\other.texture", false},
      {"pipe.texture", false},
      {"photo.jpg", false},
      {"/dev/zero", false},
      {"..", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stored);
    auto ref = MakeRef<TznTextureRef>();
    ref->FileName = c.Stored;
    // No library is passed, so photo.jpg gives null although the file exists.
    TRef<TStoredTexture32> item = reader->TextureFromFile(*ref, nullptr);
    ASSERT_EQ(item != nullptr, c.Found);
    if (!item) continue;
    // Linked by name: the images stay in the file until drawn.
    EXPECT_FALSE(item->Texture()->MemoryOnly);
    // The texture records where the file was found, not the path the document stored.
    EXPECT_EQ(item->Texture()->FileName, (folder / "wood.texture").string());
    EXPECT_EQ(item->Texture()->BlockNumber, 0);
    EXPECT_EQ(item->UsageCount, 1);
    EXPECT_TRUE(item->Texture()->LoadImage());
  }
  reader->TextureFolders.clear();
  auto ref = MakeRef<TznTextureRef>();
  ref->FileName = (folder / "wood.texture").string();
  EXPECT_EQ(reader->TextureFromFile(*ref, nullptr), nullptr) << "a full path alone opens nothing";
  fs::remove_all(folder);
}

// Pictures of other formats come back through the texture library's image
// decoding, held in memory so that a later save embeds them.
TEST(TextureLookup, ImageFilesBecomeTexturesHeldInMemory) {
  const fs::path folder = fs::temp_directory_path() / ("zn_image_texture_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Width and height differ, so swapped dimensions would fail the width check below.
  QImage picture(5, 3, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  ASSERT_TRUE(picture.save(QString::fromStdString((folder / "grass.png").string()), "PNG"));
  std::ofstream((folder / "broken.jpg").string()) << "not a picture";
  auto library = MakeRef<TGlobalTexture32Server>();
  auto reader = MakeRef<TznDocFileReader>();
  reader->TextureFolders = {folder.string()};
  auto ref = MakeRef<TznTextureRef>();
  // The drive and folder do not exist here; grass.png is what gets looked up.
  ref->FileName = "D:\\Photos\\grass.png";
  const TRef<TStoredTexture32> item = reader->TextureFromFile(*ref, library.get());
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->Texture()->MemoryOnly);
  EXPECT_EQ(item->Texture()->Width, 5);
  EXPECT_EQ(item->Texture()->FileName, (folder / "grass.png").string());
  EXPECT_EQ(item->UsageCount, 1);
  // This file is found, but its contents cannot be decoded, so even with a library the result is
  // null.
  ref->FileName = "broken.jpg";
  EXPECT_FALSE(reader->TextureFromFile(*ref, library.get()));
  ref->FileName = "grass.png";
  EXPECT_FALSE(reader->TextureFromFile(*ref, nullptr)) << "no library, no decoding";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zn
