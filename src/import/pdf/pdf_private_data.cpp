/*
 * Gathers the private blocks of an Illustrator PDF into one string. The path runs from IsValid,
 * which opens the file when needed, through GetBlockObjects, which lists object numbers, to
 * JoinBlocks, which decodes and appends; Extract then unpacks the result. Failures to read end as
 * an empty result, not as an EPdfError.
 */
#include "import/pdf/pdf_private_data.h"

#include "import/ai/ai_private_data.h"

namespace zn {
namespace {

// More blocks than this cannot be real: a file names them one key each.
constexpr int32_t kMaxPrivateBlocks = 1 << 16;

}  // namespace

bool TPDFPrivateDataRipper::IsValid() {
  if (!file_) return false;
  // A file with a trailer is open already and is not opened again.
  if (file_->Trailer()) return true;
  try {
    return file_->Open();
  } catch (const EPdfError&) {
    return false;
  }
}

std::vector<int32_t> TPDFPrivateDataRipper::GetBlockObjects() {
  if (!IsValid()) return {};
  // Keeps the objects loaded along the path alive while found points at them.
  std::vector<TPDFAtomPtr> owned;
  const TPDFAtom* found = nullptr;
  try {
    found = file_->ResolvePath({"Root", "Pages", "Kids", "0", "PieceInfo", "Illustrator", "Private"}, owned);
  } catch (const EPdfError&) {
    return {};
  }
  if (!found || found->GetKind() != kPdfDic) return {};
  const auto& privateDic = static_cast<const TPDFDic&>(*found);
  int32_t count = 0;
  if (!privateDic.GetIntValue("NumBlock", count) || count <= 0 || count > kMaxPrivateBlocks) return {};
  // With NumBlock 3 the keys are AIPrivateData1 to AIPrivateData3, and a key that gives no link
  // leaves its 0.
  std::vector<int32_t> numbers(count, 0);
  for (int32_t i = 0; i < count; ++i) privateDic.GetLinkNum("AIPrivateData" + std::to_string(i + 1), numbers[i]);
  return numbers;
}

std::optional<std::string> TPDFPrivateDataRipper::JoinBlocks() {
  std::string joined;
  for (const int32_t number : GetBlockObjects()) {
    try {
      const std::unique_ptr<TPDFStream> stream = number > 0 ? file_->GetStream(number) : nullptr;
      if (!stream) continue;
      if (std::optional<std::string> data = file_->GetStreamData(*stream, true)) {
        // Past the limit the whole result is given up, since a cut-off text would not unpack.
        if (joined.size() + data->size() > kMaxPdfStreamData) return std::nullopt;
        joined += *data;
      }
    } catch (const EPdfError&) {
      // A damaged block adds nothing, as a missing one does.
    }
  }
  if (joined.empty()) return std::nullopt;
  return joined;
}

std::optional<std::string> TPDFPrivateDataRipper::Extract() {
  std::optional<std::string> joined = JoinBlocks();
  if (!joined) return std::nullopt;
  return AiUnpackPrivateData(std::move(*joined));
}

std::optional<std::string> ReadAiPrivateDataBlocks(std::string_view fileBytes) {
  TPDFPrivateDataRipper ripper(std::make_unique<TPDF_File>(std::string(fileBytes)));
  return ripper.JoinBlocks();
}

}  // namespace zn
