/*
 * Walks up the parent chain to answer questions about inherited fills and surrounding warps.
 * FindFillSource does the search for fills; the resolving, attribute and gradient routines build
 * on its result. BuildWarpChain makes a separate climb, steered by status flags.
 */
#include "document/fill_source.h"

#include "document/link_document.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/gradient/gradient_local_server.h"

namespace zn {
namespace {

TRef<IznLinkObj> ParentOf(IznLinkObj* link) {
  TRef<IznLinkObj> parent;
  if (link) link->GetParent(parent);
  return parent;
}

}  // namespace

bool IsInheritedFillRef(int32_t ref) { return GetFillKind(ref) == fkDefault; }

TRef<IznLinkObj> FindFillSource(IznLinkObj* link) {
  for (TRef<IznLinkObj> current(link); current; current = ParentOf(current.get())) {
    const TRef<IFilledObj> filled = Supports<IFilledObj>(current);
    // An object that has no fill interface and one whose reference inherits are both passed over,
    // and the climb goes on.
    if (filled && !IsInheritedFillRef(filled->GetFillRef(false))) return current;
  }
  return nullptr;
}

int32_t ResolveInheritedFill(IznLinkObj* link, int32_t ref) {
  if (ref != kDefaultFillRef || !link) return ref;
  const TRef<IFilledObj> source = Supports<IFilledObj>(FindFillSource(link));
  // The source's reference is never itself an inheriting one, so a single step resolves it.
  return source ? source->GetFillRef(false) : ref;
}

bool GetEffectiveFill(IznLinkObj* link, bool preview, TGroupAttrs& attrs) {
  const TRef<IFilledObj> source = Supports<IFilledObj>(FindFillSource(link));
  if (!source) return false;
  source->GetFillPosInfo(preview, attrs);
  return true;
}

float GetLinkGradientTypeValue(IznLinkObj* link) {
  TGroupAttrs attrs;
  if (!GetEffectiveFill(link, false, attrs) || GetFillKind(attrs.FillRef) != fkGradient) return 0;
  const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(link);
  const TStoredGradient* item = gradients ? gradients->GetGradient(attrs.FillRef & kFillIndexMask) : nullptr;
  return item ? item->Gradient()->Angle : 0;
}

TRef<TWarpChain> BuildWarpChain(IznLinkObj* link) {
  if (!link || !link->HasStatus(sfWarpChild, false)) return nullptr;
  TWarpList warps;
  TRef<IznLinkObj> below(link);
  // Below moves up before parent does, so the flag tested is that of the link just under the next
  // parent.
  for (TRef<IznLinkObj> parent = ParentOf(link); parent && below->HasStatus(sfWarpChild, false);
       below = parent, parent = ParentOf(parent.get())) {
    // An ancestor that is no warp group is skipped without ending the climb.
    if (!parent->HasStatus(sfWarpGroup, false)) continue;
    if (TRef<IWarpObj> warp = Supports<IWarpObj>(parent)) warps.push_back(std::move(warp));
  }
  if (warps.empty()) return nullptr;
  return MakeRef<TWarpChain>(std::move(warps));
}

}  // namespace zn
