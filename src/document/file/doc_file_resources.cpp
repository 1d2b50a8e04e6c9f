// The reading of a file's embedded resources (TznDocFileReader).
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "document/file/doc_file_reader.h"
#include "document/file/file_font_service.h"
#include "document/file/stream_window.h"
#include "foundation/assertion.h"
#include "foundation/read_error.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/resources/sys_paths.h"
#include "foundation/stream/byte_order.h"
#include "platform/code_page.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/texture_server.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Hands a served block back however the reading ends.
class TServedBlock {
 public:
  // A null server or a block number of 0 or less fetches nothing; get() is then null and the
  // destructor has nothing to hand back.
  TServedBlock(IDataBlockServer* server, int32_t blockNo)
      : server_(server), stream_(server && blockNo > 0 ? server->GetBlockStream(blockNo) : nullptr) {}
  ~TServedBlock() {
    if (stream_) server_->ReleaseBlockStream(stream_);
  }
  // A copy would hand the same block back twice.
  TServedBlock(const TServedBlock&) = delete;
  TServedBlock& operator=(const TServedBlock&) = delete;
  TDataStream* get() const { return stream_; }

 private:
  IDataBlockServer* server_;
  TDataStream* stream_;
};

// The last part of a stored file name, whichever separator it was written
// with; empty for a name that would leave its folder.
std::string BareFileName(const std::string& name) {
  // A mixed path such as "a\b/wood.bmp" gives "wood.bmp". A name ending in a separator gives an
  // empty string, on which TextureFromFile stops at once.
  const size_t cut = name.find_last_of("/\\");
  const std::string_view bare = cut == std::string::npos ? std::string_view(name) : std::string_view(name).substr(cut + 1);
  if (bare == "." || bare == "..") return {};
  return std::string(bare);
}

bool HasTextureExtension(const std::string& name) {
  // The dot stays in the compared part, so "Wood.Texture" becomes ".TEXTURE" and matches, while a
  // file called just "texture" does not.
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && Cp1252UpperCase(name.substr(dot)) == ".TEXTURE";
}

// The block number is the source block for an embedded texture and 0 for one that came from a
// file. The item's own ID is set later by ResolveTextures, which knows where the texture was
// found.
TRef<TStoredTexture32> WrapTexture(TRef<TFileTexture32> texture, const std::string& fileName, int32_t blockNo) {
  texture->FileName = fileName;
  texture->SetID(0);
  texture->BlockNumber = blockNo;
  auto item = MakeRef<TStoredTexture32>(std::move(texture));
  item->SetUsageCount(1);
  return item;
}

}  // namespace

void MoveResourceItems(TReleaseList<TStorageItem>& source, TReleaseList<TStorageItem>& target) {
  for (TStorageItem* item : source) target.Add(item);
  // The target now holds the same references, so the source's pointers are dropped without being
  // released. Calling ReleaseAll here would take away references the target counts on.
  source.Items().clear();
}

// The order matters, because TextureFromFile takes the first folder that yields a usable file: one
// beside the document wins over one of the same name in the process folders.
std::vector<std::string> DocumentTextureFolders(const std::string& folder) {
  std::vector<std::string> folders;
  if (!folder.empty()) folders.push_back(folder);
  for (const int32_t pathID : {kTextureFolderPathID, kExtraTextureFolderPathID, kUserTextureFolderPathID})
    if (std::string path = SysPaths().GetSysPath(pathID); !path.empty()) folders.push_back(std::move(path));
  return folders;
}

// Reads a count and then that many items back to back. Nothing in the loop gives an item's length,
// so after a failed item the start of the next is unknown and reading stops. With a count of 5 and
// a third item cut short, the first two are returned.
template <class T>
std::unique_ptr<TReleaseList<TStorageItem>> TznDocFileReader::ReadItems(TznDirectoryIndex entry) {
  std::unique_ptr<TDataStream> section = SectionStream(entry);
  if (!section) return nullptr;
  auto items = std::make_unique<TReleaseList<TStorageItem>>();
  try {
    int32_t count = 0;
    section->ReadInteger(count);
    if (count < 1 || count > kMaxResourceItems) return nullptr;
    for (int32_t i = 0; i < count; ++i) {
      TRef<T> item = T::LoadFromStream(*section);
      if (!item) break;
      items->Add(item.Detach());
    }
  } catch (const EAssertionFailed&) {
    // An item cut short ends the list; those before it stay.
  } catch (const EReadError&) {
  }
  // Also reached when the count itself could not be read, since the list is then still empty.
  if (items->Empty()) return nullptr;
  return items;
}

