/*
 * Records what a generic edit mode asks of its surroundings in public fields, and answers it from
 * fields a test can set. EditModeFixture joins the parts: SetUp builds the document, its page and
 * the services, Add and Select prepare objects, and Start initializes a mode with the window, host
 * and document from Info. Presses and keys then go into the mode, and their effects are read from
 * the objects' counters, the view's maps and the document's undo list. TearDown finalizes the
 * modes while the document is still there, then takes the shared services down in the reverse
 * order of SetUp.
 */
#pragma once
// Stand-ins around the generic edit mode: editable objects with settable
// flags, bounds and link classes that record what the mode asks of them; an
// edit window whose mouse window is also its view and keeps the layers it is
// given; a virtual keyboard; and a fixture with a document of one page.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/api/editing_interfaces.h"
#include "document/app_state.h"
#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/view/debug_drawing.h"
#include "drawing/shapes/editable_shape.h"
#include "editing/generic_edit_mode.h"
#include "foundation/commands/property_orical.h"
#include "foundation/resources/global_server_registry.h"
#include "foundation/text/work_space.h"
#include "foundation/undo/undo_action_hub.h"
#include "geometry/matrix_obj.h"
#include "drawing/preview_test_support.h"
#include "resources/paper_size_server.h"

namespace zn::edit_test {

// An editable object. Its class name is chosen per test through the classes
// below (a curve, an image, an effect, a text object).
class TFakeEditable : public TznEditableShape, public IKeyboardClient {
 public:
  // A derived class needs its own LinkClass and its own GetLinkClass; without the override it
  // would still report itself as "TFakeEditable".
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  uint16_t GetEditFlags() override { return Flags; }
  TRect2D GetBounds(const IMatrix*) const override { return Bounds; }
  // One unit wider than Bounds on each side, so a test can tell which of the two rectangles was
  // used: the default {0, 0, 10, 10} gives {-1, -1, 11, 11}.
  TRect2D GetDrawBounds(const IMatrix*, float) const override {
    return {Bounds.Left - 1, Bounds.Top - 1, Bounds.Right + 1, Bounds.Bottom + 1};
  }
  std::string GetHint(const TWorkSpace& /*units*/) const override { return Hint; }
  // All four edges count as inside and the tolerance is ignored: with the default bounds (10, 10)
  // hits and (10.1, 5) misses. A HitPriority of 0 makes the object miss everywhere.
  uint8_t HitTest(uint8_t, const TPoint2D& p, float) override {
    const bool inside = p.X >= Bounds.Left && p.X <= Bounds.Right && p.Y >= Bounds.Top && p.Y <= Bounds.Bottom;
    return inside ? HitPriority : 0;
  }
  void BeginEdit(IEditMode* mode) override {
    ++BeginEdits;
    EditMode = mode;
  }
  // The counters are not reset here, so a test can compare EndEdits with BeginEdits over several
  // rounds of editing.
  TznEditableShape* EndEdit() override {
    ++EndEdits;
    EditMode = nullptr;
    return this;
  }
  // Keeps a plain pointer without a reference, so the editor must outlive each later use of
  // LocalEditor.
  bool SetLocalEditor(IInterface* editor) override {
    LocalEditor = editor;
    return true;
  }
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override {
    // Noted before the throw, so a failed attempt still shows up in DecorationStyles while the
    // canvas gets no rectangle.
    DecorationStyles.push_back(kind);
    if (ThrowInDecoration) throw std::runtime_error("decoration failed");
    // The matrix is used without a null check, so callers have to pass one.
    canvas.IncludeRect(matrix->TransformRectRounded(Bounds));
  }
  // Answers every command mode with a new marker layer, whose ownership passes to the callback.
  // RefreshEditState later passes null under the same id; a view's SetLayer takes that as removal.
  void ExecuteEditCommand(int32_t mode, int32_t, IInterface*, int32_t, const TEditLayerCallback& callback) override {
    OverlayModes.push_back(mode);
    callback(kLayerCurveMarkers, std::make_unique<TVectorLayer>(kLayerCurveMarkers, kLayerComposed));
  }
  void RefreshEditState(const TEditLayerCallback& callback, IInterface*) override {
    ++OverlayHides;
    callback(kLayerCurveMarkers, nullptr);
  }
  bool MouseDown(IEditMode*, uint8_t, const TMouseData&, uint8_t context) override {
    PressContexts.push_back(context);
    return TakesPress;
  }
  // The comma expression counts the move and then returns 0, whatever the count is.
  uint8_t MouseMove(const TMouseData&, uint8_t) override { return ++Moves, 0; }
  // The caller's undo stays untouched when ReleaseUndo is null. The step is shared and not given
  // away, so a second release hands out the same one again.
  uint8_t MouseUp(const TMouseData&, TRef<TZnUndo>& undo) override {
    if (ReleaseUndo) undo = ReleaseUndo;
    return ReleaseFlags;
  }
  // A FocusCursor of 0 stands for "no focus info", so this object cannot report cursor 0 itself.
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t, uint8_t, const TMouseData&, const TRect&,
                                           const IMatrix*) override {
    if (!FocusCursor) return nullptr;
    auto info = std::make_unique<TFocusInfo>();
    info->Cursor = FocusCursor;
    return info;
  }
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t, uint8_t shift, const TMouseData&, const TRect&,
                                             const IMatrix*) override {
    HintContexts.push_back(shift);
    return nullptr;
  }

  // IKeyboardClient.
  void SetKeyboardActive(bool) override {}
  void PreviewKey(uint16_t&, int32_t, TShiftState) override { ++PreviewKeys; }
  // The key comes in by reference and is left as it was; a mode that uses up a key sets it to 0
  // instead, as the Delete key test expects.
  void KeyDown(uint16_t& key, TShiftState) override { KeysSeen.push_back(key); }
  void ReceiveText(const std::string& text) override { Texts.push_back(text); }
  void EndTextInput() override { ++TextEnds; }

  // 0x52 holds all the bits of 0x42, which object mode requires, and equals what the sketching
  // modes require. It lacks the 0x04 bit in text mode's 0x46, so a test for that mode has to pass
  // other flags.
  uint16_t Flags = 0x52;
  TRect2D Bounds{0, 0, 10, 10};
  std::string Hint;
  uint8_t HitPriority = 2;
  bool ThrowInDecoration = false;
  bool TakesPress = false;
  uint8_t ReleaseFlags = 0;
  TRef<TZnUndo> ReleaseUndo;
  int16_t FocusCursor = 0;
  int BeginEdits = 0, EndEdits = 0, OverlayHides = 0, Moves = 0, PreviewKeys = 0, TextEnds = 0;
  // Borrowed, and null except between BeginEdit and EndEdit.
  IEditMode* EditMode = nullptr;
  IInterface* LocalEditor = nullptr;
  std::vector<uint8_t> DecorationStyles, PressContexts, HintContexts;
  std::vector<int32_t> OverlayModes;
  std::vector<uint16_t> KeysSeen;
  std::vector<std::string> Texts;
};
// Names the parent link class, which places the fake below TznEditableShape in the class chain. It
// is inline because several test files may include this header, and the program may hold just one
// definition.
inline const TLinkClass TFakeEditable::LinkClass{"TFakeEditable", &TznEditableShape::LinkClass,
                                                 NewLinkOf<TFakeEditable>};

