#pragma once
// The vector import filters built so far and their load procedures: each
// procedure reads a file with its loader, builds the intermediate model
// and converts it into a bundle (null when the file is missing or holds
// nothing to draw).
#include <string>

#include "import/filters/import_filter_reg.h"

namespace zn {

inline constexpr int32_t kMetafileFilterID = 100;
inline constexpr int32_t kDxfFilterID = 101;
inline constexpr int32_t kPltFilterID = 102;
inline constexpr char kMetafileFilterText[] = "WMF - Windows Metafile|*.wmf\nEMF - Enhanced Windows Metafile|*.emf";
inline constexpr char kDxfFilterText[] = "DXF - AutoCad|*.dxf";
inline constexpr char kDxfBinaryText[] =
    "This is a binary DXF file: only text (ASCII) DXF files can be imported. Save the drawing as text DXF and "
    "import that.";
inline constexpr char kPltFilterText[] = "PLT - Plt Files|*.plt\nHPGL - HPGL Files|*.plt";
inline constexpr int32_t kClipArtFilterID = 106;
inline constexpr int32_t kLogoFilterID = 110;
inline constexpr char kClipArtFilterText[] = "ZClip - Zantrel Clipart|*.zclip";
inline constexpr char kLogoFilterText[] = "ZLogo - Zantrel Logo|*.zlogo;*.zno3";

TRef<TClipboardObject> LoadMetafile(const std::string& fileName);
// A binary DXF (a valid file, but not read here) throws EImportRefused
// with kDxfBinaryText.
TRef<TClipboardObject> LoadDxfFile(const std::string& fileName);
TRef<TClipboardObject> LoadPltFile(const std::string& fileName);
TRef<TClipboardObject> LoadClipArt(const std::string& fileName);
// An object file of the program's own format (a saved selection).
TRef<TClipboardObject> LoadLogoFile(const std::string& fileName);
// The thumbnail stored in such a file; null when it has none.
std::unique_ptr<TBitmap32> LogoFileThumbnail(const std::string& fileName);

// Adds the metafile (100), DXF (101), PLT/HPGL (102), Illustrator (103),
// PDF (104), EPS/PostScript (105), clip-art (106) and logo (110) filters,
// in that order.
void RegisterStandardFilters(TImportFilterReg& registry, IImportHost* host);

}  // namespace zn
