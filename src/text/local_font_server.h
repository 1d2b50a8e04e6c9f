#pragma once
// TLocalFontServer: one document's fonts. Its active list holds the fonts
// the document uses; a text style names a font by its entry number there.
// While another document is current it keeps the document's default text
// style, which the global server swaps in when the document becomes current
// again.
//
// The document file carries its fonts in its own font table (with their
// glyph caches), so the local server stores nothing itself.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "foundation/resources/local_server.h"
#include "text/font_list.h"
#include "text/font_server.h"

namespace zn {

class TFontStorage;

class TLocalFontServer : public TLocalServer, public IZnFontList {
 public:
  // A document's default style starts as font entry 0 at size 50.
  explicit TLocalFontServer(TFontObjServer& globalServer);
  ~TLocalFontServer() override;

  // Null out of range.
  TStoredFont* GetEntry(int32_t index) const;
  // The entry's font object, else the text state's default font (null
  // without text state).
  TZNFontObj* GetFontObj(int32_t index) const;
  // As a font list, for text built while the document is not current.
  TZNFontObj* GetFontObj(int32_t index) override { return std::as_const(*this).GetFontObj(index); }
  // The entry of the catalogue font FindTextFont gives for FaceName (the
  // face, an alias or another text font), activated now; -1 for an empty
  // name or a catalogue without text fonts.
  int32_t ActivateFace(const std::string& faceName);
  // For a new document: "Arial" (or its stand-in) becomes an entry and the
  // default style is entry 0 at size 50. Nothing without a text font.
  void SetDefaultFont();
  // The default style becomes FaceName's entry (0 when it has none, or the
  // face is empty) at Size.
  void SetDefaultStyle(const std::string& faceName, float size);
  // A new document's text: the catalogue font FontID (the present default
  // font when the ID names none) at Size becomes the default style, and the
  // text state's too while this document is current.
  void SetNewDocumentStyle(int32_t fontID, float size);
  // Before a save: every TrueType entry's glyphs count as unused.
  void ClearGlyphMarks();
  // Copies the font files of the fonts in use (and of their bold, italic and
  // bold-italic faces) into the font store; nothing without store folders.
  void StoreFontFiles();
  void StoreFontFiles(TFontStorage& storage);
  // The font property naming a font by ID becomes the same property naming
  // its entry (activating a catalogue font); null for other data.
  std::unique_ptr<TData> TranslateData(const TData& data) override;

  void LoadFromStream(TDataStream&) override {}
  bool SaveToStream(TDataStream&) override { return false; }
  bool SaveNewToStream(TDataStream&, int32_t) override { return false; }

  TFontObjServer* GetGlobalServer() const { return globalServer_; }

  // The document's default text style while it is not current.
  TTextStyleValues SavedTextStyle;

 private:
  // Activates the catalogue font with that ID into this document's list:
  // its entry, or -1 when the ID names no catalogue font.
  int32_t ActivateFontID(int32_t id);

  TFontObjServer* globalServer_;
};

}  // namespace zn