// Objects known to the rules by their class names.
#define ZN_FAKE_CLASS(Type, Name)                                                         \
  class Type : public TFakeEditable {                                                     \
   public:                                                                                \
    static const TLinkClass LinkClass;                                                    \
    const TLinkClass* GetLinkClass() const override { return &LinkClass; }               \
  };                                                                                      \
  inline const TLinkClass Type::LinkClass{Name, &TFakeEditable::LinkClass, NewLinkOf<Type>};
// The string is the name that the link class reports; the C++ type is only used to create the
// object, as in Add<TFakeCurve>(). The macro body ends in its own semicolon, so these lines have
// none.
ZN_FAKE_CLASS(TFakeCurve, "TznCurveObj")
ZN_FAKE_CLASS(TFakeImage, "TznImageShape")
ZN_FAKE_CLASS(TFakeEffect, "TznEffectObj")
ZN_FAKE_CLASS(TFakeText, "TznTextBox")
#undef ZN_FAKE_CLASS

// The edit window's mouse window and view in one object, as the program's
// generic edit window is.
class TFakeMouseView final : public TInterfacedObj, public IMouseEditWindow, public IViewLayer, public IDebugDrawing {
 public:
  // IMouseEditWindow.
  void SetAutoScroll(uint8_t) override {}
  void SetCapture(IMouseClient*) override {}
  IInterface* GetEditWindow() override { return static_cast<IMouseEditWindow*>(this); }
  // A null zone removes the entry, so Zones holds live zones only; a new zone under a used id
  // destroys the old one. SetLayer keeps Layers by the same rule.
  void SetZone(int32_t id, std::unique_ptr<TScreenZone> zone) override {
    if (zone)
      Zones[id] = std::move(zone);
    else
      Zones.erase(id);
  }
  bool InAutoScrollBand(const TPoint2D&) override { return false; }
  TRect2D GetExtentRect() override { return {}; }
  // Clients are borrowed and not checked for duplicates: adding one twice stores it twice, and a
  // single RemoveClient takes out both.
  void AddClient(IMouseClient* client) override { Clients.push_back(client); }
  void RemoveClient(IMouseClient* client) override { std::erase(Clients, client); }

