#pragma once
// Illustrator files of later versions are PDF files that carry the
// Illustrator document itself as private data: numbered stream blocks under
// the first page's piece dictionary. Finding and joining those blocks needs
// the PDF reader, which hands its result in through TAiPrivateDataReader;
// what the joined blocks hold is unpacked here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zn {

inline constexpr char kAiCompressedDataMarker[] = "%AI12_CompressedData";
// The most Illustrator text the compressed form may unpack to.
inline constexpr size_t kAiMaxPrivateText = size_t(512) << 20;

// The joined private-data blocks of a file, or nothing when the file is
// not a PDF or carries none.
using TAiPrivateDataReader = std::function<std::optional<std::string>(std::string_view fileBytes)>;

// The Illustrator text of the joined blocks: everything after the
// compressed-data marker inflated, or the blocks themselves without the
// marker. What a damaged compressed stream gave before its damage is kept;
// nothing when the result is empty.
std::optional<std::string> AiUnpackPrivateData(std::string joined);

}  // namespace zn