std::unique_ptr<TReleaseList<TStorageItem>> TznDocFileReader::ReadColours() { return ReadItems<TuniColorObj>(kDirUniClrs); }

std::unique_ptr<TReleaseList<TStorageItem>> TznDocFileReader::ReadGradients() {
  return ReadItems<TStoredGradient>(kDirGradnts);
}

bool TznDocFileReader::ReadTextureTable() {
  // The old entries go before the section is looked up, so a false result never leaves another
  // read's entries behind.
  textureRefs_.ReleaseAll();
  std::unique_ptr<TDataStream> section = SectionStream(kDirTx32Tbl);
  if (!section) return false;
  int32_t count = 0;
  try {
    section->ReadInteger(count);
  } catch (const EAssertionFailed&) {
    return false;
  }
  if (count < 1 || count > kMaxResourceItems) return false;
  for (int32_t i = 0; i < count; ++i) {
    TRef<TznTextureRef> ref = TznTextureRef::LoadFromStream(*section);
    if (!ref) break;
    textureRefs_.Add(ref.Detach());
  }
  // A table that breaks off early still counts as read when at least one entry was loaded.
  return !textureRefs_.Empty();
}

TRef<TStoredTexture32> TznDocFileReader::TextureFromEmbeddedBlock(IDataBlockServer* server, const TznTextureRef& ref) {
  if (ref.Block <= 0) return nullptr;
  // The block is held until this method returns, so it stays available for the whole load below.
  const TServedBlock block(server, ref.Block);
  if (!block.get()) return nullptr;
  TRef<TFileTexture32> texture = TFileTexture32::LoadFromStream(*block.get());
  if (!texture) return nullptr;
  texture->MemoryOnly = true;
  return WrapTexture(std::move(texture), ref.FileName, ref.Block);
}

TRef<TStoredTexture32> TznDocFileReader::TextureFromFile(const TznTextureRef& ref, ITextureServer* library) {
  const std::string name = BareFileName(ref.FileName);
  if (name.empty()) return nullptr;
  const bool textureFile = HasTextureExtension(name);
  // Only the library can decode other image formats, so without one the search ends before the
  // disk is touched.
  if (!textureFile && !library) return nullptr;
  // A missing, oversized or unloadable file does not end the search; the next folder is tried.
  for (const std::string& folder : TextureFolders) {
    std::error_code error;
    const fs::path path = fs::path(folder) / name;
    if (!fs::is_regular_file(path, error)) continue;
    const auto size = fs::file_size(path, error);
    // The error is tested first because file_size returns the largest possible value on failure. A
    // file of exactly 268435456 bytes is still accepted, and one byte more is skipped.
    if (error || size > static_cast<uintmax_t>(kMaxTextureFileBytes)) continue;
    if (textureFile) {
      // The texture keeps its header only and reads its images from the
      // file when they are drawn; a later save links it by name again.
      if (TRef<TFileTexture32> texture = TFileTexture32::LoadHeaderFromFile(path.string()))
        return WrapTexture(std::move(texture), path.string(), 0);
    } else if (TRef<TStoredTexture32> item = library->LoadImageFileTexture(path.string())) {
      // Any other picture is held in memory and embedded by a later save.
      TRef<TFileTexture32> texture(item->Texture());
      return WrapTexture(std::move(texture), path.string(), 0);
    }
  }
  return nullptr;
}

std::unique_ptr<TReleaseList<TStorageItem>> TznDocFileReader::ResolveTextures(IDataBlockServer* server) {
  TRef<ITextureServer> library;
  // Without a registry or a texture server the library stays null; embedded blocks and ".texture"
  // files can still be resolved.
  if (TGlobalServerRegistry* registry = GlobalServerRegistry())
    library = Supports<ITextureServer>(registry->FindServer(kTextureServerID));
  std::unique_ptr<TReleaseList<TStorageItem>> result;
  for (const TznTextureRef* ref : textureRefs_) {
    TRef<TStoredTexture32> item;
    if (ref->Embed) item = TextureFromEmbeddedBlock(server, *ref);
    // An embedded texture whose block is missing is still looked for in the
    // library and then as a file, rather than dropped.
    bool fromLibrary = false;
    if (!item && library) {
      item = library->LoadTexture(ref->TextureID);
      fromLibrary = item != nullptr;
    }
    if (!item) item = TextureFromFile(*ref, library.get());
    if (!item) continue;
    // The ID depends on the source. For an entry with TextureID 70 and ResourceID 3, a texture
    // from the library gets 70, and one from a block or a file gets 3.
    item->SetID(fromLibrary ? ref->TextureID : ref->ResourceID);
    // Created only for the first texture found, which is what makes a null result mean that no
    // entry yielded one.
    if (!result) result = std::make_unique<TReleaseList<TStorageItem>>();
    result->Add(item.Detach());
  }
  return result;
}

