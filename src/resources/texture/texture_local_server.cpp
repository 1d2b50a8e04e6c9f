/*
 * Keeps the textures of one document as usage-counted items addressed by local index. AddTexture
 * gets a texture by resource ID, from the global server or made on the spot for the blank one, and
 * activates it in the list; TranslateData turns an item ID into such an index. UnloadUnused frees
 * image memory but leaves the items in the list, so indices stay valid.
 */
#include "resources/texture/texture_local_server.h"

#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "resources/texture/texture_resample.h"
#include "resources/texture/texture_server.h"

namespace zn {
namespace {

constexpr int32_t kItemIDMask = 0x0FFFFFFF;

TRef<TStoredTexture32> MakeBlankTexture() {
  auto bitmap = std::make_unique<TBitmap32>(kBlankTextureSize, kBlankTextureSize);
  bitmap->Clear(kBlankTextureColor);
  TFileResHeader header;
  InitFileResHeader(kBlankTextureID, kTextureResKind, header);
  const uint8_t kind = GetBitmapPixelKind(*bitmap);
  return MakeRef<TStoredTexture32>(TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kind));
}

}  // namespace

// The base is built before textures_, so server is still set when server.get() runs; the move
// empties it only afterwards.
TLocalTexture32Server::TLocalTexture32Server(TRef<TGlobalTexture32Server> server)
    : TLocalServer(TRef<IGlobalServer>(server.get())), textures_(std::move(server)) {}

TStoredTexture32* TLocalTexture32Server::GetTexture(int32_t index) const {
  return dynamic_cast<TStoredTexture32*>(GetItem(index));
}

bool TLocalTexture32Server::AddTexture(int32_t resourceID, bool addUsage) {
  if (!textures_) return false;
  TRef<TStoredTexture32> item = resourceID == kBlankTextureID ? MakeBlankTexture() : textures_->LoadTexture(resourceID);
  if (!item) return false;
  const int32_t before = GetCount();
  const int32_t index = ActiveList->Activate(item.get());
  item.Reset();
  if (index < 0 || index >= kNoItemRef) return false;
  // A reused texture leaves the count unchanged, so only a real addition is announced.
  if (GetCount() != before) ActiveList->Changed();
  if (addUsage) AddUsage(index, 1);
  return true;
}

void TLocalTexture32Server::UnloadUnused() {
  for (int32_t i = 0; i < GetCount(); ++i) {
    TStoredTexture32* texture = GetTexture(i);
    if (texture && texture->UsageCount <= 0 && texture->CanReloadImages()) texture->Texture()->FreeImages(false);
  }
}

std::unique_ptr<TData> TLocalTexture32Server::TranslateData(const TData& data) {
  int32_t value;
  if (data.ID != kTexturePropertyID || !data.GetInt(value) || !Server) return nullptr;
  // The mask drops the top four bits: 0x13000001 looks up 0x03000001.
  int32_t ref = Server->IndexOfID(value & kItemIDMask);
  // This must run before ref is stored: it takes a catalogue texture into the document, and the
  // property needs a local index.
  if (ref == kNotFoundRef || !ValidateReference(ref)) return nullptr;
  return std::make_unique<TDataInt>(kTexturePropertyID, ref);
}

void TLocalTexture32Server::LoadFromStream(TDataStream&) { AssertionFailure("Not Implimented!", __FILE__, __LINE__); }

bool TLocalTexture32Server::SaveNewToStream(TDataStream&, int32_t) {
  AssertionFailure("Not Implimented!", __FILE__, __LINE__);
}

bool TLocalTexture32Server::SaveToStream(TDataStream&) { return true; }

}  // namespace zn
