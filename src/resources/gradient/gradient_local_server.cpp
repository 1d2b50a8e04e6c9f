/*
 * Keeps a document's gradient list and turns gradient values into fill references that point into
 * it. A value is split into kind bits and item ID, the ID is looked up in the list, and the
 * resulting index is packed back under the kind bits. The default gradient goes through the same
 * list and gets its use counted there.
 */
#include "resources/gradient/gradient_local_server.h"

#include "foundation/data/data_values.h"
#include "resources/gradient/gradient_server.h"

namespace zn {

namespace {

constexpr int32_t kItemIDMask = 0x0FFFFFFF;
constexpr uint32_t kRefKindMask = 0xF0000000u;

bool IsGradientFillRef(int32_t v) { return (static_cast<uint32_t>(v) & kRefKindMask) == kGradientFillRef; }

}  // namespace

TLocalGradientServer::TLocalGradientServer(TGlobalGradientServer* server)
    : TLocalServer(TRef<IGlobalServer>(server)), global_(server) {
  ActiveList->LastID = kLocalGradientIDBase;
}

TLocalGradientServer::~TLocalGradientServer() { Detach(); }

TStoredGradient* TLocalGradientServer::GetGradient(int32_t index) const {
  return dynamic_cast<TStoredGradient*>(GetItem(index));
}

bool TLocalGradientServer::AddDefaultGradient() {
  if (!global_) return false;
  TRef<TStoredGradient> item = MakeDefaultGradient();
  const int32_t before = GetCount();
  const int32_t index = ActiveList->Activate(item.get());
  if (index < 0 || index >= kNoItemRef) return false;
  // Activate may answer an equal gradient already in the list; the count then stays the same and
  // no change is announced, but the use below is still counted.
  if (GetCount() != before) ActiveList->Changed();
  AddUsage(index, 1);
  return true;
}

std::unique_ptr<TData> TLocalGradientServer::TranslateData(const TData& data) {
  int32_t value;
  if (!Server || !data.GetInt(value)) return nullptr;
  const bool fillRef = IsGradientFillRef(value);
  // Each property takes one form only: 10210 needs the gradient kind bits, 100129 a bare item ID
  // without them.
  if (data.ID == kFillRefPropertyID ? !fillRef : (data.ID != kGradientPropertyID || fillRef)) return nullptr;
  // Example: 0x45000001 under property 10210 is looked up as ID 0x5000001; if that ends at local
  // index 3, the result is 0x40000003.
  int32_t ref = Server->IndexOfID(value & kItemIDMask);
  if (ref == kNotFoundRef || !ValidateReference(ref)) return nullptr;
  const int32_t kind = data.ID == kFillRefPropertyID ? static_cast<int32_t>(value & kRefKindMask) : kGradientFillRef;
  return std::make_unique<TDataInt>(kFillRefPropertyID, kind | ref);
}

void TLocalGradientServer::LoadFromStream(TDataStream&) {}

bool TLocalGradientServer::SaveToStream(TDataStream&) { return false; }

bool TLocalGradientServer::SaveNewToStream(TDataStream&, int32_t) { return false; }

}  // namespace zn
