#pragma once
// The paper-size server: the page formats users pick for their pages. The
// global server keeps the palettes of the paper-size list file (or two
// built-in palettes) and shows one palette at a time as its catalogue; each
// document has a local server whose active list holds the sizes its pages
// use. Pages find their size by width and height, whatever the orientation;
// sizes are not stored in documents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/resources/base_global_server.h"
#include "foundation/resources/local_server.h"
#include "resources/category_server.h"
#include "resources/paper_size_item.h"

namespace zn {

// The page's paper-size property: the active index of its size.
inline constexpr int32_t kPaperSizeDataID = 1090;

class TGlobalPaperSizeServer : public TBaseGlobalServer, public ICategoryServer, public IServerObject {
 public:
  // No palettes, none shown.
  TGlobalPaperSizeServer();

  // Replaces the palettes by those of the list file's Lines, or the built-in
  // ones when the lines hold no size (or Lines is null). No palette is shown
  // afterwards.
  void LoadFromStrings(const std::vector<std::string>* lines);
  // Replaces the palettes by the built-in ones.
  void BuildPalettes();

  int32_t GetCategoryCount() const override { return Palettes.Count(); }
  int32_t GetCategoryIndex() const override { return PaletteIndex; }
  std::string GetCategoryName(int32_t index) const override;
  // Shows palette Index as the catalogue, in palette order; a bad index
  // shows an empty catalogue. Nothing when Index is the one shown.
  void SetCategoryIndex(int32_t index) override;

  TRef<IInterface> GetServerObject() override { return TRef<IInterface>(static_cast<ICategoryServer*>(this)); }

  // Detaches the current local server and releases catalogue and palettes.
  void ClearServer() override;
  // A new local server of this server.
  TRef<TLocalServer> CreateLocalServer() override;

  // Borrowed; null when there is no active item at Index.
  TStoredPaperSize* GetActivePaperSize(int32_t index) const;
  // Activates Item (the caller's reference is dropped afterwards) in this
  // server's units, counts a use when asked, and answers the active index
  // (kNoItemRef without a current document).
  int32_t AddPaperSize(TRef<TStoredPaperSize> item, bool countUse);
  // The active index of the size Width x Height (document units) in either
  // orientation: an active size, else a catalogue size, else the first size
  // of any palette, else a new unnamed size, each activated on the way.
  int32_t IndexOfSize(float width, float height);

  TReleaseList<TPaperSizePal> Palettes;
  int32_t PaletteIndex = -1;
  // The work space sizes are matched and shown in (borrowed; null:
  // millimetres, one document unit each). Set before the palettes are
  // loaded: their sizes take it on.
  const TWorkSpace* Units = nullptr;

 private:
  void ReplacePalettes(std::vector<TRef<TPaperSizePal>> palettes);
};

// A document's paper sizes. Nothing of them is stored: pages find their size
// again from their width and height.
class TLocalPaperSizeServer : public TLocalServer {
 public:
  explicit TLocalPaperSizeServer(TGlobalPaperSizeServer& global);

  // The paper-size property naming a size by ID becomes the same property
  // with that size's local index (activating a catalogue size); null for
  // other properties and unknown IDs.
  std::unique_ptr<TData> TranslateData(const TData& data) override;
  void LoadFromStream(TDataStream&) override {}
  bool SaveToStream(TDataStream&) override { return false; }
  bool SaveNewToStream(TDataStream&, int32_t) override { return false; }

  TGlobalPaperSizeServer& GetPaperSizeServer() const { return global_; }

 private:
  TGlobalPaperSizeServer& global_;
};

}  // namespace zn