bool TznDocFileReader::ReadFontTable() {
  fontRecords_.clear();
  std::unique_ptr<TDataStream> section = SectionStream(kDirFontTbl);
  if (!section) return false;
  uint8_t countBytes[4];
  if (!section->ReadBuffer(countBytes, sizeof countBytes)) return false;
  // Read as raw little-endian bytes, so a short section gives false instead of an exception. Four
  // bytes of FF become -1 and fail the lower bound.
  const auto count = static_cast<int32_t>(LoadLE32(countBytes));
  if (count < 1 || count > kMaxFontRecords) return false;
  // The count was checked above, which bounds this allocation. All records are read at once, so a
  // table cut short gives none, unlike the texture table, which keeps its leading entries.
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * TznFontListRec::kStoredSize);
  if (!section->ReadBuffer(bytes.data(), bytes.size())) return false;
  for (int32_t i = 0; i < count; ++i) {
    TznFontListRec::TStoredBytes rec;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * rec.size()), rec.size(), rec.begin());
    fontRecords_.push_back(TznFontListRec::FromBytes(rec));
  }
  return true;
}

TRef<TStorageItem> TznDocFileReader::FontFromEmbeddedCache(IDataBlockServer* server, const TznFontListRec& rec) {
  IFileFontService* fonts = FileFontService();
  const TServedBlock block(server, rec.CacheBlocks[0]);
  if (!fonts || !block.get()) return nullptr;
  return fonts->FontFromCache(*block.get(), rec.FaceName, rec.FontID);
}

std::unique_ptr<TReleaseList<TStorageItem>> TznDocFileReader::ResolveFonts(IDataBlockServer* server) {
  IFileFontService* fonts = FileFontService();
  if (!fonts || fontRecords_.empty()) return nullptr;
  auto result = std::make_unique<TReleaseList<TStorageItem>>();
  for (const TznFontListRec& rec : fontRecords_) {
    // A name cut to the stored length may stand for a longer installed one.
    const bool cut = Utf8ToStoredAnsi(rec.FaceName).size() >= TznFontListRec::kMaxStoredFaceName;
    // Wrapped in a lambda because the same lookup is repeated after a missing font has been
    // installed.
    const auto installed = [&] { return fonts->FindInstalledFont(rec.FaceName, cut); };
    TRef<TStorageItem> item = installed();
    if (!item && fonts->InstallMissingFont(rec.FaceName)) item = installed();
    if (item) {
      // An installed font has to be given the ID the file uses for it; the two fallbacks below
      // receive that ID as an argument.
      item->SetID(rec.FontID);
    } else {
      item = FontFromEmbeddedCache(server, rec);
      if (!item) item = fonts->FontFromMapper(rec.FaceName, rec.FontID);
    }
    if (item) result->Add(item.Detach());
  }
  return result;
}

// Each table must be read before it is resolved, because ResolveTextures and ResolveFonts work on
// the entries those reads leave in the reader. TextureFolders has to be filled before this call,
// or no texture file is found. A section that fails does not stop the others.
TRef<TDocResourceList> TznDocFileReader::ReadResources(IDataBlockServer* server) {
  if (!opened_) return nullptr;
  auto list = MakeRef<TDocResourceList>();
  if (auto colours = ReadColours()) MoveResourceItems(*colours, list->Colors);
  if (auto gradients = ReadGradients()) MoveResourceItems(*gradients, list->Gradients);
  if (ReadTextureTable())
    if (auto textures = ResolveTextures(server)) MoveResourceItems(*textures, list->Textures);
  if (ReadFontTable())
    if (auto fonts = ResolveFonts(server)) MoveResourceItems(*fonts, list->Fonts);
  // Sorting waits until the lists are filled, since the moves above append items in file order.
  list->Sort();
  return list;
}

}  // namespace zn
