#pragma once
// TLocalGradientServer: the gradients one document uses, each with a usage
// count. Fill references $4xxxxxxx name them by local index. New gradients
// get item IDs from $5000001 on; catalogue gradients keep their catalogue
// ID. The document file writes the items itself, so the server's own
// stream operations do nothing.
#include <cstdint>
#include <memory>

#include "foundation/resources/local_server.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/gradient/stored_gradient.h"

namespace zn {

class TGlobalGradientServer;

// The gradient property: a gradient item ID (or a fill reference).
inline constexpr int32_t kGradientPropertyID = 100129;
// The fill reference property; $4xxxxxxx names a document gradient.
inline constexpr int32_t kFillRefPropertyID = 10210;
// The last ID before the first one a document's gradients take.
inline constexpr int32_t kLocalGradientIDBase = 0x5000000;

class TLocalGradientServer : public TLocalServer {
 public:
  explicit TLocalGradientServer(TGlobalGradientServer* server);
  ~TLocalGradientServer() override;

  // Null out of range.
  TStoredGradient* GetGradient(int32_t index) const;
  // Takes the default gradient into the document (reusing an equal one) and
  // counts one use; false without a global server.
  bool AddDefaultGradient();

  // A fill reference ($4xxxxxxx) or gradient item ID (property 100129) as a
  // fill reference to the local index of that gradient, a catalogue
  // gradient taken into the document first; null otherwise.
  std::unique_ptr<TData> TranslateData(const TData& data) override;
  void LoadFromStream(TDataStream& stream) override;
  bool SaveToStream(TDataStream& stream) override;
  bool SaveNewToStream(TDataStream& stream, int32_t generation) override;

 private:
  TGlobalGradientServer* global_;  // not counted: the base holds the server
};

}  // namespace zn
