// The developer console's buttons that reach past the document: fonts that
// join the font server from a file, a tool's fly-out, the selection as clip
// art, as the splash picture and as the image it outputs.
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <cmath>
#include <system_error>

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "document/output_tree/cmf_node.h"
#include "document/output_tree/cmf_source.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/qt_bridge.h"
#include "effects/clone/clone_obj.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/stream/stream.h"
#include "geometry/matrix_obj.h"
#include "images/native_image_data.h"
#include "platform/app_fonts.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/font_face.h"
#include "shell/console/developer_console.h"
#include "shell/console/selection_clip_art.h"
#include "shell/shell_context.h"
#include "shell/splash/splash_form.h"
#include "text/font_obj_ttf.h"
#include "text/font_server.h"

namespace zn {
namespace {

constexpr QPoint kFlyoutPopupPoint(500, 500);
// The precision the output image of an object is asked for.
constexpr float kOutputImagePrecision = 5.0f;
// Added after the whole file name, extension included, so a splash file "a.png" is kept as
// "a.png.old".
constexpr char kKeptSplashSuffix[] = ".old";

// Flattens the selection into a vector in selection order. A null document or one without a
// selection gives an empty vector, so callers need no null checks of their own.
std::vector<TRef<IznLinkObj>> SelectedLinks(TZnDocument* doc) {
  std::vector<TRef<IznLinkObj>> links;
  if (doc && doc->Selection)
    for (int32_t i = 0; i < doc->Selection->GetCount(); ++i) links.push_back(doc->Selection->GetItem(i));
  return links;
}

// Depth first, the first image node that holds pixels.
const TcmfImage* FirstImage(const TcmfGeneric& node) {
  if (node.GetKind() == cnkImage) {
    const auto& image = static_cast<const TcmfImage&>(node);
    // An image node without pixels does not end the search: control falls through to its children,
    // and then back to the siblings that follow it.
    if (image.Bitmap && !image.Bitmap->Empty()) return &image;
  }
  for (int32_t i = 0; i < node.GetChildCount(); ++i)
    if (const TcmfImage* found = FirstImage(*node.GetChild(i))) return found;
  return nullptr;
}

}  // namespace

// A failed write that throws std::system_error ends here as a message box, so callers are not told
// whether the file was written. Other exceptions pass through.
void TDeveloperConsole::WriteDeveloperFile(const std::string& fileName, const std::string& data) const {
  try {
    WriteFileAtomic(fileName, data);
  } catch (const std::system_error& error) {
    ShowMessage(Dialogs(), error.what(), TMsgKind::Error);
  }
}

// Both routes first open the file's bytes as a face, so a file that does not parse or has no
// family name is turned down before anything is registered. With install the font is then made by
// family name from the registered file; without it the font object takes over the bytes.
void TDeveloperConsole::AddFontFile(bool install) {
  TFontObjServer* fonts = context_ ? context_->Fonts : nullptr;
  const std::string name = fontFile_->text().toStdString();
  std::string bytes;
  // The size is tested before the read so that an oversized file is never loaded. QFileInfo
  // reports 0 for a missing file, which passes this test and is left to ReadFileBytes to refuse.
  if (!fonts || QFileInfo(fontFile_->text()).size() > qint64(kMaxFontBlobSize) || !ReadFileBytes(name, bytes)) return;
  const std::unique_ptr<TFontFace> face = TFontFace::OpenFromMemory(bytes);
  if (!face || face->FamilyName().empty()) return;
  TRef<TZNFontObj> font;
  if (install) {
    if (!AddAppFontFile(name)) return;
    // The program's own windows list it too.
    QFontDatabase::addApplicationFont(fontFile_->text());
    font = MakeTrueTypeFont(face->FamilyName());
  } else {
    font = TZNFontObjTTF::CreateFromMemory(face->FamilyName(), 0, std::move(bytes));
  }
  fonts->AddFont(std::move(font));
  setWindowTitle(QString::fromStdString(face->FamilyName() + ", " + face->StyleName()));
}

void TDeveloperConsole::PopupToolFlyout() {
  // QString::toInt gives 0 for text that is not a number, so the callback receives tool id 0 in
  // that case.
  if (context_ && context_->PopupFlyout) context_->PopupFlyout(toolIdEdit_->text().toInt(), kFlyoutPopupPoint);
}

void TDeveloperConsole::SaveSelectionClipArt() {
  // The clip art is built before the dialog opens, so the user is not asked for a name when there
  // is nothing to save.
  const std::optional<std::string> file = SelectionClipArt(SelectedLinks(ActiveDocument()));
  IAppDialogs* dialogs = Dialogs();
  if (!file || !dialogs) return;
  TFileDialogRequest request;
  request.Title = "Save ZClip";
  request.Filter = "Clip Art (*.zclip)|*.zclip";
  request.DefaultExtension = ".zclip";
  if (const std::optional<std::string> name = dialogs->SaveFileName(request)) WriteDeveloperFile(*name, *file);
}

void TDeveloperConsole::SaveSplashPicture() {
  auto* state = dynamic_cast<TAppState*>(context_ ? context_->AppState : nullptr);
  TznPageObj* page = state ? state->GetActivePage() : nullptr;
  const std::vector<TRef<IznLinkObj>> links = SelectedLinks(ActiveDocument());
  if (!page || links.empty()) return;
  // One pixel per unit of page size, rounded up and held between 1 and kMaxImageSide: 210.2
  // becomes 211 and 0 becomes 1.
  const auto side = [](float millimetres) { return std::clamp(int32_t(std::ceil(millimetres)), 1, kMaxImageSide); };
  TBitmap32 picture(side(page->GetPageWidth()), side(page->GetPageHeight()));
  // Two sides within the limit can still make too large an area. The first factor is widened to 64
  // bits so the product cannot wrap.
  if (int64_t{picture.Width()} * picture.Height() > kMaxImagePixels) return;
  picture.Clear(0);
  // The identity matrix adds no scaling, which fits a bitmap sized at one pixel per page unit.
  const TRef<IMatrix> identity = AffineToIMatrix(TAffineMatrix{});
  for (const TRef<IznLinkObj>& link : links) RenderLinkToBitmap(link.get(), picture, identity.get(), true, false);
  const TRef<TNativeImageData> image = MakeRef<TNativeImageData>();
  image->AssignPixels32(picture.Bits(), picture.Width(), picture.Height());
  // Encoding goes to memory first, so a failure returns while the present splash file is still
  // untouched.
  TMemoryStream bytes;
  if (!image->SaveToStream(bytes)) return;
  const QString splash = QString::fromStdString(context_->Paths.GetSysPath(kSplashImagePath));
  if (QFile::exists(splash)) {
    // QFile::rename does not overwrite an existing target, so the copy kept last time has to go
    // first. Only one earlier splash is therefore kept.
    QFile::remove(splash + kKeptSplashSuffix);
    QFile::rename(splash, splash + kKeptSplashSuffix);
  }
  WriteDeveloperFile(splash.toStdString(), std::string(bytes.Bytes().begin(), bytes.Bytes().end()));
}

void TDeveloperConsole::CopyOutputImage() {
  // A selected clone is replaced by its source, one level deep, before the object is asked for its
  // output. The clipboard is left as it was when the object offers no ICmfSource or its tree holds
  // no image with pixels.
  TRef<IznLinkObj> object = SelectedObject();
  if (auto* clone = dynamic_cast<TZnCloneObj*>(object.get()); clone && clone->GetSource())
    object = TRef<IznLinkObj>(clone->GetSource());
  const TRef<ICmfSource> source = Supports<ICmfSource>(object.get());
  if (!source) return;
  const TRef<TcmfGroup> root = MakeRef<TcmfGroup>();
  source->BuildOutputNode(*root, kOutputImagePrecision);
  if (const TcmfImage* image = FirstImage(*root))
    // A copy: the clipboard keeps the picture after the tree is freed.
    QGuiApplication::clipboard()->setImage(WrapBitmap(*image->Bitmap).copy());
}

}  // namespace zn
