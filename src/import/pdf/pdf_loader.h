#pragma once
// Three layers turn a PDF file into document objects. TPDFLoaderEngine
// opens the file, lists its pages by walking the page tree and loads one
// page at a time into page metafile objects; TPDFLoader answers only once
// the file opened and has a page; TznPDFLoader reads a file and converts
// one page into curve, image and group objects in millimetres.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/file/clipboard_object.h"
#include "foundation/release_obj.h"
#include "geometry/vector2d.h"
#include "import/pdf/pdf_fallback_font.h"
#include "import/pdf/pdf_interpreter.h"
#include "import/pdf/pdf_page_attributes.h"

namespace zn {

class TZnDocument;

inline constexpr char kInsertPdfCaption[] = "Insert PDF";
// The largest PDF file read.
inline constexpr int64_t kMaxPdfFileSize = int64_t{1} << 30;

class TPDFLoaderEngine final : public TRefObj {
 public:
  explicit TPDFLoaderEngine(std::string bytes) : file_(std::move(bytes)) {}

  bool Open() { return file_.Open(); }
  // The page dictionaries' object numbers in document order; the count.
  int32_t BuildPageList();
  // Loads page Index (from 0); false when it converts to nothing.
  bool LoadPage(int32_t index);
  void ClearPage();

  const TPDF_File& File() const { return file_; }
  const std::vector<int32_t>& Pages() const { return pages_; }
  int32_t LoadedPage() const { return loadedPage_; }
  // The visible page frame: Left = x1, Top = y1, Right = x2, Bottom = y2 of
  // the crop box within "MediaBox" (both perhaps inherited); not a valid
  // rectangle when the page has no media box.
  const TRect2D& MediaBox() const { return mediaBox_; }
  // Clockwise degrees the page is turned for display.
  int32_t Rotation() const { return rotation_; }
  const TPmfList& Objects() const { return objects_; }
  const TPmfReslist& ResList() const { return resList_; }
  // The glyph source of each entry of the page's font table (null: none):
  // the embedded font program, else an installed stand-in.
  const std::vector<const TMultiFont*>& Fonts() const { return fontOfEntry_; }

 private:
  void LoadFonts(const TPDFFontTable& table);
  std::unique_ptr<TMultiFont> LoadFont(const TPDFFontEntry& entry) const;

  void WalkPages(int32_t objNum, int depth, std::unordered_set<int32_t>& visited);

  TPDF_File file_;
  std::vector<int32_t> pages_;
  int32_t loadedPage_ = -1;
  TRect2D mediaBox_;
  int32_t rotation_ = 0;
  TPmfList objects_;
  TPmfReslist resList_;
  std::vector<std::unique_ptr<TMultiFont>> fonts_;
  std::vector<const TMultiFont*> fontOfEntry_;
};

class TPDFLoader final : public TRefObj {
 public:
  explicit TPDFLoader(std::string bytes) : engine_(MakeRef<TPDFLoaderEngine>(std::move(bytes))) {}
  // The engine opened and lists at least one page; stays true once true.
  bool Open();
  int32_t PageCount() const { return opened_ ? static_cast<int32_t>(engine_->Pages().size()) : 0; }
  bool LoadPage(int32_t index) { return opened_ && engine_->LoadPage(index); }
  int32_t ObjectCount() const { return opened_ ? static_cast<int32_t>(engine_->Objects().size()) : 0; }
  // Null outside the list or before Open.
  const TPmfGeneric* GetObject(int32_t index) const;
  // The engine, once opened; null before.
  const TPDFLoaderEngine* Engine() const { return opened_ ? engine_.get() : nullptr; }
  // The file did not open because it is encrypted.
  bool IsEncrypted() const { return engine_->File().IsEncrypted(); }

 private:
  TRef<TPDFLoaderEngine> engine_;
  bool opened_ = false;
};

class TznPDFLoader final : public TRefObj {
 public:
  // False for a missing or unreadable file, one above kMaxPdfFileSize, or a
  // PDF that does not open or has no page.
  bool Open(const std::string& fileName);
  // The same for bytes already in memory.
  bool OpenBytes(std::string bytes);
  int32_t PageCount() const { return loader_ ? loader_->PageCount() : 0; }
  // The last Open failed because the file is encrypted.
  bool IsEncrypted() const { return encrypted_; }
  // The objects of page PageIndex (from 0) placed with the page's top-left
  // corner at (0, 0) mm; null for an invalid index, a page that converts
  // to nothing or one without a valid media box of its own. Syntax errors
  // of the page throw EPdfError.
  TRef<TClipboardObject> GetPageObject(int32_t pageIndex);
  // Appends the file's first page to Document's pages after the last, with
  // its objects as PDF import gives them, as one undo step "Insert PDF";
  // false (the document unchanged) when the page converts to nothing
  // usable.
  bool InsertPage(TZnDocument& document);
  // Maps PDF points of the loaded page to millimetres.
  const TAffineMatrix& PageMatrix() const { return pageMatrix_; }

 private:
  // Converts page PageIndex into Objects (placed by the page matrix, each
  // tagged with its save depth) and the resources they use; false for an
  // invalid index, a page that converts to nothing or one without a valid
  // frame.
  bool ConvertPage(int32_t pageIndex, TReleaseList<TZnLink>& objects, TDocResourceList& resources);

  TRef<TPDFLoader> loader_;
  TAffineMatrix pageMatrix_;
  bool encrypted_ = false;
};

}  // namespace zn
