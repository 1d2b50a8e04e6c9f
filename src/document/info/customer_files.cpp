/*
 * Keeps customer address blocks as one file each in a folder and lists, loads and saves them.
 * Saving derives the file name from text 0, turns the customer texts into bytes through a memory
 * stream, backs up the previous file and then replaces it. Loading runs the same path backwards
 * into a clone, so the caller's info is left alone. The listed names are already coded file names
 * and go straight back into LoadCustomer.
 */
#include "document/info/customer_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

bool KeptInFileName(char32_t c) {
  return c == ' ' || c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// The code points of UTF-16 text; an unpaired surrogate stands for itself.
std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // Each half of a pair carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600, which CustomerFileBase writes as "#128512".
      points.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      points.push_back(unit);
    }
  }
  return points;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, hence the casts for bytes
    // above 127. Names that differ only in case count as equal, and std::sort promises no order
    // between them.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// A folder that already exists is no error for create_directories, so callers can use this before
// each write.
fs::path MadeFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw std::system_error(error, "Cannot make the folder " + folder);
  return fs::path(folder);
}

}  // namespace

std::string CustomerFileBase(std::u16string_view name) {
  std::string base;
  char32_t previous = 0;
  for (const char32_t c : CodePoints(name)) {
    // The test uses the original previous character, not the coded output, so each dot of a run
    // after the first is coded: "A...b" gives "A.#46#46b".
    const bool unsafeDot = c == '.' && (base.empty() || previous == '.');
    if (KeptInFileName(c) && !unsafeDot)
      base += static_cast<char>(c);
    else
      base += "#" + std::to_string(static_cast<uint32_t>(c));
    previous = c;
    // Tested after a whole character is added, so a "#" code is never cut in half. The base can
    // pass the limit slightly: 199 characters plus "#1114111" make 207.
    if (base.size() >= kMaxCustomerFileBase) break;
  }
  return base;
}

std::vector<std::string> ListCustomers(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return names;
  // With the error argument, a folder that cannot be opened gives an end iterator, and the list
  // stays empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::path& path = entry.path();
    // Backups end in ".~Customer", which is a different extension, so they are not listed. stem()
    // drops only the last extension: "A.B.Customer" is listed as "A.B".
    if (path.extension() != kCustomerExtension || entry.is_directory(error)) continue;
    names.push_back(path.stem().string());
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

std::string CustomerFileBytes(const TznDocInfo& info) {
  TDataStream stream(std::make_unique<TMemoryStream>());
  info.WriteTexts(stream);
  // The cast holds because the stream was built on a TMemoryStream two lines above. The bytes are
  // copied out before the stream is destroyed.
  const std::vector<uint8_t>& bytes = static_cast<TMemoryStream*>(stream.Stream())->Bytes();
  return std::string(bytes.begin(), bytes.end());
}

bool ReadCustomerFileBytes(std::string_view bytes, TznDocInfo& info) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Reading has to start at the first byte, not where the write ended.
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  // Read into a copy, so that a short file changes nothing.
  TRef<TznDocInfo> read = TznDocInfo::Clone(info);
  if (!read->ReadTexts(stream)) return false;
  // Replaces the whole array, yet texts 12 to 29 keep their values, because the clone started with
  // them.
  info.Texts = read->Texts;
  return true;
}

// Name is used as given, without CustomerFileBase, so it must be in the coded form that
// ListCustomers returns. The result keeps info's record and its texts from 12 on.
TRef<TznDocInfo> LoadCustomer(const std::string& folder, const std::string& name, const TznDocInfo& info) {
  std::string bytes;
  if (folder.empty() || !ReadFileBytes((fs::path(folder) / (name + kCustomerExtension)).string(), bytes))
    return nullptr;
  TRef<TznDocInfo> copy = TznDocInfo::Clone(info);
  return ReadCustomerFileBytes(bytes, *copy) ? copy : nullptr;
}

std::string SaveCustomer(const std::string& folder, const TznDocInfo& info) {
  const std::string base = CustomerFileBase(info.GetText(0));
  // Checked before MadeFolder, so a nameless customer does not leave a new folder behind.
  if (base.empty() || folder.empty()) return {};
  const fs::path path = MadeFolder(folder) / (base + kCustomerExtension);
  // The previous version becomes the backup only once it is safely copied.
  std::string previous;
  if (ReadFileBytes(path.string(), previous))
    WriteFileAtomic((fs::path(folder) / (base + kCustomerBackupExtension)).string(), previous);
  // Comes last: if writing the backup throws, the current customer file has not been touched.
  WriteFileAtomic(path.string(), CustomerFileBytes(info));
  return path.string();
}

std::string WriteCustomerFolderFile(const std::string& folder, const std::string& fileName, std::string_view bytes) {
  const std::string path = (MadeFolder(folder) / fileName).string();
  WriteFileAtomic(path, bytes);
  return path;
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  // Splitting each unit by arithmetic puts the low byte first whatever the machine's byte order:
  // U+20AC gives AC 20.
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace zn
