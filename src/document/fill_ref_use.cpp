/*
 * Keeps resource usage counts right when an object's fill reference changes, and decides what
 * happens to its fill transform. UpdateFillRefUse releases the old reference before it counts the
 * new one, sending each to the server that owns its kind. GetFillRefTransform and
 * FillRefsCompatible only read: the first supplies a starting transform, the second tells whether
 * the present one can stay.
 */
#include "document/fill_ref_use.h"

#include "document/link_document.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/colour/local_colour_server.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/texture/texture_local_server.h"

namespace zn {
namespace {

uint32_t RefKindBits(int32_t ref) { return static_cast<uint32_t>(ref) >> 28; }
int32_t ItemIndex(int32_t ref) { return ref & kFillIndexMask; }

// Holds references to the three servers for the length of one update. A member may be null, in
// which case its counts are skipped.
struct TDocServers {
  TRef<TLocalUniColorServer> Colors;
  TRef<TLocalTexture32Server> Textures;
  TRef<TLocalGradientServer> Gradients;
};

// Counts Delta uses of a reference that needs no colour-table entry (RGB
// colours, gradients, textures); other kinds count nothing here.
void CountResourceUse(const TDocServers& servers, int32_t ref, int32_t delta) {
  switch (GetFillKind(ref)) {
    // Direct colours are added or released one at a time, so only the sign of Delta matters here;
    // gradients and textures take Delta itself.
    case fkBuiltInColor:
      if (!servers.Colors) break;
      if (delta > 0)
        servers.Colors->SimpleColors->AddColor(static_cast<uint32_t>(ref));
      else
        servers.Colors->SimpleColors->ReleaseColor(static_cast<uint32_t>(ref));
      break;
    case fkGradient:
      if (servers.Gradients) servers.Gradients->AddUsage(ItemIndex(ref), delta);
      break;
    case fkTexture:
      if (servers.Textures) servers.Textures->AddUsage(ItemIndex(ref), delta);
      break;
    default:
      break;
  }
}

// References at or above $10000000 (unsigned) are counted by their own
// server and then leave the colour table's count alone.
bool CountedOutsideColorTable(int32_t ref) { return static_cast<uint32_t>(ref) >= 0x10000000u; }

}  // namespace

void UpdateFillRefUse(IznLinkObj* link, int32_t oldRef, int32_t newRef) {
  if (oldRef == newRef) return;
  const TDocServers servers{GetLinkColorServer(link), GetLinkTextureServer(link), GetLinkGradientServer(link)};
  // Once counted by its own server the reference becomes -1, which the colour table reads as none.
  // Going from 5 to $10FF0000 adds the direct colour and then calls ChangeReference(5, -1).
  if (CountedOutsideColorTable(oldRef)) {
    CountResourceUse(servers, oldRef, -1);
    oldRef = -1;
  }
  if (CountedOutsideColorTable(newRef)) {
    CountResourceUse(servers, newRef, +1);
    newRef = -1;
  }
  // Must follow both counts, so that the texture just taken up is already in use when unused
  // images are dropped.
  if (servers.Textures) servers.Textures->UnloadUnused();
  // Skipped when neither side is a document colour, as in a change from one gradient to another.
  if ((oldRef >= 0 || newRef >= 0) && servers.Colors) servers.Colors->ChangeReference(oldRef, newRef);
}

bool GetFillRefTransform(IznLinkObj* link, TAffineMatrix& m, int32_t ref) {
  if (ref < 0) return false;
  switch (GetFillKind(ref)) {
    case fkGradient: {
      // Set before the lookup, so a gradient the document lacks still yields the identity and
      // true.
      m = TAffineMatrix{};
      const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(link);
      if (const TStoredGradient* item = gradients ? gradients->GetGradient(ItemIndex(ref)) : nullptr)
        m = TriPointsToFillMatrix(item->Gradient()->GetDefaultTransform());
      return true;
    }
    case fkTexture: {
      const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(link);
      const TStoredTexture32* item = textures ? textures->GetTexture(ItemIndex(ref)) : nullptr;
      // A height of 0 would make the division below meaningless, so it counts as no transform.
      if (!item || item->Texture()->Height == 0) return false;
      const TFileTexture32& texture = *item->Texture();
      // A 200 by 100 texture gives {0, 0, 2, 0, 0, 1}. The casts matter: in integers, 100 by 200
      // would give 0 instead of 0.5.
      m = {0, 0, static_cast<float>(texture.Width) / static_cast<float>(texture.Height), 0, 0, 1};
      return true;
    }
    default:
      return false;
  }
}

bool FillRefsCompatible(IznLinkObj* link, int32_t oldRef, int32_t newRef) {
  if (oldRef == newRef) return true;
  if (GetFillKind(oldRef) != GetFillKind(newRef)) return false;
  switch (RefKindBits(oldRef)) {
    case 0x0:
    case 0x1:
    case 0x7:
    case 0xC:
      return true;
    case 0x4: {
      const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(link);
      if (!gradients) return false;
      const TStoredGradient* a = gradients->GetGradient(ItemIndex(oldRef));
      const TStoredGradient* b = gradients->GetGradient(ItemIndex(newRef));
      return a && b && a->Gradient()->Kind == b->Gradient()->Kind;
    }
    // Two different textures or two different system colours end here, although their kinds are
    // equal.
    default:
      return false;
  }
}

}  // namespace zn
