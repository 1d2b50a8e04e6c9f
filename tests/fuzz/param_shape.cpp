// ctest-label: document
// A parametric shape from stored slots: the first byte picks the shape
// class (box, arrow, circle), the rest is its block's slots as a document
// stores them. Whatever the slots hold, building the outline, bounds,
// properties, handle search and transforms must not crash, and no block may
// ask for an outline of unbounded size.
#include <cstddef>
#include <cstdint>

#include "document/parametric/shape_classes.h"
#include "foundation/data/data_list.h"
#include "fuzz/fuzz_check.h"
#include "geometry/matrix_obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  if (size < 1) return 0;
  constexpr int32_t kTypes[] = {10, 11, 20};
  const TRef<TGeoShape> shape = CreateShapeOfType(kTypes[data[0] % 3]);
  ZN_FUZZ_CHECK(shape != nullptr);
  std::unique_ptr<TGeoParamObj> block = shape->GetParams()->CloneBlock();
  TDataStream in = fuzz::DataStreamOf(data + 1, size - 1);
  if (!block->LoadFromStream(in, false)) return 0;
  shape->SetParams(std::move(block));

  shape->EnsureGeometry();
  if (const TSharedGeo* geo = shape->GetGeometry()) {
    // A handful of corners and conics per contour, two contours at most.
    ZN_FUZZ_CHECK(geo->GetCurve()->GetPointCount() <= 64);
    ZN_FUZZ_CHECK(geo->GetCurve()->GetContourCount() <= 2);
  }
  (void)shape->GetBounds(nullptr);
  TDataList props;
  shape->PublishProps(props, false);
  (void)shape->GetIconIndex();
  (void)shape->GetCenter();

  const TRef<TGeoShape> copy = CloneShape(*shape);
  ZN_FUZZ_CHECK(shape->CompareParams(copy.get()) == 0);

  const TRef<TMatrixObj> turn = TMatrixObj::Create();
  turn->Rotate(0.5f);
  for (bool plain : {true, false}) {
    shape->Transform(*turn, plain);
    shape->EnsureGeometry();
  }
  return 0;
}
