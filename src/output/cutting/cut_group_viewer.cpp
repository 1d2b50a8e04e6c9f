/*
 * Works out what the cut dialog shows: the current group and tile, the layout read from them, and
 * the matrices that carry it to the screen. UpdateLayout fills the job and tile matrices and
 * rectangles, ZoomToRect derives ViewMatrix from a rectangle, and UpdateMatrices chains the three.
 * The colour, tile and mode setters only clear LayoutValid, so UpdateLayout and then
 * UpdateMatrices must run before the results are used again. Edits are bracketed by BeginChange
 * and EndChange, and undo and redo exchange the whole manager instead of reversing single edits.
 */
#include "output/cutting/cut_group_viewer.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {

namespace {

// Rulers and margins around the fitted picture: 80 + 21 + 55 pixels.
constexpr float kFitMargin = 156;
// Comes to -4 pixels. It is applied before the closing half turn, so in the plain view the picture
// ends up 4 pixels further right and down.
constexpr float kFitShift = 21 - 25;
constexpr float kArrangeShift = 20;
constexpr float kPlainMargin = 20;
constexpr float kPlainShift = 10;
constexpr float kMinZoom = 0.001f;

}  // namespace

TCutGroupViewer::TCutGroupViewer() = default;
TCutGroupViewer::~TCutGroupViewer() = default;

void TCutGroupViewer::SetManager(TRef<TGeoGroupManager> AManager) { Manager = std::move(AManager); }

TGeoCutGroup* TCutGroupViewer::CurrentGroup() const {
  return Manager && ColorIndex >= 0 ? Manager->GetGroup(ColorIndex) : nullptr;
}

TGeoCutTile* TCutGroupViewer::CurrentTile() {
  TGeoCutGroup* Group = CurrentGroup();
  if (Group == nullptr) return nullptr;
  // The corrected index is stored, not just used, so the initial -1 or an index left over from a
  // longer tile list becomes 0 for later callers too.
  if (TileIndex < 0 || TileIndex >= Group->TileCount()) TileIndex = 0;
  return Group->GetTile(TileIndex);
}

void TCutGroupViewer::SetColorIndex(int32_t Index) {
  if (Index == ColorIndex) return;
  ColorIndex = Index;
  // A tile index has no meaning in another colour's group, so each change of colour starts at tile
  // 0.
  TileIndex = 0;
  LayoutValid = 0;
}

void TCutGroupViewer::SetTileIndex(int32_t Index) {
  if (Index == TileIndex) return;
  TileIndex = Index;
  LayoutValid = 0;
}

void TCutGroupViewer::SetArrangeMode(bool Value) {
  ArrangeMode = Value ? 1 : 0;
  LayoutValid = 0;
}

void TCutGroupViewer::RebuildCurrentColor() {
  if (Manager) Manager->RebuildColor(ColorIndex);
}

void TCutGroupViewer::BeginChange() {
  if (!Manager) return;
  Manager->ClearChangeFlags();
  // The shown colour and tile are stored before cloning, so the snapshot carries them and an undo
  // can return to the same place.
  Manager->ColorIndex = ColorIndex;
  Manager->TileIndex = TileIndex;
  Snapshot = Manager->Clone();
}

void TCutGroupViewer::Changed() {
  if (OnChange) OnChange(this);
}

void TCutGroupViewer::EndChange(bool Refit) {
  if (Manager) Manager->Refresh();
  if (Snapshot) {
    // A new edit starts a new branch of history; the states waiting for redo no longer follow from
    // it.
    RedoList.clear();
    UndoList.push_back(std::move(Snapshot));
    // With a depth of 3, the fourth step pushed drops the oldest one at the front.
    if (UndoList.size() > kCutUndoDepth) UndoList.erase(UndoList.begin());
    Snapshot = nullptr;
  }
  UpdateLayout();
  UpdateMatrices();
  if (Refit) ZoomToRect(GetViewBounds(), true);
  Changed();
}

// State must not be null. The old group count is read before the manager is replaced, because
// GroupsChanged tells whether the two states differ in their number of groups.
void TCutGroupViewer::Restore(TRef<TGeoGroupManager> State) {
  const int32_t Before = Manager ? Manager->GroupCount() : 0;
  Manager = std::move(State);
  Manager->GroupsChanged = Manager->GroupCount() != Before ? 1 : 0;
  Manager->Refresh();
  ColorIndex = Manager->ColorIndex;
  TileIndex = Manager->TileIndex;
  UpdateLayout();
  UpdateMatrices();
  Changed();
}

bool TCutGroupViewer::Undo() {
  if (UndoList.empty()) return false;
  TRef<TGeoGroupManager> State = std::move(UndoList.back());
  UndoList.pop_back();
  if (Manager) {
    // Redo comes back to the colour and tile shown now.
    Manager->ColorIndex = ColorIndex;
    Manager->TileIndex = TileIndex;
    // The manager goes into the list without a clone because Restore replaces it at once. It goes
    // to the front, so repeated undos leave the nearest state first for Redo.
    RedoList.insert(RedoList.begin(), Manager);
  }
  Restore(std::move(State));
  return true;
}

