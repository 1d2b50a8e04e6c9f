#pragma once
// The application's side of turning a page into an output tree: the
// document being output and the output copy of each object of the page:
// groups with their children, clones resolved into copies of what they
// show, text and shapes turned into curves, dimensions dropped, and images
// and raster effects dropped unless raster output is kept.
#include "output/page/page_to_cmf.h"

namespace zn {

class TAppOutputCopies final : public IPageOutputHost {
 public:
  // Document may be null (a page that belongs to no document then has none).
  explicit TAppOutputCopies(TZnDocument* document) : document_(document) {}

  TRef<TZnDocument> GetActiveDocument() override { return document_; }
  TRef<TznPageObj> GetActivePage() override { return nullptr; }
  TRef<TZnLink> MakeOutputCopy(TZnLink& object, bool keepRaster) override;

 private:
  TRef<TZnDocument> document_;
};

}  // namespace zn
