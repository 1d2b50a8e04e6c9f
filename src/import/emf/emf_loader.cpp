/*
 * Loading leaves enhanced-metafile bytes in one buffer, either as given or translated, and
 * decoding reads that buffer into a logo. Each load drops the earlier bytes and logo first, so a
 * failed load leaves nothing behind.
 */
#include "import/emf/emf_loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "import/emf/emf_records.h"
#include "import/emf/wmf_translator.h"

namespace zn {

bool TEMFLoader::LoadFromFile(const std::string& fileName) {
  emf_.clear();
  logo_ = nullptr;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(fileName, error);
  // The size is tested before the buffer is allocated.
  if (error || size > kMaxMetafileBytes) return false;
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  return LoadFromBytes(std::move(bytes));
}

bool TEMFLoader::LoadFromBytes(std::vector<uint8_t> bytes) {
  emf_.clear();
  logo_ = nullptr;
  const TEmfBytes view(bytes.data(), bytes.size());
  // Reads past the end answer 0, so input too short for a signature simply fails this test.
  if (view.U32(0) == EMR_HEADER && view.U32(40) == kEmfSignature) {
    emf_ = std::move(bytes);
  } else if (auto translated = TranslateWmf(view)) {
    emf_ = std::move(*translated);
  }
  return !emf_.empty();
}

bool TEMFLoader::Decode() {
  logo_ = nullptr;
  if (emf_.empty()) return false;
  auto decoder = MakeRef<TEmfDecoder>();
  decoder->Scale = Scale;
  logo_ = decoder->Decode(TEmfBytes(emf_.data(), emf_.size()));
  // An empty logo is dropped, so Logo() is null whenever this answers false.
  if (logo_ && logo_->GetCount() == 0) logo_ = nullptr;
  return logo_ != nullptr;
}

}  // namespace zn
