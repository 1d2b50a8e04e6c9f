#pragma once
// The shape-art server (server ID 210): a small built-in library of outline
// shapes (arrows, basic shapes, callouts, flow-chart symbols, banners) read
// from the shape-art list into groups. A line beginning with "[" starts a
// group named by the whole line; every other line holds one shape
// (shape_art_line.h). Shapes before the first group line go into a group
// "[Default]". The catalogue shows one group at a time. Documents keep no
// shape art of their own: an inserted shape becomes a curve object.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/resources/base_global_server.h"
#include "geometry/curve/geo_curve.h"
#include "resources/category_server.h"
#include "resources/end_cap_path.h"

namespace zn {

inline constexpr char kDefaultShapeGroup[] = "[Default]";
// Catalogue IDs of a group's shapes: this plus the shape's index.
inline constexpr int32_t kShapeArtIDBase = 0x4000000;
// System path ID of the shape-art list.
inline constexpr int32_t kShapeArtListPathID = 29;

class TStoredShapeArt : public TStorageItem {
 public:
  explicit TStoredShapeArt(std::unique_ptr<TCapPath> path) : path_(std::move(path)) {}

  // Another shape-art item with the same ID.
  bool Equals(const TStorageItem& other) const override;
  // A copy of the outline; counts, position and ID copied.
  TRef<TStorageItem> MakeCopy() const override;
  std::string GetName() const override { return {}; }

  const TCapPath& Path() const { return *path_; }

 private:
  std::unique_ptr<TCapPath> path_;
};

// One group of shapes; its ID is its index in the server's group list.
class TShapeArtRes : public TRefObj {
 public:
  explicit TShapeArtRes(std::string name) : Name(std::move(name)) {}

  // The whole group line, brackets included.
  std::string Name;
  std::vector<TRef<TStoredShapeArt>> Items;
};

class TGlobalShapeArtServer : public TBaseGlobalServer, public IServerAccess {
 public:
  TGlobalShapeArtServer();
  ~TGlobalShapeArtServer() override;

  // Rebuilds the groups from Lines (null: no groups); empty lines and lines
  // holding no valid shape are skipped. No group is shown afterwards.
  void LoadIndexList(const std::vector<std::string>* lines);
  // The item of one shape line, ID 0; null when it holds no valid shape.
  static TRef<TStoredShapeArt> ParseShapeLine(std::string_view line);
  // Makes the shapes of group Index the catalogue (shared with the group,
  // IDs kShapeArtIDBase + position); an index naming no group empties it.
  // Nothing when Index is the group shown.
  void SelectGroup(int32_t index);

  // The curve the insert command makes of the catalogue shape whose index
  // is the low 24 bits of Value (kInsertedShapeScale times its size); null
  // when there is no such shape or it has no outline.
  TGeoCurvePtr MakeShapeCurve(int32_t value) const;

  int32_t GetGroupCount() const { return static_cast<int32_t>(groups_.size()); }
  // Null for a bad index.
  TShapeArtRes* GetGroup(int32_t index) const;
  int32_t GetCurrentGroup() const { return currentGroup_; }

  IInterface* GetServer() override { return static_cast<IServerAccess*>(this); }

  // Also releases the groups.
  void ClearServer() override;
  // No documents, no local servers.
  void AttachLocal(TLocalServer*) override {}
  void DetachLocal(TLocalServer*) override {}

 private:
  std::vector<TRef<TShapeArtRes>> groups_;
  int32_t currentGroup_ = -1;
};

}  // namespace zn
