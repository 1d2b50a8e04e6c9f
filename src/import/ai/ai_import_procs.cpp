/*
 * Two routes lead to a bundle: reading the file line by line, or converting it to PDF in a
 * temporary folder and passing that to a callback. LoadPostScriptFile tries the conversion first
 * when allowed and falls back to LoadAiFile if it yields null. Failure is normally a null result;
 * EImportRefused is kept for PostScript that was not interpreted.
 */
#include "import/ai/ai_import_procs.h"

#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "foundation/undo/debug_log.h"
#include "import/ai/ai_loader.h"
#include "import/filters/generic_clip_filter.h"
#include "import/model/mfp_converter.h"

namespace zn {
namespace {

// A folder of our own for the converter's output, removed with everything
// in it however the import ends.
class TTempFolder {
 public:
  TTempFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "zantrel-eps-XXXXXX").string();
    // mkdtemp writes the final name into the buffer itself. On failure path_ stays empty, which
    // ConvertAndLoad tests.
    if (!error && mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TTempFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  // A copy would delete the folder while the other object still used it.
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TRef<TClipboardObject> ConvertAndLoad(const std::string& fileName, const TPostScriptRoute& route) {
  // Lives until the function returns, so LoadPdf must have read all it needs from the PDF by then.
  const TTempFolder folder;
  if (folder.Path().empty()) return nullptr;
  const std::string target = (folder.Path() / "converted.pdf").string();
  DebugLog("eps", "Load eps", "Src\t" + fileName + "\rDst\t" + target + "\rEpf\tgs");
  if (!route.Converter->ConvertToPdf(fileName, target)) return nullptr;
  DebugLog("eps", "File created: ", target);
  try {
    return route.LoadPdf(target);
  } catch (const std::exception&) {
    // Turned into null so that the caller can still try the line reader.
    return nullptr;
  }
}

// The file starts as PostScript does: "%!PS", or the binary header of an
// EPS with a preview.
bool LooksLikePostScript(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  char head[4] = {};
  // A file shorter than four bytes fails here.
  if (!in.read(head, sizeof head)) return false;
  const std::string_view start(head, sizeof head);
  return start == "%!PS" || start == "\xC5\xD0\xD3\xC6";
}

}  // namespace

TRef<TClipboardObject> LoadAiFile(const std::string& fileName, const TAiPrivateDataReader& privateData) {
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) return nullptr;
  auto loader = MakeRef<TAILoader>();
  // Set before loading, because the reader is consulted while the bytes are loaded.
  loader->SetPrivateDataReader(privateData);
  if (!loader->LoadFromFile(fileName) || !loader->BuildLogo()) return nullptr;
  return MakeRef<TmfpLogoConverter>()->Convert(loader->Logo());
}

TRef<TClipboardObject> LoadPostScriptFile(const std::string& fileName, const TPostScriptRoute& route) {
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) return nullptr;
  TRef<TClipboardObject> bundle;
  const bool canInterpret = route.Converter && route.Converter->Available() && route.LoadPdf;
  // The question comes last, so the user is asked only when a yes can be acted on.
  const bool interpreted = canInterpret && route.Ask && route.Ask(kInterpretPostScriptQuestion);
  if (interpreted) bundle = ConvertAndLoad(fileName, route);
  if (!bundle) bundle = LoadAiFile(fileName, route.PrivateData);
  if (!bundle && !interpreted && LooksLikePostScript(fileName))
    throw EImportRefused(canInterpret ? kPostScriptDeclinedText : kPostScriptNoInterpreterText);
  return bundle;
}

}  // namespace zn
