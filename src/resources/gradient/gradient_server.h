#pragma once
// The gradient library: TGlobalGradientServer (server ID 130) keeps the
// gradient palettes of the palette file and offers the gradients of one
// palette (a category) as its catalogue. Each document keeps the gradients
// it uses in a TLocalGradientServer (gradient_local_server.h). Catalogue
// items share their gradient with the palette.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/resources/base_global_server.h"
#include "resources/category_server.h"
#include "resources/gradient/grad_palette_file.h"
#include "resources/gradient/stored_gradient.h"

namespace zn {

// System path of the gradient palette file.
inline constexpr int32_t kGradPalPathID = 33;

class TGlobalGradientServer : public TBaseGlobalServer, public ICategoryServer, public IServerObject {
 public:
  TGlobalGradientServer();
  ~TGlobalGradientServer() override;

  // Replaces the palettes by those of the palette file's Lines (none for
  // null). The catalogue is left as it is until the next SetCategoryIndex.
  void LoadPalettes(const std::vector<std::string>* lines);
  // Activates Item in the current document (an equal catalogue item is
  // taken instead, an equal active item reused), adds one use when
  // CountUse, and answers the active index; kNoItemRef without a document.
  int32_t AddGradient(TRef<TStoredGradient> item, bool countUse);
  // Null out of range.
  TStoredGradient* GetActiveGradient(int32_t index) const;
  TStoredGradient* GetChoiceGradient(int32_t index) const;
  const std::vector<TRef<TGradPal>>& Palettes() const { return palettes_; }

  // ICategoryServer: the palettes.
  int32_t GetCategoryCount() const override { return static_cast<int32_t>(palettes_.size()); }
  int32_t GetCategoryIndex() const override { return currentPaletteIndex_; }
  std::string GetCategoryName(int32_t index) const override;
  // A new index rebuilds the catalogue from that palette's gradients (an
  // empty catalogue for an index that names none, which is kept).
  void SetCategoryIndex(int32_t index) override;

  // IServerObject
  TRef<IInterface> GetServerObject() override { return TRef<IInterface>(static_cast<ICategoryServer*>(this)); }

  // IGlobalServer
  // Detaches the current document, empties the catalogue and releases the
  // palettes.
  void ClearServer() override;
  // A new local gradient server with ID 130.
  TRef<TLocalServer> CreateLocalServer() override;

 private:
  std::vector<TRef<TGradPal>> palettes_;
  int32_t currentPaletteIndex_ = -1;
};

}  // namespace zn
