/*
 * Finds page attributes by climbing the "Parent" links and turns them into a normalised frame and
 * rotation. Objects fetched on the way go into a list owned by the caller, which must outlive the
 * atom found. Malformed values count as absent.
 */
#include "import/pdf/pdf_page_attributes.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace zn {
namespace {

std::optional<TRect2D> RectangleOf(const TPDFAtom* atom) {
  const auto* array = PdfAs<TPDFArray>(atom);
  if (!array || array->Count() < 4) return std::nullopt;
  std::array<float, 4> v{};
  for (int32_t i = 0; i < 4; ++i)
    if (array->Get(i)->GetKind() != kPdfNumber || !array->GetSingleAt(i, v[i])) return std::nullopt;
  // Corners may be written in either order: 600 800 0 0 becomes 0, 0, 600, 800.
  return TRect2D{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

}  // namespace

const TPDFAtom* FindInheritedAttribute(const TPDF_File& file, const TPDFDic& page, const std::string& key,
                                       std::vector<TPDFAtomPtr>& owned) {
  const TPDFDic* node = &page;
  std::unordered_set<int32_t> visited;
  for (int depth = 0; node && depth <= kMaxPdfPageTreeDepth; ++depth) {
    TPDFAtomPtr value;
    if (const TPDFAtom* found = file.GetLinkedObject(*node, key, value)) {
      // An atom not handed over separately belongs to the node, which is the caller's page or an
      // ancestor already kept in owned.
      if (value) owned.push_back(std::move(value));
      return found;
    }
    int32_t parent = 0;
    if (!node->GetLinkNum("Parent", parent) || !visited.insert(parent).second) return nullptr;
    std::unique_ptr<TPDFDic> next = file.GetDictionary(parent);
    // The raw pointer is taken before ownership moves into owned, which keeps the node alive for
    // the next round.
    node = next.get();
    if (next) owned.push_back(std::move(next));
  }
  return nullptr;
}

std::optional<TRect2D> PdfPageFrame(const TPDF_File& file, const TPDFDic& page) {
  std::vector<TPDFAtomPtr> owned;
  const std::optional<TRect2D> media = RectangleOf(FindInheritedAttribute(file, page, "MediaBox", owned));
  if (!media) return std::nullopt;
  const std::optional<TRect2D> crop = RectangleOf(FindInheritedAttribute(file, page, "CropBox", owned));
  if (!crop) return media;
  const TRect2D visible{std::max(crop->Left, media->Left), std::max(crop->Top, media->Top),
                        std::min(crop->Right, media->Right), std::min(crop->Bottom, media->Bottom)};
  // A crop box beside the media box shows nothing: the media box stays.
  return visible.Right > visible.Left && visible.Bottom > visible.Top ? visible : *media;
}

int32_t PdfPageRotation(const TPDF_File& file, const TPDFDic& page) {
  std::vector<TPDFAtomPtr> owned;
  const TPDFAtom* atom = FindInheritedAttribute(file, page, "Rotate", owned);
  int32_t degrees = 0;
  if (!atom || atom->GetKind() != kPdfNumber || !atom->AsInteger(degrees) || degrees % 90 != 0) return 0;
  // The remainder keeps the sign in C++, hence the added turn: -90 becomes 270, and 450 becomes
  // 90.
  return (degrees % 360 + 360) % 360;
}

}  // namespace zn
