#pragma once
// The load procedures of the Illustrator (.ai) and EPS/PostScript filters.
// An EPS or PostScript file goes through the PDF converter only when the
// converter is there, a PDF procedure is given and the user agrees to
// "Load as interpreted PostScript?"; otherwise, or when the conversion
// gives nothing, it is read line by line like an Illustrator file.
#include <functional>
#include <string>

#include "document/file/clipboard_object.h"
#include "import/ai/ai_private_data.h"
#include "import/ai/postscript_converter.h"

namespace zn {

inline constexpr int32_t kAiFilterID = 103;
inline constexpr int32_t kPostScriptFilterID = 105;
inline constexpr char kAiFilterText[] = "AI - Adobe Illustrator|*.ai";
inline constexpr char kPostScriptFilterText[] =
    "EPS - Encapulated Postscript|*.eps\nPS  - Postscript Files|*.eps;*.ps";
inline constexpr char kInterpretPostScriptQuestion[] = "Load as interpreted PostScript?";

// A new bundle of the file's paths; null when the file is missing or holds
// none.
TRef<TClipboardObject> LoadAiFile(const std::string& fileName, const TAiPrivateDataReader& privateData = {});

struct TPostScriptRoute {
  IPostScriptConverter* Converter = nullptr;
  // Asks a yes/no question; empty answers no.
  std::function<bool(const std::string& question)> Ask;
  // Imports the converted PDF file; empty skips the conversion.
  std::function<TRef<TClipboardObject>(const std::string& pdfFile)> LoadPdf;
  TAiPrivateDataReader PrivateData;
};

TRef<TClipboardObject> LoadPostScriptFile(const std::string& fileName, const TPostScriptRoute& route);

}  // namespace zn
