#pragma once
// Illustrator files of later versions are PDF files that carry the
// Illustrator document as private data: numbered stream blocks in the
// dictionary Root/Pages/Kids/0/PieceInfo/Illustrator/Private. The ripper
// finds those blocks and joins their decoded bytes; the AI loader unpacks
// the joined text (ai_private_data.h). Any missing piece yields nothing, so
// the loader falls back to reading the file itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/pdf/pdf_file.h"

namespace zn {

class TPDFPrivateDataRipper {
 public:
  explicit TPDFPrivateDataRipper(std::unique_ptr<TPDF_File> file) : file_(std::move(file)) {}

  // The file has a trailer, or opens now.
  bool IsValid();
  // The object numbers of the blocks in block order, 0 where a block's key
  // is missing; empty when there is no private dictionary or no positive
  // "NumBlock".
  std::vector<int32_t> GetBlockObjects();
  // The blocks' decoded bytes joined in order; nothing when they are empty.
  std::optional<std::string> JoinBlocks();
  // The Illustrator text: the joined blocks, inflated after the
  // compressed-data marker when they hold it.
  std::optional<std::string> Extract();

 private:
  std::unique_ptr<TPDF_File> file_;
};

// The joined private-data blocks of FileBytes when they are a PDF that
// carries them; the reader the AI filter is given.
std::optional<std::string> ReadAiPrivateDataBlocks(std::string_view fileBytes);

}  // namespace zn
