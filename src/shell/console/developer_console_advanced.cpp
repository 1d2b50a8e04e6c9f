// The "Advanced" page of the developer console: writers and loaders of test
// files, the current fill and the selected effect group as text, and the
// switches that poke the document's update machinery.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_files/doc_file_commands.h"
#include "app/effect_commands/effect_commands.h"
#include "app/effect_commands/effect_preset_save.h"
#include "app/output_commands/app_output_copies.h"
#include "app/output_commands/output_commands.h"
#include "foundation/commands/property_orical.h"
#include "foundation/general_utils.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/file_read_stream.h"
#include "framework/builder/hidden_tool_orical.h"
#include "output/metafile/cmf_writer.h"
#include "output/rip/rip_job.h"
#include "document/fill_data.h"
#include "document/pages/page_list.h"
#include "document/undo/undo_builders.h"
#include "effects/clone/clone_layout.h"
#include "effects/clone/clone_obj.h"
#include "document/fill_ref_names.h"
#include "document/pages/page_obj.h"
#include "document/shapes/geo_source.h"
#include "document/undo/paste_helpers.h"
#include "document/zn_document.h"
#include "drawing/qt_bridge.h"
#include "drawing/shapes/shape_interfaces.h"
#include "effects/objects/effect_apply.h"
#include "effects/objects/effect_group_text.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_shape.h"
#include "foundation/stream/data_stream.h"
#include "foundation/stream/stream.h"
#include "foundation/stream/zlib_codec.h"
#include "foundation/undo/debug_log.h"
#include "foundation/undo/undo_man.h"
#include "geometry/curve/geo_curve.h"
#include "geometry/curve/geo_curve_header.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/matrix_obj.h"
#include "import/filters/import_filter_reg.h"
#include "platform/file_bytes.h"
#include "shell/console/developer_console.h"
#include "shell/console/developer_dumps.h"
#include "shell/console/developer_object_dumps.h"
#include "shell/console/outline_records.h"
#include "shell/shell_context.h"
#include "text/font_obj_ttf.h"
#include "text/font_server.h"
#include "text/stored_font.h"
#include "controls/palette/property_cmd.h"

