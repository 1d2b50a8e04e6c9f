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
// Why a PostScript file that is not damaged gave nothing: read without
// interpreting, only EPS saved as Illustrator artwork imports.
inline constexpr char kPostScriptDeclinedText[] =
    "Without interpreting, only EPS files saved as Illustrator artwork can be read, and this file is not one.\n"
    "Import it again and answer \"Yes\" to \"Load as interpreted PostScript?\".";
inline constexpr char kPostScriptNoInterpreterText[] =
    "Without interpreting, only EPS files saved as Illustrator artwork can be read, and this file is not one.\n"
    "Interpreting PostScript needs Ghostscript: install it (the package \"ghostscript\") and import the file "
    "again.";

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

// Null for a missing file or one that is no PostScript. A PostScript file
// that neither route reads throws EImportRefused saying what to try, unless
// it was interpreted and still gave nothing (then it is damaged or empty).
TRef<TClipboardObject> LoadPostScriptFile(const std::string& fileName, const TPostScriptRoute& route);

}  // namespace zn
