/*
 * Wires file formats to load procedures that turn a file name into a clipboard object. Most vector
 * formats pass through a loader that builds a logo, which a converter then makes into the object;
 * the program's own format is read directly by the document code. Registration wraps each
 * procedure in a filter with its text and ID, so nothing is read until a filter is used. The
 * procedures keep no state between calls, apart from what the registered lambdas capture.
 */
#include "import/filters/standard_filters.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string_view>

#include "document/file/doc_saver.h"
#include "document/split/project_file_ops.h"
#include "foundation/stream/file_read_stream.h"
#include "import/ai/ai_import_procs.h"
#include "import/clipart/clip_art_loader.h"
#include "import/dxf/dxf_loader.h"
#include "import/emf/emf_loader.h"
#include "import/filters/generic_clip_filter.h"
#include "import/hpgl/plt_loader.h"
#include "import/model/mfp_converter.h"
#include "import/pdf/pdf_import_filter.h"
#include "import/pdf/pdf_private_data.h"

namespace zn {
namespace {

// TLoader needs LoadFromFile, BuildLogo and Logo. Because || stops at the first failure, BuildLogo
// never runs on a file that did not load.
template <class TLoader>
TRef<TClipboardObject> LoadAndConvert(const std::string& fileName) {
  auto loader = MakeRef<TLoader>();
  if (!loader->LoadFromFile(fileName) || !loader->BuildLogo()) return nullptr;
  return MakeRef<TmfpLogoConverter>()->Convert(loader->Logo());
}

TRef<TGenericClipImportFilter> MakeFilter(IImportHost* host, const char* text, TImportLoadProc proc, int32_t id) {
  auto filter = MakeRef<TGenericClipImportFilter>(host, text, std::move(proc));
  filter->SetID(id);
  return filter;
}

}  // namespace

// Same path as LoadAndConvert, written out because this loader's second step is Decode, not
// BuildLogo.
TRef<TClipboardObject> LoadMetafile(const std::string& fileName) {
  auto loader = MakeRef<TEMFLoader>();
  if (!loader->LoadFromFile(fileName) || !loader->Decode()) return nullptr;
  return MakeRef<TmfpLogoConverter>()->Convert(loader->Logo());
}

TRef<TClipboardObject> LoadDxfFile(const std::string& fileName) {
  // The text reader goes first, so the sentinel check costs a second open only for files that gave
  // no bundle.
  if (TRef<TClipboardObject> bundle = LoadAndConvert<TDxfLoader>(fileName)) return bundle;
  // The sentinel that opens every binary DXF file.
  static constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1A\0", 22);
  // The length 22 is spelled out because the sentinel ends in a NUL, which a view built from the
  // bare literal would drop. A file shorter than 22 bytes fails the read and yields null instead
  // of the exception.
  std::ifstream in(fileName, std::ios::binary);
  std::string head(kBinarySentinel.size(), '\0');
  if (in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == kBinarySentinel)
    throw EImportRefused(kDxfBinaryText);
  return nullptr;
}

TRef<TClipboardObject> LoadPltFile(const std::string& fileName) { return LoadAndConvert<TPltLoader>(fileName); }

TRef<TClipboardObject> LoadClipArt(const std::string& fileName) { return LoadAndConvert<TZClipLoader>(fileName); }

TRef<TClipboardObject> LoadLogoFile(const std::string& fileName) {
  const std::unique_ptr<TDataStream> stream = ReadFileToDataStream(fileName);
  return stream ? TznDocSaver::LoadClipboardObject(stream.get()) : nullptr;
}

std::unique_ptr<TBitmap32> LogoFileThumbnail(const std::string& fileName) {
  auto file = std::make_unique<TFileReadStream>(fileName);
  // The check must come before the move below, after which file is empty.
  if (!file->IsOpen()) return nullptr;
  TDataStream stream(std::move(file));
  return TznDocSaver::ReadThumbnail(&stream);
}

// The PDF and PostScript lambdas keep the bare host pointer, so a non-null host has to outlive the
// filters registered here.
void RegisterStandardFilters(TImportFilterReg& registry, IImportHost* host) {
  registry.Add(MakeFilter(host, kMetafileFilterText, LoadMetafile, kMetafileFilterID));
  registry.Add(MakeFilter(host, kDxfFilterText, LoadDxfFile, kDxfFilterID));
  registry.Add(MakeFilter(host, kPltFilterText, LoadPltFile, kPltFilterID));
  registry.Add(MakeFilter(
      host, kAiFilterText, [](const std::string& name) { return LoadAiFile(name, ReadAiPrivateDataBlocks); },
      kAiFilterID));
  registry.Add(MakeFilter(
      host, kPdfFilterText, [host](const std::string& fileName) { return LoadPdfFile(host, fileName); },
      kPdfFilterID));
  // EPS and PostScript may be interpreted into a PDF first, when the user
  // wants it and Ghostscript is there; otherwise they read as Illustrator text.
  std::shared_ptr<IPostScriptConverter> converter = MakeGhostscriptConverter();
  registry.Add(MakeFilter(
      host, kPostScriptFilterText,
      [host, converter](const std::string& name) {
        // The route is rebuilt on every load. It borrows the converter as a raw pointer, which
        // stays valid because the lambda's shared_ptr copy keeps the object alive. Without a host,
        // Ask stays unset.
        TPostScriptRoute route;
        route.Converter = converter.get();
        if (host) route.Ask = [host](const std::string& question) { return host->AskYesNo(question); };
        route.PrivateData = ReadAiPrivateDataBlocks;
        route.LoadPdf = [host](const std::string& pdfFile) { return LoadPdfFile(host, pdfFile); };
        return LoadPostScriptFile(name, route);
      },
      kPostScriptFilterID));
  TRef<TGenericClipImportFilter> clipArt = MakeFilter(host, kClipArtFilterText, LoadClipArt, kClipArtFilterID);
  clipArt->ThumbnailProc = [](const std::string& fileName, int32_t width, int32_t height) {
    // The clip-art thumbnail takes a single size, so the shorter side is used: a 200 by 120 box
    // asks for 120.
    return ClipArtFileThumbnail(fileName, std::min(width, height));
  };
  registry.Add(clipArt);
  TRef<TGenericClipImportFilter> logo = MakeFilter(host, kLogoFilterText, LoadLogoFile, kLogoFilterID);
  logo->ThumbnailProc = [](const std::string& fileName, int32_t, int32_t) { return LogoFileThumbnail(fileName); };
  logo->PreviewByImport = true;
  registry.Add(logo);
}

}  // namespace zn
