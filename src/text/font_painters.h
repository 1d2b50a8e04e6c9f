#pragma once
// The font pick lists: TFontBigPainter shows the font server's catalogue in
// one of eleven categories (all fonts, the font library, the family kinds,
// and fonts ordered by likeness to a reference font) as one-line strips
// with the face name set in the font itself; TFontSmallPainter starts on the
// symbol fonts. Catalogue lists put symbol and 3-D fonts after the others,
// each group by name.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/stored_dynamic_painter.h"
#include "resources/category_server.h"

namespace zn {

class TFontObjServer;

inline constexpr int32_t kFontPainterID = 111;
inline constexpr int32_t kSymbolFontPainterID = 110;
inline constexpr int32_t kFontManagerActionID = 500360;
inline constexpr char kFontManagerCaption[] = "Font Manager";

enum : int32_t {
  kFontCategoryAll = 0,
  kFontCategoryLibrary = 1,
  kFontCategoryFirstKind = 2,  // categories 2..9: family kinds 0..7
  kFontCategorySymbol = 8,
  kFontCategorySimilar = 10,
  kFontCategoryCount = 11,
};

// The category's caption; "?? " and the number for an unknown one.
std::string FontCategoryName(int32_t index);

class TFontBigPainter : public TStoredDynamicPainter, public ICategoryServer {
 public:
  // Strips of 220 x 26 pixels, a 450 x 418 preview; Server is the font
  // server's (a server of another kind shows its catalogue unsorted).
  TFontBigPainter(TRef<IDynamicServer> server, int32_t catalogueRows, int32_t columns);

  // Index: the document's font entry that "Show Similar Fonts" compares to.
  void Refresh(int32_t index) override;
  void ClearMaps() override;
  int32_t GetChoiceCount() const override;
  // The first list position from Start whose face name is Text, compared
  // without case; -1 when none.
  int32_t FindChoiceByName(int32_t start, const std::string& text) const override;
  void DrawItem(int32_t index, QPainter& canvas, const TRect& rect, bool selected, bool focused,
                bool current) override;
  void DrawPreview(int32_t index, QPainter& canvas, const TRect& rect) override;
  // "Choice: " or "Active: " and the server index.
  std::string GetItemHint(int32_t index) const override;

  int32_t GetCategoryCount() const override { return kFontCategoryCount; }
  int32_t GetCategoryIndex() const override { return Category; }
  std::string GetCategoryName(int32_t index) const override { return FontCategoryName(index); }
  void SetCategoryIndex(int32_t index) override;

  int32_t GetReferenceEntry() const { return ReferenceEntry; }

 protected:
  int32_t Category = kFontCategoryAll;
  int32_t ReferenceEntry = -1;

 private:
  void BuildCategoryMaps();
  bool BuildSimilarMaps();
  bool InCategory(int32_t choice) const;
  // Lists the catalogue items Shown in that order.
  void SetChoiceMaps(const std::vector<int32_t>& shown);
  // The catalogue item or active item a list position shows; null for none.
  const TStorageItem* ItemAt(int32_t index) const;

  TFontObjServer* fonts_;
  bool mapped_ = false;
};

class TFontSmallPainter : public TFontBigPainter {
 public:
  TFontSmallPainter(TRef<IDynamicServer> server, int32_t catalogueRows, int32_t columns);
};

}  // namespace zn