namespace zn {
namespace {

// "<~fs" writes this key and SubmitFillFromMemo searches for it, so both depend on the same text.
// It has to stand at the very start of a memo line.
constexpr char kFillDataKey[] = "~ExFillData=";
// The Coons warp and the slots of its patch values.
constexpr int32_t kCoonsWarpKind = 520;
// Slots 6 to 29, both included, are 24 floats, which "get coons" turns into 96 bytes.
constexpr int32_t kFirstCoonsSlot = 6;
constexpr int32_t kLastCoonsSlot = 29;
// Colour of a curve whose fill resolves to no colour.
constexpr uint32_t kUnresolvedCurveColor = 0xFF808080;
// zlib level of the "zcomprss" test.
constexpr int kTestCompressionLevel = 3;
// Added after the full name, so "a.txt" becomes "a.txt.lz" and the source file is not overwritten.
constexpr char kCompressedSuffix[] = ".lz";
// The document's state update that re-reads every object.
constexpr int32_t kFullStateUpdate = 3;
// The transient flags that make every object rebuild gizmos, warps and links.
constexpr TznStatusFlags kRebuildFlags{lsInvalidGizmos, lsInvalidWarpGeo, lsInvalidSrcLink};

// SaveSelectedGeometry copies points straight from memory. A new field or padding in TCurvePt
// would change the file's layout, and this stops the build first.
static_assert(sizeof(TCurvePt) == 12, "stored points are 12 bytes");

// Runs a writer against memory and returns what it wrote. The stream owns the memory, so the plain
// pointer is good only while the stream lives, and the bytes are copied out before it goes. A
// failed write gives an empty vector, which callers take as nothing to show.
std::vector<uint8_t> StreamBytes(const std::function<bool(TDataStream&)>& write) {
  auto memory = std::make_unique<TMemoryStream>();
  TMemoryStream* bytes = memory.get();
  TDataStream stream(std::move(memory));
  if (!write(stream)) return {};
  return bytes->Bytes();
}

std::string FillKindText(int32_t ref) {
  static constexpr std::array<const char*, 8> kNames = {"fsNone",      "fsRGB",  "fsSpot", "fsGrad",
                                                         "fsTexture", "fsLogoFill", "fsMask", "fsParent"};
  const int32_t kind = GetFillKind(ref);
  return std::to_string(kind) + " " + (kind >= 0 && kind < int32_t(kNames.size()) ? kNames[size_t(kind)] : "fs????");
}

// Having no dialogs gives the same empty result as having no name, so callers test once.
std::optional<std::string> ChooseFile(IAppDialogs* dialogs, const char* title) {
  TFileDialogRequest request;
  request.Title = title;
  return dialogs ? dialogs->OpenFileName(request) : std::nullopt;
}

// Empty lines are kept: "a", a blank line and "b" give three entries, and an empty text gives one
// empty entry.
std::vector<std::string> TextLines(const QString& text) {
  std::vector<std::string> lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

}  // namespace

// Finds its cell as AddButton does, by the number of items so far, so edits and buttons may be
// mixed. The name also serves as placeholder, telling the unlabelled edits apart while they are
// empty.
QLineEdit* TDeveloperConsole::AddEdit(QWidget* page, const char* name, const char* text) {
  auto* edit = new QLineEdit(text, page);
  edit->setObjectName(name);
  edit->setPlaceholderText(name);
  auto* grid = static_cast<QGridLayout*>(page->layout());
  const int index = grid->count();
  grid->addWidget(edit, index / kConsoleColumns, index % kConsoleColumns);
  return edit;
}

// The edits come first and take the cells of rows 0 and 1; the buttons follow from row 2. The
// handlers read the edits at the click, so a name typed later counts.
void TDeveloperConsole::BuildAdvancedPage() {
  QWidget* page = AddPage("Advanced");
  toolIdEdit_ = AddEdit(page, "Edit2", "1093");
  geometryFile_ = AddEdit(page, "Edit3", "");
  curveFile_ = AddEdit(page, "Edit5", "");
  importFile_ = new QComboBox(page);
  importFile_->setObjectName("ComboBox7");
  importFile_->setEditable(true);
  // Placed by hand at row 1, column 0, the cell of index 3, as three edits come before it. The
  // next AddEdit then counts 4 items and takes row 1, column 1; moving this line would put two
  // controls in one cell.
  static_cast<QGridLayout*>(page->layout())->addWidget(importFile_, 1, 0);
  objectFile_ = AddEdit(page, "FilenameEdit1", "");
  fontFile_ = AddEdit(page, "Edit8", "");

  AddButton(page, "save geo", [this] { SaveSelectedGeometry(); });
  AddButton(page, "dump ~.dot", [this] { DumpSelectedOutlines(); });
  AddButton(page, "show hiddn tid", [this] {
    const TRef<IPropQuery> hidden = context_ ? context_->Oracle.GetProvider(kHiddenToolProviderID) : nullptr;
    if (hidden) {
      // The value is false, under the ID typed in Edit2. Text that is not a number gives the ID 0.
      const TDataBool shown(toolIdEdit_->text().toInt(), false);
      hidden->SetData(&shown);
    }
  });
  AddButton(page, "install ms font", [this] { AddFontFile(true); });
  AddButton(page, "Add fnt ^", [this] { AddFontFile(false); });
  AddButton(page, "popup", [this] { PopupToolFlyout(); });
  AddButton(page, "imp crvs", [this] { ImportCurves(); });
  AddButton(page, "get PropReg", [this] {
    if (context_) memo_->setPlainText(QString::fromStdString(DumpRegisteredProps(context_->GlobalProps())));
  });
  AddButton(page, "get coons", [this] {
    auto* group = dynamic_cast<TznWarpGroup*>(SelectedObject().get());
    const TWarpShape* warp = group ? group->GetWarp() : nullptr;
    // Parameters are taken only from a warp of the Coons kind, since the slot numbers below mean
    // something else for other kinds.
    const TGeoParamObj* params = warp && warp->GetKindCode() == kCoonsWarpKind ? warp->GetParams() : nullptr;
    if (!params) return;
    std::vector<uint8_t> bytes;
    // Also stops at the end of the parameters, so a shorter list gives fewer bytes and no read
    // past the end.
    for (int32_t slot = kFirstCoonsSlot; slot <= kLastCoonsSlot && slot < params->GetCount(); ++slot) {
      const auto bits = std::bit_cast<uint32_t>(params->GetFloat(slot));
      // Bytes go out lowest first whatever the machine's order: 1.0 has the bits 3F800000 and
      // becomes 00 00 80 3F.
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
    // Put above the present text, so repeated presses collect frames with the newest on top; the
    // other memo writers on this page replace the text.
    memo_->setPlainText(QString::fromStdString(HexFrame(bytes)) + "\n" + memo_->toPlainText());
  });
  AddButton(page, "exp fs", [this] { DescribeCurrentFill(); });
  AddButton(page, "<~fs", [this] {
    // When the fill has no data to write, the memo keeps its text.
    const std::vector<uint8_t> bytes = StreamBytes([this](TDataStream& s) { return WriteFillData(CurrentFill(), s); });
    if (!bytes.empty()) memo_->setPlainText(QString::fromStdString(kFillDataKey + HexFrame(bytes)));
  });
  AddButton(page, ">~fs", [this] { SubmitFillFromMemo(); });
  AddButton(page, "<~fxg", [this] {
    if (TznEffectGroup* group = EffectGroupOf(dynamic_cast<TZnLink*>(SelectedObject().get())))
      memo_->setPlainText(QString::fromStdString(JoinLines(SaveEffectGroupToText(*group))));
  });
  AddButton(page, ">fg", [this] {
    TZnDocument* doc = ActiveDocument();
    if (!doc || !doc->Selection) return;
    // The memo's text is applied to the whole selection as one undo step; no step means no entry
    // in the undo list.
    if (TRef<TZnUndo> step = ApplyEffectText(TextLines(memo_->toPlainText()), doc->Selection->GetList()))
      doc->UndoMan->AddUndo(step.Detach(), true);
  });
  AddButton(page, "<fg>", [this] {
    TznEffectGroup* group = EffectGroupOf(dynamic_cast<TZnLink*>(SelectedObject().get()));
    if (!group) return;
    std::string source = "  FX =";
    const std::vector<std::string> lines = SaveEffectGroupToText(*group);
    // Builds a Pascal string constant, one source line for each text line. The lines a and b give
    // "  FX ='a'+#13+" and below it "    'b';", with #13 as the line break inside the string.
    for (size_t i = 0; i < lines.size(); ++i) source += (i ? "'+#13+\n    '" : "'") + lines[i];
    memo_->setPlainText(QString::fromStdString(source + "';"));
  });
  AddButton(page, kSaveEffectPresetCaption, [this] {
    if (auto* state = dynamic_cast<TAppState*>(context_ ? context_->AppState : nullptr))
      SaveUserEffectPreset(*state, presetBackground_);
  });
  AddButton(page, "Save Usr T32", [this] { StoreFillTexture(true); });
  AddButton(page, "Save Extr T32", [this] { StoreFillTexture(false); });
  AddButton(page, "SavePNG", [this] { SaveSelectionPicture(); });
  AddButton(page, "save Splash.fp", [this] { SaveSplashPicture(); });
  AddButton(page, "opn", [this] {
    // The chosen name goes through ComboBox7, where LoadOlderDocument reads it, so "load" can
    // repeat it later. A cancelled dialog leaves the box as it was.
    const std::optional<std::string> name = ChooseFile(Dialogs(), "Open");
    if (!name) return;
    importFile_->setEditText(QString::fromStdString(*name));
    LoadOlderDocument();
  });
  AddButton(page, "load", [this] { LoadOlderDocument(); });
  // Every foreign format goes through the import filter that accepts it.
  for (const char* caption : {"Ld PDF", "Load pdf", "Load eps", "Load Dxf", "Load Plt", "load emf"})
    AddButton(page, caption, [this] {
      // The caption is not passed on, so all six buttons do the same with the name in ComboBox7. A
      // document must be open.
      if (context_ && context_->Imports && ActiveDocument())
        context_->Imports->ImportFileName(importFile_->currentText().toStdString(), 0);
    });
  AddButton(page, "save objs", [this] {
    if (context_ && context_->FileCommands)
      context_->FileCommands->SaveSelectionAsObjects(objectFile_->text().toStdString());
  });
  AddButton(page, "load objs", [this] {
    const std::string name = objectFile_->text().toStdString();
    if (context_ && context_->FileCommands && ActiveDocument())
      context_->FileCommands->PlaceObjectFile(name, name);
  });
  // A clone of the first page as the last object of another page.
  AddButton(page, "cp", [this] {
    TAppState* state = dynamic_cast<TAppState*>(context_ ? context_->AppState : nullptr);
    TZnDocument* doc = state ? state->GetActiveDocument() : nullptr;
    TznPageObj* active = state ? state->GetActivePage() : nullptr;
    TznPageObj* first = doc && doc->PageList ? doc->PageList->GetPage(0) : nullptr;
    // A clone of the first page on that page itself would have to contain itself, so this case is
    // left out.
    if (!active || !first || active == first) return;
    const TRef<TZnLink> clone = MakeCloneOf(first, kClonePage);
    if (!clone) return;
    if (TRef<TznUndo_LinkChange> step = MakeInsertLinkUndo(clone.get(), active, false, "Clone page", -1))
      doc->UndoMan->AddUndo(step.Detach(), true);
  });
  AddButton(page, "save rip", [this] {
    TAppState* state = dynamic_cast<TAppState*>(context_ ? context_->AppState : nullptr);
    TznPageObj* active = state ? state->GetActivePage() : nullptr;
    IOutputDialogs* dialogs = context_->DocEditor ? context_->DocEditor->Services().OutputDialogs : nullptr;
    if (!active || !dialogs) return;
    TAppOutputCopies copies(state->GetActiveDocument());
    if (const TRef<TcmfFile> tree = PageToCmf(false, active, &copies)) dialogs->ShowRipTileDialog(*tree);
  });
  AddButton(page, "load rip", [this] {
    const QString name = objectFile_->text();
    if (name.isEmpty()) return;
    // The last extension is replaced, not extended: "/tmp/page.old.x" leads to "/tmp/page.old"
    // plus the artwork extension. A bare name gets the path ".", the current folder.
    TFileReadStream stream(QFileInfo(name).path().toStdString() + "/" + QFileInfo(name).completeBaseName().toStdString() +
                           kRipArtworkExtension);
    if (!stream.IsOpen()) return;
    TcmfWriter reader;
    // The picture appears in the paint box of the Unimplemented page, not on this one. A file that
    // gives no tree changes nothing.
    if (const TRef<TcmfFile> tree = reader.ReadCmfFile(stream)) ShowOutputTree(*tree);
  });
  AddButton(page, "zcomprss", [this] {
    const std::optional<std::string> name = ChooseFile(Dialogs(), "Compress");
    std::string bytes;
    // The whole file is held in memory, and nothing is written unless both reading and packing
    // succeed.
    if (!name || !ReadFileBytes(*name, bytes)) return;
    if (const std::optional<std::string> packed = Deflate(bytes, kTestCompressionLevel))
      WriteDeveloperFile(*name + kCompressedSuffix, *packed);
  });
  AddButton(page, "ref fnts", [this] {
    if (context_ && context_->Fonts) context_->Fonts->UpdateFontList();
  });
  AddButton(page, "", [this] {
    // Lists just the stored fonts whose font object is a TZNFontObjTTF. The number in front is the
    // place in the full choice list, so the numbers can have gaps. An entry without a font object
    // fails the cast and is skipped before its name is asked for.
    TFontObjServer* fonts = context_ ? context_->Fonts : nullptr;
    if (!fonts) return;
    std::vector<std::string> lines;
    for (int32_t i = 0; i < fonts->GetChoiceCount(); ++i)
      if (const auto* stored = dynamic_cast<const TStoredFont*>(fonts->GetChoiceItem(i));
          stored && dynamic_cast<const TZNFontObjTTF*>(stored->FontObj.get()))
        lines.push_back(std::to_string(i) + "\tFont: " + stored->FontObj->GetFaceName());
    DebugLog("usr", "Fontstate", JoinLines(lines));
  })->setObjectName("SpeedButton27");
  AddButton(page, "", [this] {
    if (TZnDocument* doc = ActiveDocument()) doc->UpdateState(kFullStateUpdate);
  })->setObjectName("SpeedButton6");
  AddButton(page, "", [this] {
    // Runs the idle work at once, provided that a handler for it is set.
    if (context_ && context_->ProcessIdle) context_->ProcessIdle();
  })->setObjectName("SpeedButton10");
  AddButton(page, "", [this] {
    TZnDocument* doc = ActiveDocument();
    if (!doc || !doc->PageList) return;
    // The flags are set first and the update follows, so that it meets objects already marked for
    // rebuilding. The other way round the marks would wait for a later update.
    doc->PageList->ModifyChildrenStatus(kRebuildFlags, true, true, true);
    doc->UpdateState(kFullStateUpdate);
  })->setObjectName("SpeedButton11");
  // Two buttons with one action; the object name is what tells them apart.
  for (const char* name : {"SpeedButton32", "SpeedButton33"})
    AddButton(page, "", [this] { CopyOutputImage(); })->setObjectName(name);
}

// Returns -1 when there is no context or no value, which lets callers pass the result on without a
// separate test.
int32_t TDeveloperConsole::CurrentFill() const {
  const std::unique_ptr<TData> value = context_ ? context_->Oracle.GetPropValue(0, kFillRefDataID) : nullptr;
  int32_t fill = -1;
  if (value) value->GetInt(fill);
  return fill;
}

void TDeveloperConsole::DescribeCurrentFill() {
  const int32_t fill = CurrentFill();
  // Stops only when there is no context. With a context but no fill the text is still written and
  // shows the reference as (-1).
  if (fill == -1 && !context_) return;
  std::string text = "FillCno: " + DollarHex8(fill) + " (" + std::to_string(fill) + ")\n";
  text += "FillType: " + FillKindText(fill) + "\n";
  // The part of the reference under the index mask, printed for every kind of fill, whether or not
  // the index has a use there.
  text += "FillIndex: " + std::to_string(fill & kFillIndexMask) + " " + DollarHex8(fill & kFillIndexMask) + "\n";
  // The data follows as a hex frame only if the fill could be written; the lines above stand in
  // either case.
  const std::vector<uint8_t> bytes = StreamBytes([fill](TDataStream& s) { return WriteFillData(fill, s); });
  if (!bytes.empty()) text += HexFrame(bytes) + "\n";
  memo_->setPlainText(QString::fromStdString(text));
}

// Reverses "<~fs": finds the key line, turns its hex text into bytes, reads a fill from them and
// submits its reference as the current fill property.
void TDeveloperConsole::SubmitFillFromMemo() {
  for (const QString& line : memo_->toPlainText().split('\n')) {
    if (!line.startsWith(kFillDataKey)) continue;
    // The key has 12 characters, so the hex text starts at position 12 and ends with the line; a
    // frame continued on the next line would not be read whole.
    std::unique_ptr<TMemoryStream> bytes = HexTextToStream(line.mid(int(std::strlen(kFillDataKey))).toStdString());
    if (!bytes) return;
    TDataStream stream(std::move(bytes));
    int32_t ref = -1;
    // Submitted only after a successful read, so damaged data leaves the current fill alone.
    if (ReadFillData(stream, ref)) SubmitIntProperty(kFillRefDataID, ref);
    // The first key line decides. Later ones are not looked at, even if this one could not be
    // read.
    return;
  }
}

// Writes the curves one after another without a count: a header, then its points at 12 bytes each,
// so 5 points take 60 bytes. Objects that are no geometry source are skipped, and a selection of
// such objects gives empty data.
void TDeveloperConsole::SaveSelectedGeometry() {
  TZnDocument* doc = ActiveDocument();
  if (!doc || !doc->Selection || geometryFile_->text().isEmpty()) return;
  std::string bytes;
  for (int32_t i = 0; i < doc->Selection->GetCount(); ++i) {
    const TRef<IznLinkObj> link = doc->Selection->GetItem(i);
    auto* source = dynamic_cast<IGeoSource*>(link.get());
    if (!source) continue;
    for (const TGeoCurvePtr& curve : source->GetCurves()) {
      TGeoCurveHeader header;
      TCurvePtArray points;
      curve->SaveHeader(header, points);
      uint32_t color = 0;
      // Comes after SaveHeader, which fills the header, and replaces its colour by a resolved one.
      // The top byte is set to FF: 00112233 becomes FF112233. A fill without a colour gets the
      // grey constant.
      header.Color = LinkFillRefToColor(link.get(), int32_t(curve->Color), color) ? (color | 0xFF000000u)
                                                                                 : kUnresolvedCurveColor;
      const TGeoCurveHeader::TStoredBytes stored = header.ToBytes();
      // Header before points, in the order a reader needs to know what follows.
      bytes.append(reinterpret_cast<const char*>(stored.data()), stored.size());
      bytes.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(TCurvePt));
    }
  }
  WriteDeveloperFile(geometryFile_->text().toStdString(), bytes);
}

// Gathers the outlines of all selected geometry sources into one list of records, so the file
// doesn't show which object a curve came from.
void TDeveloperConsole::DumpSelectedOutlines() {
  TZnDocument* doc = ActiveDocument();
  if (!doc || !doc->Selection) return;
  TGeoCurveList owned;
  for (int32_t i = 0; i < doc->Selection->GetCount(); ++i)
    if (auto* source = dynamic_cast<IGeoSource*>(doc->Selection->GetItem(i).get()))
      for (TGeoCurvePtr& curve : source->GetCurves()) owned.push_back(std::move(curve));
  // Plain pointers into the owned list, which must outlive the call that reads them and must not
  // change meanwhile.
  std::vector<const TGeoCurve*> curves;
  for (const TGeoCurvePtr& curve : owned) curves.push_back(curve.get());
  const QString file = ScratchFile("~dataOUT.dot");
  // The old dump goes first, so a write that fails can't leave it behind to be taken for the new
  // one.
  QFile::remove(file);
  WriteDeveloperFile(file.toStdString(), OutlineRecords(curves));
}

// Goes through the selection twice: once to join the draw bounds into the picture's size, once to
// draw.
void TDeveloperConsole::SaveSelectionPicture() {
  TZnDocument* doc = ActiveDocument();
  if (!doc || !doc->Selection || doc->Selection->GetCount() == 0) return;
  TRect2D bounds{};
  // Tells the first rectangle from later ones. Joining with the zero rectangle would stretch the
  // picture to the origin: an object from 100 to 200 would get 200 pixels instead of 100.
  bool any = false;
  for (int32_t i = 0; i < doc->Selection->GetCount(); ++i)
    if (const TRef<IDrawBounds> drawBounds = Supports<IDrawBounds>(doc->Selection->GetItem(i).get())) {
      const TRect2D r = drawBounds->GetDrawBounds(nullptr, 0);
      bounds = any ? RectUnion(bounds, r) : r;
      any = true;
    }
  if (!any || !RectIsValid(bounds)) return;
  // Rounded up so that no edge is cut off: 10.2 units give 11 pixels. An extent of 0 becomes 1,
  // since a bitmap needs at least one pixel.
  TBitmap32 picture(std::max(1, int32_t(std::ceil(bounds.Right - bounds.Left))),
                    std::max(1, int32_t(std::ceil(bounds.Bottom - bounds.Top))));
  // Zero is fully transparent, so the PNG has no background where nothing is drawn.
  picture.Clear(0);
  // A pure shift at scale 1 that moves the top left corner to (0, 0): with Left at 100, a point at
  // 150 lands on pixel 50.
  const TRef<IMatrix> matrix = AffineToIMatrix({-bounds.Left, -bounds.Top, 1, 0, 0, 1});
  // Draws in the order of the selection, so later objects cover earlier ones.
  for (int32_t i = 0; i < doc->Selection->GetCount(); ++i)
    RenderLinkToBitmap(doc->Selection->GetItem(i).get(), picture, matrix.get(), true, false);
  WrapBitmap(picture).save(ScratchFile("test.png"), "PNG");
}

void TDeveloperConsole::LoadOlderDocument() {
  const std::string name = importFile_->currentText().toStdString();
  // The ending is compared without regard to case, so "A.PDF" is turned away too; such files go
  // through the import buttons. An empty name also ends here, and the caption stays.
  if (!context_ || !context_->FileCommands || name.empty() || QString::fromStdString(name).endsWith(".pdf", Qt::CaseInsensitive))
    return;
  // The document is only tested for null and not kept; nothing here has to release it.
  const TZnDocument* doc = context_->FileCommands->LoadDocument(name);
  // The caption reads like "a.x=> true", or false when no document came back.
  setWindowTitle(QString::fromStdString(name) + "=> " + (doc ? "true" : "false"));
}

}  // namespace zn
