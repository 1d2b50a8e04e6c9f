#pragma once
// The stage of the print tests: a document with pages whose objects are
// plain rectangles that paint themselves in one colour and note their
// drawing in a shared log, an A4 printer at 300 dpi with 50-pixel margins,
// and a print preview over them.
#include <QPainter>

#include <string>
#include <vector>

#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_params.h"
#include "drawing/draw_surface.h"
#include "drawing/drawable.h"
#include "drawing/qt_bridge.h"
#include "drawing/shapes/shape_interfaces.h"
#include "output/printing/print_items.h"
#include "output/printing/print_preview.h"

namespace zn::test {

class TRectLink final : public TZnLink, public IDrawable, public IShapeBoundsInfo {
 public:
  TRectLink(std::string name, int32_t kind, TRect2D r, TColor32 color, std::vector<std::string>& log)
      : name_(std::move(name)), kind_(kind), r_(r), color_(color), log_(log) {}
  int32_t GetObjKind() const override { return kind_; }
  void Draw(TDrawSurface& surface) override {
    log_.push_back(name_);
    LastFlags = surface.DrawFlags;
    if (surface.Graphics) surface.Graphics->fillRect(ToQRectF(surface.Matrix->TransformRect(r_)), QColor::fromRgba(color_));
  }
  bool GetShapeBounds(bool, TRect2D& r, const IMatrix*) const override {
    r = r_;
    return true;
  }
  std::string GetDescription() const override { return name_; }
  uint16_t LastFlags = 0;

 private:
  std::string name_;
  int32_t kind_;
  TRect2D r_;
  TColor32 color_;
  std::vector<std::string>& log_;
};

inline TPrinterDeviceMetrics A4At300() {
  TPrinterDeviceMetrics m;
  m.DpiX = m.DpiY = 300;
  m.PhysicalWidth = 2480;
  m.PhysicalHeight = 3508;
  m.PhysicalOffsetX = m.PhysicalOffsetY = 50;
  m.PageWidth = 2380;
  m.PageHeight = 3408;
  return m;
}

class PrintFixture : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    doc = NewDocument();
    page = doc->AddPage({210, 297});
    printer = MakeRef<TznPrinter>();
    printer->ReadPrinterMetrics(A4At300());
    job = MakeRef<TznPrintJobInfo>();
    job->PrintRange = kPrintRangeCurrentPage;
    preview = std::make_unique<TPrintPreview>(TRef<TZnDocument>(doc), TRef<TznPageObj>(page), job, printer);
  }
  void TearDown() override {
    preview.reset();
    DocModelFixture::TearDown();
  }

  TRectLink* Add(TznPageObj* on, const std::string& name, TRect2D r, TColor32 color, int32_t kind = 300) {
    auto* link = new TRectLink(name, kind, r, color, log);
    on->AddChild(link, -1, false);
    return link;
  }
  // Page 0 becomes a master page shown under page 1.
  TznPageObj* AddPageOverMaster() {
    page->PageData->Size.SetBool(kPageIsMasterSlot, true);
    TznPageObj* other = doc->AddPage({210, 297});
    other->PageData->Size.SetBool(kPageShowMasterSlot, true);
    other->PageData->Size.SetInt(kPageMasterIndexSlot, 0);
    return other;
  }
  // Builds and lays out the items of the job's range; item 0 current.
  void BuildItems(TznPageObj* active = nullptr) {
    BuildPrintPages(*job, *doc, active ? active : page, preview->PrintPages);
    LayoutAll(*printer, preview->PrintPages, *job);
    preview->CurrentIndex = preview->PrintPages.empty() ? -1 : 0;
  }

  TZnDocument* doc = nullptr;
  TznPageObj* page = nullptr;
  TRef<TznPrinter> printer;
  TRef<TznPrintJobInfo> job;
  std::unique_ptr<TPrintPreview> preview;
  std::vector<std::string> log;
};

}  // namespace zn::test
