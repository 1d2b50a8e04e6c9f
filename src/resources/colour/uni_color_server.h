#pragma once
// IUniColorServer: what the colour dialogs, pickers, panels and fill code
// ask of the colour server. TGlobalUniColorServer (server ID 100) offers the
// colours of the current library palette as its catalogue; each document's
// TLocalUniColorServer (local_colour_server.h) keeps the colours it uses.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/resources/base_global_server.h"
#include "foundation/resources/resource_map.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/colour_item.h"
#include "resources/colour/colour_library.h"
#include "resources/colour/colour_palette.h"

namespace zn {

// What GetColor32 of a missing document colour gives.
inline constexpr uint32_t kMissingColor32 = 0x80C0C0C0;

class TFillStyle;

class IUniColorServer : public virtual IInterface {
 public:
  // Activates a new unnamed item of Color (an equal catalogue item is taken
  // instead, an equal active item reused), adds one use when CountUse; the
  // active index, kNoItemRef without a document.
  virtual int32_t AddColor(const TUniColorRec& color, bool countUse) = 0;
  // The ID of the first active colour, in list order, within Tolerance
  // (compared squared, as colour distances are); -1 when none.
  virtual int32_t FindColor(const TUniColorRec& color, float tolerance) = 0;
  // A new item (unnamed for an empty Name). The converter must exist.
  virtual TRef<TuniColorObj> MakeColorObj(const TUniColorRec& color, const std::u16string& name) = 0;
  // Appends a new item with the next ID without looking for an equal one;
  // its index, kNoItemRef without a document.
  virtual int32_t AddNamedColor(const TUniColorRec& color, const std::u16string& name) = 0;
  // An RGB colour from the low 24 bits.
  virtual void Color32ToColor(uint32_t value, TUniColorRec& color) = 0;
  // The screen colour, alpha byte 0.
  virtual uint32_t GetColor32(const TUniColorRec& color) = 0;
  // Empty for null; the name, else the formatted colour with its model.
  virtual std::string GetColorText(const TuniColorObj* item) = 0;
  virtual TStandardColorConverter* GetConverter() = 0;
  virtual TRef<TColorLib> GetColorLib() = 0;
  virtual TResourceMap* GetResourceMap() = 0;
  virtual IInterface* GetPaletteList() = 0;
  virtual int32_t GetActiveCount() const = 0;
  // Null out of range.
  virtual TuniColorObj* GetActiveColor(int32_t index) = 0;
  // The palette file of resource ResID; null without resource map, entry or
  // readable file.
  virtual TRef<TUniColorPalette> LoadPaletteFile(int32_t resID) = 0;
  virtual int32_t GetCurrentPaletteIndex() = 0;
  virtual TUniColorPalette* GetCurrentPalette() = 0;
  // Library palette Index as catalogue, a negative one for none; an index at
  // or beyond the palette count changes nothing.
  virtual void SetCurrentPaletteIndex(int32_t index) = 0;
  virtual void SetCurrentPalette(TRef<TUniColorPalette> palette) = 0;
};

class TGlobalUniColorServer : public TBaseGlobalServer, public IUniColorServer {
 public:
  TGlobalUniColorServer();
  ~TGlobalUniColorServer() override;

  // IUniColorServer
  int32_t AddColor(const TUniColorRec& color, bool countUse) override;
  int32_t FindColor(const TUniColorRec& color, float tolerance) override;
  TRef<TuniColorObj> MakeColorObj(const TUniColorRec& color, const std::u16string& name) override;
  int32_t AddNamedColor(const TUniColorRec& color, const std::u16string& name) override;
  void Color32ToColor(uint32_t value, TUniColorRec& color) override;
  // kMissingColor32 once the converter is gone.
  uint32_t GetColor32(const TUniColorRec& color) override;
  std::string GetColorText(const TuniColorObj* item) override;
  TStandardColorConverter* GetConverter() override { return converter_.get(); }
  TRef<TColorLib> GetColorLib() override { return library_; }
  TResourceMap* GetResourceMap() override { return resourceMap_.get(); }
  IInterface* GetPaletteList() override { return paletteList_.get(); }
  int32_t GetActiveCount() const override { return TBaseGlobalDynamicServer::GetActiveCount(); }
  TuniColorObj* GetActiveColor(int32_t index) override;
  TRef<TUniColorPalette> LoadPaletteFile(int32_t resID) override;
  int32_t GetCurrentPaletteIndex() override { return currentPaletteIndex_; }
  TUniColorPalette* GetCurrentPalette() override { return currentPalette_.get(); }
  void SetCurrentPaletteIndex(int32_t index) override;
  void SetCurrentPalette(TRef<TUniColorPalette> palette) override;

  // Palette files LoadPaletteFile reads; none unless given.
  void SetResourceMap(TRef<TResourceMap> map) { resourceMap_ = std::move(map); }
  // The current fill style that documents' default fill and line are
  // swapped into (it answers null when there is none); without it nothing
  // is swapped.
  void SetCurrentFillStyle(std::function<TFillStyle*()> current) { currentFill_ = std::move(current); }

  // IGlobalServer
  // Detaches the document, empties the catalogue and releases library,
  // converter, resource map and palette list.
  void ClearServer() override;
  TRef<TLocalServer> CreateLocalServer() override;
  // Besides the active list: the document's spot colours go to the
  // converter, and its default fill and line into the current fill style
  // (reset to the defaults when no document is attached).
  void AttachLocal(TLocalServer* local) override;
  // Keeps the current fill style's values as the document's default fill.
  void DetachLocal(TLocalServer* local) override;

 private:
  TFillStyle* CurrentFill() const { return currentFill_ ? currentFill_() : nullptr; }

  std::function<TFillStyle*()> currentFill_;
  TRef<TStandardColorConverter> converter_;
  TRef<TUniColorPalette> currentPalette_;
  TRef<TColorLib> library_;
  TRef<IInterface> paletteList_;
  TRef<TResourceMap> resourceMap_;
  int32_t currentPaletteIndex_ = -1;
};

}  // namespace zn
