/*
 * Turns the bytes of a PDF into document objects in steps that build on each other: the page tree
 * is flattened into object numbers, one page at a time is loaded into metafile objects with its
 * colours and fonts, and those are converted to curves, images and text in millimetres. The page
 * state is shared: each LoadPage drops what the previous one left, and ConvertPage reads the new
 * state through the engine. ConvertPage also sets the page matrix that InsertPage needs afterwards
 * to size its page. Failures mostly come back as false or null, and damaged tree nodes and fonts
 * are passed over.
 */
#include "import/pdf/pdf_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <system_error>

#include "document/file/doc_saver.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "import/model/vector_path.h"
#include "import/pdf/fonts/pdf_font_extractor.h"
#include "import/pdf/fonts/pdf_font_widths.h"
#include "import/pdf/pdf_page_import.h"
#include "import/pdf/pdf_text_import.h"

namespace zn {

// ---- Engine ----------------------------------------------------------------------

void TPDFLoaderEngine::WalkPages(int32_t objNum, int depth, std::unordered_set<int32_t>& visited) {
  // A tree that refers back to itself, or nests without end, is cut off.
  if (depth > kMaxPdfPageTreeDepth || !visited.insert(objNum).second) return;
  std::unique_ptr<TPDFDic> node;
  try {
    node = file_.GetDictionary(objNum);
  } catch (const EPdfError&) {
    return;  // a damaged node loses its own subtree only
  }
  std::string type;
  // Nodes without a readable "Type" are dropped along with whatever hangs below them.
  if (!node || !node->GetText("Type", type)) return;
  int32_t pagesNum = 0;
  // The walk starts at the document's root object, whose "Pages" link leads into the tree, so this
  // link is followed before the type is looked at.
  if (node->GetLinkNum("Pages", pagesNum)) WalkPages(pagesNum, depth + 1, visited);
  if (type == "Page") {
    pages_.push_back(objNum);
  } else if (type == "Pages") {
    if (const auto* kids = PdfAs<TPDFArray>(node->Find("Kids")))
      for (int32_t i = 0; i < kids->Count(); ++i) {
        int32_t kid = 0;
        // The visited set spans the whole walk, so a page listed twice in "Kids" gets one place,
        // that of its first mention.
        if (kids->GetIntegerAt(i, kid)) WalkPages(kid, depth + 1, visited);
      }
  }
}

// A missing trailer or root gives 0, which TPDFLoader::Open treats the same as a file that failed
// to open.
int32_t TPDFLoaderEngine::BuildPageList() {
  pages_.clear();
  int32_t root = 0;
  if (!file_.Trailer() || !file_.Trailer()->GetLinkNum("Root", root)) return 0;
  std::unordered_set<int32_t> visited;
  WalkPages(root, 0, visited);
  return static_cast<int32_t>(pages_.size());
}

// The objects hold indexes into the resource list and fontOfEntry_ points into fonts_, so all of
// this state has to go together.
void TPDFLoaderEngine::ClearPage() {
  loadedPage_ = -1;
  objects_.clear();
  resList_ = {};
  fontOfEntry_.clear();
  fonts_.clear();
  mediaBox_ = kEmptyImportRect;
  rotation_ = 0;
}

std::unique_ptr<TMultiFont> TPDFLoaderEngine::LoadFont(const TPDFFontEntry& entry) const {
  if (entry.ObjNum > 0) {
    try {
      if (std::unique_ptr<TMultiFont> font = TPDFFontExtractor(file_).CreateFont(entry.ObjNum)) return font;
    } catch (const EPdfError&) {
      // a damaged font dictionary or program: the stand-in draws its text
    }
  }
  std::unique_ptr<TMultiFont> standIn = TPdfFallbackFont::Open(entry.BaseFont, entry.Subtype);
  // The stand-in's letters keep the spacing the page was laid out with.
  if (standIn && entry.ObjNum > 0) {
    try {
      if (const std::unique_ptr<TPDFDic> font = file_.GetDictionary(entry.ObjNum))
        standIn->SetCodeWidths(ReadSimpleWidths(file_, *font));
    } catch (const EPdfError&) {
      // a damaged dictionary: the stand-in's own widths
    }
  }
  return standIn;
}

void TPDFLoaderEngine::LoadFonts(const TPDFFontTable& table) {
  // One glyph source per font object; stand-ins named alike are shared.
  std::map<std::tuple<int32_t, std::string, std::string>, const TMultiFont*> opened;
  for (const TPDFFontEntry& entry : table.Entries()) {
    // The names are left blank for numbered fonts so that the object number alone decides: two
    // entries for object 12 share one source even if their names differ.
    const auto key = entry.ObjNum > 0 ? std::make_tuple(entry.ObjNum, std::string(), std::string())
                                      : std::make_tuple(0, entry.BaseFont, entry.Subtype);
    auto it = opened.find(key);
    if (it == opened.end()) {
      std::unique_ptr<TMultiFont> font = LoadFont(entry);
      // A null result is remembered too, so a font that could not be opened is not tried again for
      // the next entry with its key. The raw pointer stays good after the move below, since only
      // the ownership changes hands.
      it = opened.emplace(key, font.get()).first;
      if (font) fonts_.push_back(std::move(font));
    }
    // Each table entry adds exactly one pointer, null included, because the list is looked up by
    // the entry's index.
    fontOfEntry_.push_back(it->second);
  }
}

// The old page is cleared before the index is checked, so after a failed load the engine holds no
// page and LoadedPage() is -1.
bool TPDFLoaderEngine::LoadPage(int32_t index) {
  ClearPage();
  if (index < 0 || index >= static_cast<int32_t>(pages_.size())) return false;
  TPDF_Page_Convertor converter(file_);
  TPmfList objects = converter.ConvertPage(pages_[index]);
  if (objects.empty()) return false;
  // The page frame is expected as the first object. Without it the box keeps the empty value set
  // by ClearPage, and ConvertPage then turns the page down.
  if (const auto* page = dynamic_cast<const TPmfPageObj*>(objects.front().get())) {
    mediaBox_ = {page->X1, page->Y1, page->X2, page->Y2};
    rotation_ = page->Rotate;
  }
  objects_ = std::move(objects);
  resList_ = converter.ReleaseResList();
  // Only text needs fonts: pages of paths alone never ask the font engine.
  if (std::any_of(objects_.begin(), objects_.end(),
                  [](const auto& o) { return dynamic_cast<const TPmfTextBlock*>(o.get()) != nullptr; }))
    LoadFonts(converter.Fonts());
  loadedPage_ = index;
  return true;
}

// ---- Facade ----------------------------------------------------------------------

bool TPDFLoader::Open() {
  // The page list is built only after the engine opened. A failure is not remembered, so another
  // call tries again.
  if (!opened_) opened_ = engine_->Open() && engine_->BuildPageList() > 0;
  return opened_;
}

// The engine keeps ownership, so the pointer is good only until another page is loaded or the page
// is cleared.
const TPmfGeneric* TPDFLoader::GetObject(int32_t index) const {
  if (index < 0 || index >= ObjectCount()) return nullptr;
  return engine_->Objects()[index].get();
}

// ---- Document objects ----------------------------------------------------------------

bool TznPDFLoader::Open(const std::string& fileName) {
  // The previous document is let go first, so a failed open never leaves the old one answering.
  loader_ = nullptr;
  encrypted_ = false;
  std::error_code error;
  const auto size = std::filesystem::file_size(fileName, error);
  // A file of exactly kMaxPdfFileSize bytes still passes.
  if (error || size > static_cast<uintmax_t>(kMaxPdfFileSize)) return false;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  // A file that became shorter after its size was taken fails here instead of being parsed with
  // zero bytes at its end.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
  return OpenBytes(std::move(bytes));
}

bool TznPDFLoader::OpenBytes(std::string bytes) {
  loader_ = MakeRef<TPDFLoader>(std::move(bytes));
  encrypted_ = false;
  if (!loader_->Open()) {
    // The reason has to be read before the loader is released on the next line.
    encrypted_ = loader_->IsEncrypted();
    loader_ = nullptr;
  }
  return loader_ != nullptr;
}

// Success can come with an empty object list: GetPageObject answers that with null, while
// InsertPage goes on with a page that has no children.
bool TznPDFLoader::ConvertPage(int32_t pageIndex, TReleaseList<TZnLink>& objects, TDocResourceList& resources) {
  if (!loader_ || !loader_->LoadPage(pageIndex)) return false;
  const TPDFLoaderEngine& engine = *loader_->Engine();
  const TRect2D& box = engine.MediaBox();
  // Written as a negated test so that a frame with NaN coordinates is refused as well as an empty
  // or reversed one.
  if (!(box.Right > box.Left && box.Bottom > box.Top)) return false;
  pageMatrix_ = PdfPageMatrix(box, engine.Rotation());

  const TPmfList& items = engine.Objects();
  std::vector<int32_t> gradientUses(engine.ResList().Gradients().size());
  // Item 0 is the page frame, already read by LoadPage, so painting starts at 1.
  for (size_t i = 1; i < items.size(); ++i) {
    const TPmfGeneric* item = items[i].get();
    TRef<TZnLink> made;
    int32_t depth = 0;
    if (const auto* shape = dynamic_cast<const TPmfShapeObj*>(item)) {
      made = ConvertPdfShape(*shape, engine.ResList(), pageMatrix_);
      depth = shape->SaveDepth;
      // Counts a use under the same conditions in which ConvertPdfShape puts the gradient on the
      // curve. The counts later decide which gradients are stored.
      if (made && shape->FillIndex >= 0 && shape->GradientIndex >= 0 &&
          shape->GradientIndex < static_cast<int32_t>(gradientUses.size()))
        ++gradientUses[shape->GradientIndex];
    } else if (const auto* clip = dynamic_cast<const TPmfClippingPath*>(item)) {
      // A clip right before an image becomes that image's clip curve.
      const auto* next = i + 1 < items.size() ? dynamic_cast<const TPmfImageObj*>(items[i + 1].get()) : nullptr;
      if (next) {
        // ConvertPdfImage expects the clip in page millimetres, so the path goes through its own
        // matrix and then the page matrix.
        const TVectorPath clipPath = clip->Path.Transformed(AffineConcat(clip->Matrix, pageMatrix_));
        made = ConvertPdfImage(*next, pageMatrix_, &clipPath);
        depth = next->SaveDepth;
        // The image is consumed together with its clip; without this step the loop would place it
        // a second time, unclipped.
        ++i;
      } else {
        made = ConvertPdfClip(*clip, pageMatrix_);
        depth = clip->SaveDepth;
      }
    } else if (const auto* image = dynamic_cast<const TPmfImageObj*>(item)) {
      made = ConvertPdfImage(*image, pageMatrix_, nullptr);
      depth = image->SaveDepth;
    } else if (const auto* text = dynamic_cast<const TPmfTextBlock*>(item)) {
      made = ConvertPdfText(*text, engine.Fonts(), engine.ResList(), pageMatrix_);
      depth = text->SaveDepth;
    }
    // Items that gave no object, such as a path that makes no curve, are left out without failing
    // the page.
    if (!made) continue;
    made->SetTag(depth);
    objects.Add(made.Detach());
  }
  AddPdfGradients(engine.ResList(), gradientUses, resources);
  return true;
}

TRef<TClipboardObject> TznPDFLoader::GetPageObject(int32_t pageIndex) {
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  auto resources = MakeRef<TDocResourceList>();
  resources->SetID(0);
  if (!ConvertPage(pageIndex, *objects, *resources) || objects->Empty()) return nullptr;
  auto bundle = MakeRef<TClipboardObject>(std::move(objects), std::move(resources));
  bundle->Place = true;  // put down with the mouse, as every import
  return bundle;
}

bool TznPDFLoader::InsertPage(TZnDocument& document) {
  if (!document.PageList || !document.UndoMan) return false;
  TReleaseList<TZnLink> objects;
  const auto resources = MakeRef<TDocResourceList>();
  // The conversion runs on local lists, so a page that cannot be converted leaves the document as
  // it was.
  if (!ConvertPage(0, objects, *resources)) return false;
  // The page's gradients join the document's, and the objects name them
  // as the document does.
  resources->MergeInto(document.DocServer.get(), true);
  for (TZnLink* link : objects) RemapLinkResources(link, *resources);
  // The page matrix maps the frame onto (0, 0) - (width, height).
  const TRect2D& box = loader_->Engine()->MediaBox();
  // Taking the largest mapped coordinates accounts for rotation: a frame 600 by 800 points turned
  // by 90 degrees gives a page as wide as 800 points and as high as 600, in millimetres.
  TPoint2D size{0, 0};
  for (const TPoint2D corner : {TPoint2D{box.Left, box.Top}, TPoint2D{box.Right, box.Bottom},
                                TPoint2D{box.Left, box.Bottom}, TPoint2D{box.Right, box.Top}}) {
    const TPoint2D p = AffineTransformPt(pageMatrix_, corner);
    size = {std::max(size.X, p.X), std::max(size.Y, p.Y)};
  }
  auto page = MakeRef<TznPageObj>();
  page->SetPageWidth(size.X);
  page->SetPageHeight(size.Y);
  while (!objects.Empty()) page->AddChild(objects.Extract(0), -1, false);
  TRef<TznUndo_LinkChange> step =
      MakeInsertLinkUndo(page.get(), document.PageList.get(), false, kInsertPdfCaption, -1);
  if (!step) return false;
  document.UndoMan->AddUndo(step.Detach(), true);
  return true;
}

}  // namespace zn