  // IViewLayer.
  void SetCursor(int16_t index) override { Cursor = index; }
  void ZoomToDocRect(const TRect2D& r) override { Zooms.push_back(r); }
  void SetStatusText(const std::string& text, int32_t index) override { Status[index] = text; }
  TRef<IMatrix> GetMatrix() override { return Matrix; }
  // Has to agree with GetClientRect and Matrix: 200 by 150 units at two pixels per unit make 400
  // by 300 pixels. Changing one alone would shift the distances to the view's edges that presses
  // are measured by.
  TRect2D GetVisibleRect() override { return {0, 0, 200, 150}; }
  TRect GetClientRect() override { return {0, 0, 400, 300}; }
  void FlushPainting() override {}
  void ScrollIntoView(const TRect2D&) override {}
  void InvalidateDocRect(const TRect2D&, TDrawQualitys) override {}
  // Returns to 0 once each BeginUpdate has had its EndUpdate; any other value after an action
  // shows an unpaired call.
  void BeginUpdate() override { ++UpdateDepth; }
  void EndUpdate() override { --UpdateDepth; }
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) override {
    if (layer)
      Layers[id] = std::move(layer);
    else
      Layers.erase(id);
  }
  void MergeLayer(int32_t, bool, bool) override {}
  TCanvas* BeginDirectPaint() override { return nullptr; }
  void EndDirectPaint(bool) override {}
  void SetDirectPaintRect(const TRect&) override {}
  bool DebugDrawing() const override { return Debug; }

  bool Has(int32_t id) const { return Layers.count(id) != 0; }
  // The pointer is borrowed and ends when SetLayer replaces or removes that id. Looking up with
  // find adds no empty entry, which would make Has answer true.
  TLayerObject* Layer(int32_t id) const {
    const auto found = Layers.find(id);
    return found == Layers.end() ? nullptr : found->second.get();
  }

  // Two pixels per document unit.
  TRef<IMatrix> Matrix = TMatrixObj::CreateScaleOffset(2, 2, 0, 0);
  bool Debug = false;
  std::map<int32_t, std::unique_ptr<TLayerObject>> Layers;
  std::map<int32_t, std::unique_ptr<TScreenZone>> Zones;
  std::map<int32_t, std::string> Status;
  std::vector<TRect2D> Zooms;
  std::vector<IMouseClient*> Clients;
  int16_t Cursor = 0;
  int32_t UpdateDepth = 0;
};

