#pragma once
// The end-cap server: the catalogue of line-end caps (arrowheads and other
// shapes) read from the end-cap list, one cap a line. Catalogue index 0 is
// "no cap"; the caps follow in list order. A cap's item ID is 0x1000001 +
// its line number, so IDs keep the line even where lines failed to parse.
// A line's pen flags name its caps by catalogue index; documents keep no
// caps of their own, so the server has no local servers.
//
// While it exists the server is the process-wide end-cap server of
// cap_servers.h, through which outlines get their cap shapes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/resources/base_global_server.h"
#include "geometry/outline/cap_servers.h"
#include "resources/category_server.h"
#include "resources/end_cap_path.h"

class QPainter;

namespace zn {

class IMatrix;

inline constexpr int32_t kNoCapID = 0x1000000;
// Data IDs of a line's start and end cap.
inline constexpr int32_t kStartCapPropID = 10216;
inline constexpr int32_t kEndCapPropID = 10217;

class TStoredEndCap : public TStorageItem {
 public:
  // Takes over Path; null for the no-cap item.
  explicit TStoredEndCap(std::unique_ptr<TCapPath> path);

  // Another end cap with the same ID.
  bool Equals(const TStorageItem& other) const override;
  // The same outline; ID and counts are not copied.
  TRef<TStorageItem> MakeCopy() const override;
  // "EndCap " and the decimal ID.
  std::string GetName() const override;

  const TCapPath* GetPath() const { return path_.get(); }

 private:
  std::unique_ptr<TCapPath> path_;
};

class TGlobalEndCapServer : public TBaseGlobalServer, public IEndCapServer, public IServerAccess {
 public:
  // Installs itself as the process-wide end-cap server.
  TGlobalEndCapServer();
  ~TGlobalEndCapServer() override;

  // Replaces the catalogue by the no-cap item and the caps of Lines (the
  // end-cap list's lines); lines that do not parse are skipped. Nothing for
  // null Lines.
  void LoadCaps(const std::vector<std::string>* lines);
  // The cap of one list line; null when it does not parse.
  static TRef<TStoredEndCap> ParseCapLine(std::string_view line);

  // The outline of catalogue item Index, borrowed; null when there is no
  // such item or it has no outline.
  const TCapPath* GetCapPath(int32_t index) const;
  // A new curve of the cap's outline; null when there is no outline.
  TGeoCurvePtr GetCapCurve(int32_t index) override;
  // Fills cap Index in Color (ARGB) at the end Tip of the line from Base,
  // both in document units, for a line of HalfWidth; Matrix maps document
  // to device. Answers the fraction of the line's device length the cap
  // takes (0 without a cap); for points less than a device pixel apart
  // nothing is drawn and the answer is the cap's length times HalfWidth.
  float DrawCap(QPainter& graphics, const IMatrix& matrix, int32_t index, uint32_t color, const TPoint2D& base,
                const TPoint2D& tip, float halfWidth) const;

  IInterface* GetServer() override { return static_cast<IServerAccess*>(this); }

  // No documents, no local servers.
  void AttachLocal(TLocalServer*) override {}
  void DetachLocal(TLocalServer*) override {}
};

// The process-wide end-cap server, or null.
TGlobalEndCapServer* TheEndCapServer();

}  // namespace zn
