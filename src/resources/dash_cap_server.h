#pragma once
// The dash-cap server: the 46 dash patterns a line style can pick, built in
// code. Catalogue index 0 is the solid line; item IDs are 0x1000000 + the
// catalogue index. A line's style names its pattern by catalogue index;
// documents keep no patterns of their own.
//
// While it exists the server is the process-wide dash-cap server of
// cap_servers.h, through which outlines get their dash lengths.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/resources/base_global_server.h"
#include "geometry/outline/cap_servers.h"
#include "geometry/outline/pen_params.h"

namespace zn {

inline constexpr int32_t kDashPatternCount = 46;
inline constexpr int32_t kFirstDashID = 0x1000000;
// Data ID of a line's style (its dash pattern).
inline constexpr int32_t kLineStylePropID = 10212;

// A dash pattern as the line style's users read it: the same 56-byte record
// as TPenParams, of which only Count and the first four pairs count. The
// stored lengths are twice the lengths of the catalogue; users halve them.
struct TDashPattern {
  static constexpr int32_t kMaxPairs = 4;

  std::array<int32_t, 3> Reserved{};
  // Dash and gap pairs, 0 .. 4; 0 is a solid line.
  int32_t Count = 0;
  std::array<TDashPair, kMaxPairs> Pairs{};
  std::array<int32_t, 2> Reserved2{};
};
static_assert(sizeof(TDashPattern) == 56);

class TStoredDashCap : public TStorageItem {
 public:
  explicit TStoredDashCap(const TDashPattern& pattern) : Pattern(pattern) {}

  // Another dash cap with the same ID.
  bool Equals(const TStorageItem& other) const override;
  // The same pattern; ID and counts are not copied.
  TRef<TStorageItem> MakeCopy() const override;
  // "Dash " and the decimal ID.
  std::string GetName() const override;

  TDashPattern Pattern;
};

class TGlobalDashCapServer : public TBaseGlobalServer, public IDashCapServer {
 public:
  // Installs itself as the process-wide dash-cap server and builds the
  // catalogue.
  TGlobalDashCapServer();
  ~TGlobalDashCapServer() override;

  // Replaces the catalogue by the 46 patterns in index order.
  void BuildPatterns();
  // The pattern at catalogue Index; a solid pattern for Index 0 or below or
  // one past the catalogue.
  TDashPattern GetDashPattern(int32_t index) const;
  // GetDashPattern's count and pairs in a zero-filled pen record.
  void GetDash(int32_t dashIndex, TPenParams& dash) override;

  // No documents, no local servers.
  void AttachLocal(TLocalServer*) override {}
  void DetachLocal(TLocalServer*) override {}
};

// The process-wide dash-cap server, or null.
TGlobalDashCapServer* TheDashCapServer();

}  // namespace zn