class TFakeLayer final : public TReleaseObj, public IEditableLayer {
 public:
  // Takes a reference on the link, so the page stays alive as long as the layer does.
  explicit TFakeLayer(IznLinkObj* link) : link_(link) {}
  uint8_t GetLayerCaps() override { return kPageCaps; }
  TRef<IznLinkObj> GetLayerLink() override { return link_; }

 private:
  TRef<IznLinkObj> link_;
};

class TFakeEditWindow final : public TReleaseObj, public IEditWindow {
 public:
  int32_t GetWindowID() override { return 1; }
  void SetWindowID(int32_t) override {}
  bool IsActive() override { return true; }
  void SetActive(bool) override {}
  bool IsVisible() override { return true; }
  void Show(bool) override {}
  void SetDocument(int32_t, IznLinkObj*) override {}
  void SetHost(IEditWindowHost*) override {}
  void Close(bool) override {}
  // With FailDocID set this throws, which lets a test see how a mode copes with a window that
  // fails in the middle of a call.
  int32_t GetDocID() override {
    if (FailDocID) throw std::runtime_error("window gone");
    return 7;
  }
  // Null on purpose of the setup: the mode gets its document through DocLink in Info, not from the
  // window.
  TRef<IznLinkObj> GetDocLink() override { return nullptr; }
  TRef<IEditableLayer> GetLayer() override { return Layer; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return MouseWindow ? MouseWindow : View; }
  TRef<IEditableLayer> GetLayerForMode(IAppEditMode*) override { return Layer; }
  bool AcceptsLayer(IEditableLayer*) override { return true; }
  bool ShowItem(IznLinkObj*) override { return false; }

  TRef<TFakeMouseView> View = MakeRef<TFakeMouseView>();
  // When set, the window's real mouse window in place of View.
  TRef<IMouseEditWindow> MouseWindow;
  // Null until the fixture's SetUp puts in a layer for the page.
  TRef<IEditableLayer> Layer;
  bool FailDocID = false;
};

class TFakeModeHost final : public TReleaseObj, public IEditModeHost {
 public:
  // Only notes the request; no mode is started or ended, so a test that needs the next mode calls
  // Start itself.
  void SetEditMode(int32_t modeID) override { Switched.push_back(modeID); }
  TRef<IInterface> GetCurveEditor(int32_t editorID) override {
    Asked.push_back(editorID);
    return Editor;
  }
  std::vector<int32_t> Switched, Asked;
  TRef<IInterface> Editor;
};

// Undo steps change documents the application state has open.
class TOpenDocuments final : public TReleaseObj, public IAppState {
 public:
  // Knows the single id 3 and answers null for others, and also for 3 while Doc is unset.
  TRef<IznLinkObj> GetDocByID(int32_t id) override { return id == kDocID ? Doc : nullptr; }
  static constexpr int32_t kDocID = 3;
  TRef<IznLinkObj> Doc;
};

class TFakeKeyboard final : public IVirtualKeyboard {
 public:
  void SetClient(IEditKeyboardClient* client) override { Client = client; }
  IEditKeyboardClient* GetClient() const override { return Client; }
  // Keeps the text with its notify flag in call order. The client is not called back, even when
  // notify is true.
  void SetText(const std::string& text, bool notify) override { Texts.emplace_back(text, notify); }
  IEditKeyboardClient* Client = nullptr;
  std::vector<std::pair<std::string, bool>> Texts;
};

