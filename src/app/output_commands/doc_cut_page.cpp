/*
 * Presents one page to the cut maker, addressing its top-level objects by child index. Each call
 * looks the child up again and asks for the interface it needs, so an object without outlines
 * gives an empty list and one that cannot draw is skipped. The page is indispensable and checked
 * once at creation, while a null document merely means no selection. Fill colours and names are
 * resolved from the page's own link.
 */
#include "app/output_commands/doc_cut_page.h"

#include "document/fill_ref_names.h"
#include "document/fill_source.h"
#include "document/link_document.h"
#include "document/pages/page_obj.h"
#include "document/shapes/geo_source.h"
#include "document/zn_document.h"
#include "drawing/drawable.h"
#include "drawing/shapes/shape_interfaces.h"
#include "resources/colour/local_colour_server.h"

namespace zn {
namespace {

class TDocCutPage final : public TInterfacedObj, public ICutPageSource {
 public:
  TDocCutPage(TZnDocument* doc, TznPageObj* page) : doc_(doc), page_(page) {}

  TPoint2D GetPageSize() const override { return {page_->GetPageWidth(), page_->GetPageHeight()}; }
  int32_t GetChildCount() const override { return page_->GetChildCount(); }

  std::vector<TGeoCurvePtr> GetChildCurves(int32_t index) override {
    // The object itself filters its outlines by kCutCurveCaps; one without IGeoSource contributes
    // nothing to the cut.
    const TRef<IGeoSource> source = Supports<IGeoSource>(Child(index));
    return source ? source->GetCurvesIf(kCutCurveCaps) : std::vector<TGeoCurvePtr>{};
  }

  int32_t ResolveChildFill(int32_t index, int32_t fill) override {
    // A fill of the object's own is final and returned unchanged; only an inherited reference
    // needs the search for the object that supplies it.
    if (!IsInheritedFillRef(fill)) return fill;
    const TRef<IznLinkObj> source = FindFillSource(static_cast<IznLinkObj*>(Child(index)));
    const TRef<IFilledObj> filled = Supports<IFilledObj>(source);
    // When no source with a fill is found, the inherited reference goes back as it came, so
    // callers can still receive one.
    return filled ? filled->GetFillRef(false) : fill;
  }

  bool HasDocument() const override { return doc_ != nullptr; }
  // A null document, a document without a selection list and an empty list all count as no
  // selection.
  bool HasSelection() const override { return doc_ && doc_->Selection && doc_->Selection->GetCount() > 0; }
  bool IsChildSelected(int32_t index) const override {
    const TZnLink* child = Child(index);
    return child && child->HasStatus(sfSelected, true);
  }
  int32_t GetChildTag(int32_t index) const override {
    const TZnLink* child = Child(index);
    // A missing child reads as tag 0, the same as a child whose tag is 0; setting the tag of a
    // missing child does nothing.
    return child ? child->GetTag() : 0;
  }
  void SetChildTag(int32_t index, int32_t tag) override {
    if (TZnLink* child = Child(index)) child->SetTag(tag);
  }

  void DrawPage(TDrawSurface& surface) override { Draw(page_.get(), surface); }
  void DrawChild(int32_t index, TDrawSurface& surface) override { Draw(Child(index), surface); }

  bool FillToColor(int32_t fill, uint32_t& color) const override {
    // The lookup starts at the page, not at doc_, so it makes no use of the document pointer,
    // which may be null.
    return LinkFillRefToColor(static_cast<IznLinkObj*>(page_.get()), fill, color);
  }
  bool FillToName(int32_t fill, std::string& name) const override {
    return FillRefToName(GetLinkColorServer(static_cast<IznLinkObj*>(page_.get())).get(), fill, name);
  }

 private:
  // The pointer is borrowed from the page and may be null, which is why the callers test it or
  // pass it through Supports.
  TZnLink* Child(int32_t index) const { return page_->GetChildObj(index); }
  static void Draw(TZnLink* link, TDrawSurface& surface) {
    if (const TRef<IDrawable> drawable = Supports<IDrawable>(link)) drawable->Draw(surface);
  }

  TRef<TZnDocument> doc_;
  TRef<TznPageObj> page_;
};

}  // namespace

TRef<ICutPageSource> MakeDocCutPage(TZnDocument* doc, TznPageObj* page) {
  // The class uses page_ without testing it, so a null page has to be turned away before an object
  // exists.
  if (!page) return nullptr;
  return MakeRef<TDocCutPage>(doc, page);
}

}  // namespace zn
