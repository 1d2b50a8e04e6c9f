#pragma once
// TFontObjServer: the global font server (server ID 110), one per process.
// Its catalogue holds one TStoredFont per installed font family (and the
// 3-D test font when there is one); it adds the fonts of the font library
// folder for this process, knows the current document's local font server,
// answers font lookups by face name, and gives the font pickers their
// previews.
//
// Families come from the host's font list; lookups of a family the host
// lacks ("Arial", "Wingdings") follow the host's metric-compatible aliases.
// Shape signatures (for "Show Similar Fonts") are loaded when that list is
// first asked for, not at start-up, so that a first start stays quick; their
// cache files may be made in the background before.
//
// GUI thread only. Start-up creates the server (InstallFontServer), which
// stays until the program ends; the shell context holds it for the shell,
// the text state as the global font list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/bitmap/bitmap32.h"
#include "foundation/resources/base_global_server.h"
#include "text/font_list.h"
#include "text/font_obj.h"
#include "text/font_sig_obj.h"
#include "text/stored_font.h"
#include "text/text_style.h"

namespace zn {

class TLocalFontServer;

// The face new text takes when nothing else is chosen.
inline constexpr char kDefaultTextFace[] = "Arial";

using TTextStyleValues = std::array<int32_t, kTextStyleValueCount>;

// The font property of text (its value: a font ID, or an entry once
// translated).
inline constexpr int32_t kFontDataID = 10177;
inline constexpr char kLoadingFontsCaption[] = "Loading fonts..";
inline constexpr char kInstallingLibraryCaption[] = "Installing Font Library..";
// Below the font folder.
inline constexpr char k3DTestFontFile[] = "3dFonts/Test3dFont.F3D";
// The colour of the cell lines drawn on a catalogue strip.
inline constexpr TColor32 kPreviewLineColour = 0xFFC0C0C0;

// Progress phases: start (with a caption), step (face name and percent), end.
enum : int32_t { kProgressStart = 0, kProgressStep = 1, kProgressEnd = 2 };
// Form is what the caller handed in, passed back untouched.
using TFontProgress = void (*)(void* form, int32_t phase, const std::string& text, int32_t percent);

class IFontPreviewServer : public virtual IInterface {
 public:
  // The server, with a reference for the caller.
  virtual TRef<IInterface> GetServerObject() = 0;
  // The large preview of a font item; null for no item or no preview.
  virtual std::unique_ptr<TBitmap32> GetStyledItemPreview(const TStorageItem* item) = 0;
  // The one-line strip of a font item with its cell lines, highlighted when
  // Selected; null for no item or no preview.
  virtual std::unique_ptr<TBitmap32> GetItemPreview(const TStorageItem* item, bool selected) = 0;
};

class TFontObjServer : public TBaseGlobalServer, public IFontPreviewServer, public IZnFontList {
 public:
  using TFamilyLister = std::vector<std::string> (*)();
  using TFontMaker = TRef<TZNFontObj> (*)(const std::string& faceName);
  using T3DFontLoader = TRef<TZNFontObj> (*)(const std::string& fileName);
  using TAliasLister = std::vector<std::string> (*)(const std::string& family);

  // Becomes the process's font server and the text state's global font
  // list (when a text state exists).
  TFontObjServer();
  ~TFontObjServer() override;

  // Fills the catalogue: the 3-D test font, then every family in name order.
  void LoadFonts(TFontProgress progress = nullptr, void* form = nullptr);
  // Adds the "*.ttf" files of LibraryFolder to this process's fonts and
  // remembers their face names; files above kMaxFontBlobSize are skipped.
  void InstallFontLibrary(TFontProgress progress = nullptr, void* form = nullptr);
  // Rereads the host's fonts, drops the catalogue fonts whose family is
  // gone and adds new families; document font entries keep their own font
  // objects.
  void UpdateFontList();
  // Catalogue index of the last font whose face name is exactly FaceName;
  // -1 when none.
  int32_t IndexOfFont(const std::string& faceName) const;
  // ID of the text font (family kind below 6) named FaceName, else of one of
  // its metric aliases, else of the last text font; 0 without text fonts.
  int32_t FindTextFont(const std::string& faceName) const;
  // The same over symbol fonts; without any symbol font, FindTextFont
  // ("Arial").
  int32_t FindSymbolFont(const std::string& faceName) const;
  // Gives every catalogue TrueType font without signature its signature;
  // nothing without a signature module.
  void EnsureSignatures();
  // Hands the catalogue's TrueType fonts to the signature module, which may
  // make their signature files in the background, so that a first
  // EnsureSignatures only reads them.
  void PrefetchSignatures();
  // True when Name was installed from the font library.
  bool IsLibraryFont(const std::string& name) const { return LibraryNames.count(name) != 0; }

  // The font of entry Index of the current document; the text state's
  // default font for an unknown entry or without a current document (null
  // without text state).
  TZNFontObj* GetFontObj(int32_t index) override;

  void ClearServer() override;
  TRef<TLocalServer> CreateLocalServer() override;
  // Besides lending the active list, swaps the default text style: the
  // outgoing document keeps its own, the incoming one's comes in.
  void AttachLocal(TLocalServer* local) override;
  void DetachLocal(TLocalServer* local) override;

  TRef<IInterface> GetServerObject() override;
  std::unique_ptr<TBitmap32> GetStyledItemPreview(const TStorageItem* item) override;
  std::unique_ptr<TBitmap32> GetItemPreview(const TStorageItem* item, bool selected) override;

  // The font object of a catalogue item; null when none.
  TZNFontObj* GetChoiceFont(int32_t index) const;
  // Appends a catalogue font; nothing for none or a full catalogue.
  void AddFont(TRef<TZNFontObj> font);

  // Signature and preview caches (system path 14).
  std::string CacheFolder;
  // Base of the 3-D test font (system path 13).
  std::string FontFolder;
  // The font library folder (font path 12).
  std::string LibraryFolder;
  std::unordered_set<std::string> LibraryNames;
  // What the server reads the host through; tests put fakes here.
  TFamilyLister FamilyLister;
  TFontMaker FontMaker;
  TAliasLister AliasLister;
  // The loader of 3-D font files; null: no 3-D fonts.
  T3DFontLoader Load3DFont = nullptr;
  // The signature module; null: no signatures.
  IFontSignatures* Signatures = nullptr;

 private:
  void AddFamily(const std::string& name);
  // The walk of FindTextFont and FindSymbolFont: the ID of the last font of
  // the wanted kind up to the one named FaceName; Found tells whether the
  // name was met.
  int32_t FindFontOfKind(const std::string& faceName, bool symbol, bool& found) const;
  int32_t FindFontOrAlias(const std::string& faceName, bool symbol) const;
};

// The installed family as a TrueType font object in style 0.
TRef<TZNFontObj> MakeTrueTypeFont(const std::string& faceName);

// The twelve values of a new text style with the font entry and size given.
TTextStyleValues NewTextStyleValues(int32_t entry, float size);

}  // namespace zn
