#pragma once
// The integer ids shared by the edit modes, the document windows and the
// application state: change flags, window ids, mode numbers, mouse bits, the
// edit context byte, overlay layers, cursors, curve hit codes, mouse-up flags
// and curve tool ids.
#include <cstdint>

namespace zn {

// What changed in an edit-state commit (TCurrentEditState::ChangeFlags).
inline constexpr uint16_t kEsModeChanged = 0x0202;
inline constexpr uint16_t kEsWindowChanged = 0x0004;
inline constexpr uint16_t kEsDocumentChanged = 0x0008;
inline constexpr uint16_t kEsLayerChanged = 0x0410;
inline constexpr uint16_t kEsItemChanged = 0x0020;
// A window change that brought another document (document and layer).
inline constexpr uint16_t kEsWindowDocChanged = 0x0418;
// The low bits that are read after a commit.
inline constexpr uint16_t kEsBitMode = 0x0002;
inline constexpr uint16_t kEsBitWindow = 0x0004;
inline constexpr uint16_t kEsBitDocument = 0x0008;
inline constexpr uint16_t kEsBitLayer = 0x0010;
// Any of these re-initialises the edit mode.
inline constexpr uint16_t kEsReinitMask = 0x000F;

// Application change flags (TAppState::ChangeFlags), read by the idle rebuild.
inline constexpr uint16_t kAcSelection = 0x0002;
inline constexpr uint16_t kAcUndoEnded = 0x0004;
inline constexpr uint16_t kAcDocument = 0x0008;
inline constexpr uint16_t kAcEditMode = 0x0010;
inline constexpr uint16_t kAcWindow = 0x0020;
inline constexpr uint16_t kAcReLink = 0x0100;
inline constexpr uint16_t kAcLinkRemoved = 0x0200;
// Masks of the idle rebuild: rebuild, reselect and refresh the inspector.
inline constexpr uint16_t kAcInspectorRebuild = 0x0308;
inline constexpr uint16_t kAcInspectorReselect = 0x00A2;
inline constexpr uint16_t kAcInspectorRefresh = 0x00A0;

// Window ids: a running counter in the high 16 bits, the document id in the
// low 16 bits.
inline constexpr int32_t kWindowIdCounterShift = 16;
inline constexpr int32_t kWindowIdDocMask = 0xFFFF;
// The first command identifier of every document window form.
inline constexpr int32_t kDocWindowCommandId = 10060;

// Edit mode numbers.
enum : int32_t {
  kModeObject = 1,
  kModeNodeEdit = 3,
  kModeCreate = 4,
  kModePaste = 5,
  kModeGuide = 10,
  kModeGroup = 11,
  kModeText = 20,
  kModeSketch = 30,
  kModeCurve = 31,
  kModePolyline = 32,
  kModeErase = 40,
  kModeFill = 41,
  kModeEffect = 42,
  kModeVectorBrush = 43,
  kModeSmoothLine = 44,
  kModeZoom = 50,
  kModePan = 51,
};

// Layer capabilities: a window may edit the layer; a page reports kPageCaps,
// which is also what the modes of this program require.
inline constexpr uint8_t kLayerCapEditable = 2;
inline constexpr uint8_t kLayerCapPage = 4;
inline constexpr uint8_t kLayerCapRoot = 8;
inline constexpr uint8_t kPageCaps = 6;
inline constexpr uint8_t kModeRequiredCaps = 6;
// Edit flags an object needs in each kind of mode (GetDisplayFlags).
inline constexpr int32_t kDisplayFlagsDefault = 0x42;
inline constexpr int32_t kDisplayFlagsText = 0x46;
inline constexpr int32_t kDisplayFlagsDrawing = 0x52;

// Shift bits of a mouse record.
inline constexpr uint8_t kMouseShift = 0x01;
inline constexpr uint8_t kMouseAlt = 0x02;
inline constexpr uint8_t kMouseCtrl = 0x04;
inline constexpr uint8_t kMouseLeft = 0x08;
inline constexpr uint8_t kMouseRight = 0x10;
inline constexpr uint8_t kMouseMiddle = 0x20;
inline constexpr uint8_t kMouseDouble = 0x40;

// The edit context byte handed to objects' hit tests and presses.
inline constexpr uint8_t kEditContextNone = 0;
inline constexpr uint8_t kEditContextObject = 2;
inline constexpr uint8_t kEditContextNodeEdit = 6;
inline constexpr uint8_t kEditContextTemplate = 8;
inline constexpr uint8_t kEditContextCreate = 10;

// Overlay layers of a document view.
enum : int32_t {
  kLayerDragOutline = 60,
  kLayerTransformFeedback = 61,
  kLayerLivePreview = 62,
  kLayerBand = 100,
  kLayerCreateFeedback = 101,
  kLayerSmoothLine = 202,
  kLayerFillDiagnostics = 300,
  kLayerSelectionDecoration = 320,
  kLayerCurveContour = 400,
  kLayerCurveSelection = 401,
  kLayerCurveDragPreview = 402,
  kLayerCurveMarkers = 403,
  kLayerBrushOutline = 404,
  kLayerHotSliders = 405,
  kLayerNodeDebug = 420,
  kLayerEditBandFirst = 510,
  kLayerEditBandLast = 513,
  kLayerFocusHighlight = 1063,
  kLayerHintBalloon = 1064,
  kLayerTransformHandles = 1700,
  kLayerRotationOrigin = 1710,
};

// Cursors: positive numbers are the program's own (kCursorFirstOwn to
// kCursorLastOwn), negative ones the system cursors.
inline constexpr int32_t kCursorFirstOwn = 101;
inline constexpr int32_t kCursorLastOwn = 322;
inline constexpr int32_t kCursorArrow = -2;
inline constexpr int32_t kCursorCross = -3;
inline constexpr int32_t kCursorIBeam = -4;
inline constexpr int32_t kCursorSizeA = -7;
inline constexpr int32_t kCursorSizeB = -9;
inline constexpr int32_t kCursorMultiDrag = -16;
inline constexpr int32_t kCursorHelp = -20;
inline constexpr int32_t kCursorHand = -21;

// Curve hit codes: node index * kHitNodeStride + part; kHitNone for none.
inline constexpr int32_t kHitNone = -1;
inline constexpr int32_t kHitNodeStride = 8;
enum : int32_t {
  kHitPartNode = 0,
  kHitPartSlider1 = 1,
  kHitPartSlider2 = 2,
  kHitPartJoint = 3,
  kHitPartArcMid = 4,
};
inline constexpr float kCurvePosNone = -1.0f;
constexpr int32_t CurveHitCode(int32_t node, int32_t part) { return node * kHitNodeStride + part; }
constexpr int32_t CurveHitNode(int32_t code) { return code / kHitNodeStride; }
constexpr int32_t CurveHitPart(int32_t code) { return code % kHitNodeStride; }

// Mouse-up result flags of the curve mouse editors (they combine).
inline constexpr uint8_t kMouseUpChangeWaits = 0x04;
inline constexpr uint8_t kMouseUpNoChange = 0x10;
inline constexpr uint8_t kMouseUpEndEditor = 0x20;

// Curve tool ids.
enum : int32_t {
  kToolAppendNode = 100,
  kToolSpiralJoin = 111,
  kToolSharpJoin = 112,
  kToolLineJoin = 113,
  kToolReduceRange = 114,
  kToolDeleteRange = 115,
  kToolBreakNode = 116,
  kToolSketch = 118,
  kToolKnife = 119,
  kToolReplaceSection = 120,
};

}  // namespace zn
