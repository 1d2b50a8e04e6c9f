#include "document/fill_data.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "foundation/assertion.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/stream/data_stream.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/stored_texture.h"
#include "resources/texture/texture_server.h"

namespace zn {
namespace {

TRef<IGlobalServer> FindGlobalServer(int32_t id) {
  const TGlobalServerRegistry* registry = GlobalServerRegistry();
  return registry ? registry->FindServer(id) : nullptr;
}

// The current document's item of that server at the reference's index.
template <class T>
const T* ActiveItemOf(int32_t serverID, int32_t ref) {
  const TRef<IGlobalServer> server = FindGlobalServer(serverID);
  return server ? dynamic_cast<const T*>(server->GetActiveItem(ref & kFillIndexMask)) : nullptr;
}

bool WriteKindData(int32_t kind, int32_t ref, TDataStream& stream) {
  switch (kind) {
    case fkClear:
      return stream.WriteInteger(0);
    case fkBuiltInColor:
      return stream.WriteInteger(ref & kFillIndexMask);
    case fkDocumentColor: {
      const auto* color = ActiveItemOf<TuniColorObj>(kColorServerID, ref);
      return color && WriteUniColorRec(stream, color->Color) && stream.WriteWideString(color->Name);
    }
    case fkGradient: {
      const auto* gradient = ActiveItemOf<TStoredGradient>(kGradientServerID, ref);
      if (!gradient) return false;
      gradient->Gradient()->SaveToStream(stream);
      return true;
    }
    case fkTexture: {
      const auto* texture = ActiveItemOf<TStoredTexture32>(kTextureServerID, ref);
      return texture && stream.WriteInteger(texture->Texture()->GetID()) &&
             stream.WriteAnsiString(std::filesystem::path(texture->Texture()->FileName).filename().string());
    }
    default:
      return false;
  }
}

// Damaged numbers (NaN, infinities) would paint nonsense and never match
// an equal resource again; such blocks are refused.
bool IsFiniteColor(const TUniColorRec& color) {
  return std::all_of(color.Channels.begin(), color.Channels.end(), [](float c) { return std::isfinite(c); });
}

bool IsFiniteGradient(const TGradRange& gradient) {
  if (!std::isfinite(gradient.Angle) || !std::isfinite(gradient.Pad)) return false;
  for (int32_t i = 0; i < gradient.GetStopCount(); ++i)
    if (!std::isfinite(gradient.GetStop(i)->Position)) return false;
  return true;
}

// The active index of Item in the current document, or -1 when it cannot
// be taken in.
int32_t Activate(int32_t serverID, const TStorageItem* item) {
  const TRef<IGlobalServer> server = FindGlobalServer(serverID);
  if (!server || !item) return -1;
  const int32_t index = server->ActivateItem(item);
  if (index < 0 || index >= kNoItemRef) return -1;
  server->ActiveChanged();
  return index;
}

// Reads the kind data into Ref; false when it is malformed or its resource
// cannot be taken into the current document.
bool ReadKindData(int32_t kind, TDataStream& stream, int32_t& ref) {
  switch (kind) {
    case fkClear: {
      int32_t zero = -1;
      stream.ReadInteger(zero);
      return zero == 0;
    }
    case fkBuiltInColor: {
      int32_t value = 0;
      stream.ReadInteger(value);
      // Only the bits the writer stores: a damaged value must not turn
      // into a reference of another kind.
      ref = (value & kFillIndexMask) | kBuiltInColorFillRef;
      return true;
    }
    case fkDocumentColor: {
      TUniColorRec color;
      std::u16string name;
      if (!ReadUniColorRec(stream, color) || !stream.ReadWideString(name) || !IsFiniteColor(color)) return false;
      const int32_t index = Activate(kColorServerID, MakeRef<TuniColorObj>(color, std::move(name)).get());
      if (index < 0) return false;
      ref = index;
      return true;
    }
    case fkGradient: {
      auto gradient = MakeRef<TGradRange>();
      if (!gradient->LoadFromStream(stream) || !IsFiniteGradient(*gradient)) return false;
      const int32_t index = Activate(kGradientServerID, MakeRef<TStoredGradient>(gradient).get());
      if (index < 0) return false;
      ref = index | kGradientFillRef;
      return true;
    }
    case fkTexture: {
      int32_t resourceID = 0;
      std::string fileName;  // the library finds the texture by its id alone
      stream.ReadInteger(resourceID);
      stream.ReadAnsiString(fileName);
      const TRef<ITextureServer> textures = Supports<ITextureServer>(FindGlobalServer(kTextureServerID));
      const TRef<TStoredTexture32> texture = textures ? textures->LoadTexture(resourceID) : nullptr;
      const int32_t index = Activate(kTextureServerID, texture.get());
      if (index < 0) return false;
      ref = index | kTextureFillRef;
      return true;
    }
    default:
      return true;  // kinds without data
  }
}

}  // namespace

bool WriteFillData(int32_t ref, TDataStream& stream) {
  const int32_t kind = GetFillKind(ref);
  return stream.WriteAnsiString(kBeginFillDataTag) && stream.WriteInteger(kind) && WriteKindData(kind, ref, stream) &&
         stream.WriteInteger(0) && stream.WriteAnsiString(kEndFillDataTag);
}

bool ReadFillData(TDataStream& stream, int32_t& ref) {
  ref = -1;
  try {
    std::string tag;
    stream.ReadAnsiString(tag);
    if (tag != kBeginFillDataTag) return false;
    int32_t kind = 0;
    stream.ReadInteger(kind);
    if (!ReadKindData(kind, stream, ref)) return false;
    int32_t zero = -1;
    stream.ReadInteger(zero);
    stream.ReadAnsiString(tag);
    return zero == 0 && tag == kEndFillDataTag;
  } catch (const EAssertionFailed&) {
    return false;  // the block ends early
  }
}

}  // namespace zn