// A document with one page in an edit window, and the services of the modes
// on a hand-driven clock.
class EditModeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UseMillimetreDocumentUnits(workSpace);
    // A category heading in brackets, then name, width, height and unit parted by tabs. Category
    // index 0 below selects this one.
    const std::vector<std::string> lines = {"[Metric]", "A4\t210\t297\tmm"};
    auto paperSizes = MakeRef<TGlobalPaperSizeServer>();
    paperSizes->LoadFromStrings(&lines);
    paperSizes->SetCategoryIndex(0);
    CreateGlobalServerRegistry().AddServer(TRef<IGlobalServer>(paperSizes));
    SetUndoActionHub(std::make_unique<TUndoActionHub>());
    document = MakeRef<TZnDocument>();
    page = document->AddPage({210, 297});
    window->Layer = MakeRef<TFakeLayer>(page);
    services.Preview = {&clock, &pointer, &worker};
    services.WorkSpace = &workSpace;
    services.Status = &status;
    services.Oracle = &oracle;
    services.Keyboard = &keyboard;
  }
  // Modes go first because they still refer to the document, then the document, the undo hub and
  // the registry.
  void TearDown() override {
    for (auto& mode : modes) mode->Finalize();
    modes.clear();
    document->Shutdown();
    document = nullptr;
    SetUndoActionHub(nullptr);
    GlobalServerRegistry()->SetDocServer(nullptr);
    FreeGlobalServerRegistry();
  }

  // Flags and Bounds are set before AddChild, so the object joins its parent with its final
  // values. Without a parent it goes onto the page. T must have both fields, so a group class
  // without them is added by hand.
  template <class T = TFakeEditable>
  T* Add(uint16_t flags = 0x52, TRect2D bounds = {0, 0, 10, 10}, TZnLink* parent = nullptr) {
    auto* object = new T;
    object->Flags = flags;
    object->Bounds = bounds;
    (parent ? parent : static_cast<TZnLink*>(page))->AddChild(object, -1, true);
    return object;
  }
  // Changes the document's selection directly, not through a mode. Call it before Start when the
  // mode should find the objects already selected.
  void Select(std::initializer_list<IznLinkObj*> links) {
    TInterfaceList list;
    for (IznLinkObj* link : links) list.emplace_back(link);
    document->Selection->SetList(list);
  }
  std::unique_ptr<TEditModeInfo> Info() {
    auto info = std::make_unique<TEditModeInfo>();
    info->EditWindow = window;
    info->ModeHost = host.get();
    info->DocLink = TRef<IznLinkObj>(document.get());
    return info;
  }
  // The mode is stored before it is initialized, so TearDown finalizes it even if Initialize
  // throws. The returned reference stays good when further modes are started, since the list holds
  // references and not the modes themselves.
  TGenericEditMode& Start(int32_t modeID) {
    modes.push_back(MakeRef<TGenericEditMode>(modeID, services));
    modes.back()->Initialize(Info());
    return *modes.back();
  }
  TFakeMouseView& View() { return *window->View; }
  // Takes document units, not pixels. Scale is the inverse of the view's two pixels per unit, so x
  // = 4 lies 8 pixels from the left edge; the two have to change together.
  static TMouseData Mouse(float x, float y, TMouseDataEvent event = meMouseMove, uint8_t shift = 0) {
    TMouseData m;
    m.Event = event;
    m.Scale = 0.5f;
    m.X = x;
    m.Y = y;
    m.Shift = shift;
    return m;
  }

  TWorkSpace workSpace;
  preview_test::TFakeClock clock;
  preview_test::TFakePointer pointer;
  preview_test::TFakeWorker worker;
  TAppStatus status;
  TPropertyOrical oracle;
  TFakeKeyboard keyboard;
  // Holds plain addresses of the members above, so those must outlive every mode. Being declared
  // earlier, they are also destroyed later.
  TEditModeServices services;
  TRef<TZnDocument> document;
  TznPageObj* page = nullptr;
  TRef<TFakeEditWindow> window = MakeRef<TFakeEditWindow>();
  TRef<TFakeModeHost> host = MakeRef<TFakeModeHost>();
  std::vector<TRef<TGenericEditMode>> modes;
};

}  // namespace zn::edit_test