bool TCutGroupViewer::Redo() {
  if (RedoList.empty()) return false;
  TRef<TGeoGroupManager> State = std::move(RedoList.front());
  RedoList.erase(RedoList.begin());
  if (Manager) {
    Manager->ColorIndex = ColorIndex;
    Manager->TileIndex = TileIndex;
    UndoList.push_back(Manager);
  }
  Restore(std::move(State));
  return true;
}

bool TCutGroupViewer::UpdateLayout() {
  LayoutValid = 0;
  TGeoCutGroup* Group = CurrentGroup();
  if (Group == nullptr) return false;
  Group->RebuildOutputTiles();
  JobMatrix = Group->GetJobMatrix();
  TileMatrix = {};
  ClipRect = kEmptyCutBounds;
  if (ArrangeMode) {
    TileRect = {0, 0, Group->JobWidth, Group->JobHeight};
    MediaWidth = Group->LayoutWidth;
    MediaLength = std::min(Group->LayoutHeight, Group->JobHeight);
  } else {
    TGeoCutTile* Tile = CurrentTile();
    if (Tile == nullptr) return false;
    TileMatrix = Tile->TileMatrix;
    TileRect = Tile->TileRect;
    MediaWidth = Manager->MediaWidth;
    MediaLength = Tile->TileRect.Bottom;
    // A manager length of 0 means no limit. With a tile bottom of 900 and a length of 600 the
    // media is shown 600 long.
    if (Manager->MediaLength > 0) MediaLength = std::min(MediaLength, Manager->MediaLength);
    ClipRect = RectIntersect({0, 0, MediaWidth, MediaLength}, TileRect);
    // ClipRect is already fixed from the media length above; from here on MediaLength is the
    // bottom of the packed copies, so swapping these steps would change the clipping.
    Tile->EnsurePacked();
    MediaLength = Tile->GetCopiesBounds().Bottom;
  }
  LayoutValid = 1;
  return true;
}

void TCutGroupViewer::UpdateMatrices() {
  // The first matrix is applied first: a point passes through JobMatrix, then TileMatrix, then
  // ViewMatrix. ScreenMatrix builds on TileScreenMatrix, so this line must come first.
  TileScreenMatrix = AffineConcat(TileMatrix, ViewMatrix);
  ScreenMatrix = AffineConcat(JobMatrix, TileScreenMatrix);
}

TRect2D TCutGroupViewer::GetViewBounds() const {
  TRect2D R = RectUnion({0, 0, MediaWidth, MediaLength}, TileRect);
  if (!ArrangeMode) {
    // Room for the rulers and the labels beside the media.
    const float E = MediaWidth + 30;
    // For media 600 wide E is 630, so the view reaches from -126 to 681.9 across and 78.75 past
    // the media length.
    R = RectUnion(R, {-0.2f * E, 0, MediaWidth + 0.13f * E, MediaLength + 0.125f * E});
  }
  return R;
}

void TCutGroupViewer::ZoomToRect(const TRect2D& R, bool Fit) {
  ViewMatrix = {};
  const float W = RectWidth(R);
  const float H = RectHeight(R);
  // An invalid or flat rectangle would give no usable scale; ViewMatrix then holds the turn alone.
  if (RectIsValid(R) && !AlmostZero(W) && !AlmostZero(H)) {
    const float Margin = Fit ? kFitMargin : kPlainMargin;
    float AvailW = ViewWidth - Margin;
    float AvailH = ViewHeight - Margin;
    // The quarter turn puts the picture's width along the box's height, so the free space is
    // compared crosswise.
    if (SideView) std::swap(AvailW, AvailH);
    // One scale serves both directions to keep proportions. The lower limit also keeps it positive
    // when the box is smaller than the margin: a width of 100 less 156 leaves -56.
    const float S = std::max({std::min(AvailW / W, AvailH / H), kMinZoom});
    float Left = (ViewWidth - W * S) / 2;
    float Top = (ViewHeight - H * S) / 2;
    if (Fit) {
      Left += kFitShift + (ArrangeMode ? kArrangeShift : 0);
      Top += kFitShift;
    } else {
      Left += kPlainShift;
      Top += kPlainShift;
    }
    AffineRectToRect(R, {Left, Top, Left + W * S, Top + H * S}, ViewMatrix);
  }
  ApplyViewRotation();
  UpdateMatrices();
}

// Appends the turn to ViewMatrix, so it must run once on a freshly set matrix; a second half turn
// would cancel the first. The turn is defined by where three corners of the box go, (0, 0) landing
// on (W, H).
void TCutGroupViewer::ApplyViewRotation() {
  const float W = static_cast<float>(ViewWidth);
  const float H = static_cast<float>(ViewHeight);
  TTriPoints Target{{W, H}, {0, H}, {W, 0}};
  if (SideView) {
    // A further quarter turn about the centre: (x, y) -> centre + (-dy, dx).
    const TPoint2D C{W / 2, H / 2};
    for (TPoint2D* P : {&Target.P0, &Target.P1, &Target.P2}) {
      // In a 400 by 200 box the corner (400, 200) lies (200, 100) from the centre and moves to
      // (100, 300).
      const TPoint2D D = PtSub(*P, C);
      *P = {C.X - D.Y, C.Y + D.X};
    }
  }
  TAffineMatrix Turn;
  AffineMapTriPoints({{0, 0}, {W, 0}, {0, H}}, Target, Turn);
  ViewMatrix = AffineConcat(ViewMatrix, Turn);
}

}  // namespace zn
