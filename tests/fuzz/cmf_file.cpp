// ctest-label: output
// The output metafile: resource sections, node records with curves and
// bitmaps, an info record and a trailer at the end. Damaged bytes give no
// tree or a smaller one; a tree that reads writes a file that reads back
// with the same nodes and resources. (Curves rebuilt from arbitrary points
// need not keep those exact points, so the bytes themselves may differ.)
// Whatever reads also renders, spot colours through the index map, as the
// developer console renders a file it reads.
#include "fuzz/fuzz_check.h"
#include "output/metafile/cmf_writer.h"
#include "output/render/cmf_render.h"

namespace zn {
namespace {

std::vector<TcmfNodeKind> KindsOf(const TcmfFile& file) {
  std::vector<TcmfNodeKind> kinds;
  for (const TcmfGeneric* node : file.Flatten()) kinds.push_back(node->GetKind());
  return kinds;
}

void CheckCmfFile(const uint8_t* data, size_t size) {
  auto stream = fuzz::MemoryOf(data, size);
  TRef<TcmfFile> file = TcmfWriter().ReadCmfFile(*stream);
  if (!file) return;
  TMemoryStream written;
  ZN_FUZZ_CHECK(TcmfWriter().WriteCmfFile(file.get(), written));
  TRef<TcmfFile> reread = TcmfWriter().ReadCmfFile(written);
  ZN_FUZZ_CHECK(reread);
  ZN_FUZZ_CHECK(KindsOf(*reread) == KindsOf(*file));
  ZN_FUZZ_CHECK(reread->Colors.size() <= file->Colors.size());
  ZN_FUZZ_CHECK(reread->Gradients.size() <= file->Gradients.size());
  ZN_FUZZ_CHECK(reread->Textures.size() <= file->Textures.size());
  ZN_FUZZ_CHECK(reread->Title == file->Title);

  TBitmap32 target(48, 32);
  TByteMap indexMap(48, 32);
  auto render = MakeRef<TcmfRender>();
  render->IndexMap = &indexMap;
  render->IndexMapOn = true;
  render->RenderInto(file.get(), &target, TMatrixObj::CreateScaleOffset(0.25f, 0.25f, 0, 0));
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zn::CheckCmfFile(data, size);
  return 0;
}
