#include "import/dxf/dxf_loader.h"

#include "import/dxf/dxf_entities.h"
#include "import/model/vector_path.h"
#include "foundation/text/text_lines.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

// The drawing has extent in at least one direction: a drawing of only
// horizontal (or only vertical) lines still imports; a single point does
// not.
bool HasExtent(const TRect2D& r) {
  return r.Right >= r.Left && r.Bottom >= r.Top && (r.Right > r.Left || r.Bottom > r.Top);
}

}  // namespace

bool TDxfLoader::LoadFromFile(const std::string& fileName) {
  builder_.reset();
  logo_.Reset();
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  return LoadFromText(bytes);
}

bool TDxfLoader::LoadFromText(std::string_view text) {
  builder_.reset();
  logo_.Reset();
  const std::vector<std::string> lines = SplitTextLines(text);
  if (lines.empty()) return false;
  auto builder = std::make_unique<TDXFBuilder>();
  builder->ReadLines(lines);
  builder->BuildEntities();
  bounds_ = builder->GetBounds();
  if (!HasExtent(bounds_)) return false;
  builder_ = std::move(builder);
  return true;
}

bool TDxfLoader::BuildLogo() {
  logo_.Reset();
  if (!builder_) return false;
  const TRect2D r = bounds_;
  const double unit = DxfUnitMillimetres(builder_->InsUnits);
  const double width = double(RectWidth(r)) * unit, height = double(RectHeight(r)) * unit;
  if (!(width <= kMaxImportCoordinate && height <= kMaxImportCoordinate)) return false;
  const float u = static_cast<float>(unit);
  auto logo = MakeRef<TmfpLogo>();
  logo->SourceBounds = r;
  logo->Bounds = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  // A uniform scale; the same as mapping SourceBounds onto Bounds, and it
  // also holds for a drawing without height or width.
  logo->Matrix = {static_cast<float>(-r.Left * unit), static_cast<float>(-r.Top * unit), u, 0, 0, u};
  TDxfTextFont font;
  for (const auto& entity : builder_->Entities) {
    auto path = std::make_unique<TVectorPath>();
    entity->AddToPath(*path, font);
    // An entity of absurd size keeps its place in the list but draws nothing.
    if (!path->IsSane()) path = std::make_unique<TVectorPath>();
    TRef<TmfpGeoPath> item = MakeHairlinePath(std::move(path));
    if (entity->Filled()) {
      item->FillColor = kMfpBlack;
      item->PenStyle = kMfpPenNone;
      item->PenColor = kMfpNone;
    }
    logo->Add(std::move(item));
  }
  if (logo->GetCount() == 0) return false;
  logo_ = std::move(logo);
  return true;
}

}  // namespace zn
