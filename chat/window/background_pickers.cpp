/*
 * Runs the swatch grid that both pickers share, while the two subclasses supply only the place on
 * screen and the image names. PopUpBackgroundPicker() creates a picker at the cursor, and mouse
 * moves keep the hovered cell up to date for painting. A press on a cell or the loss of focus
 * posts WM_CLOSE, and the object deletes itself once its window is gone.
 */
#include "chat/window/background_pickers.h"

#include <QPainter>

#include "chat/window/room_background_value.h"
#include "chat/window/room_settings_messages.h"
#include "chat/window/room_settings_placement.h"
#include "common/screen_geometry.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/mem_dc.h"
#include "platform/draw/image.h"

BEGIN_MESSAGE_MAP(CTalkWindowBackgroundPicker, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CTalkWindowBackgroundPicker::Create(CWnd* parent, CPoint point, CWnd* notifyWindow) {
  const CString cls = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          GetStockObject(WHITE_BRUSH));
  const CString appName = ReadInstalledClientIni(
      "CLIENT", "APP_NAME", qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  CWnd* notify = notifyWindow != nullptr ? notifyWindow : parent;
  // The handle is kept instead of the pointer, so that OnLButtonDown() can ask IsWindow() whether
  // the window still exists when a choice is made.
  notifyWindow_ = notify != nullptr ? notify->GetSafeHwnd() : 0;
  CRect workArea;
  GetTaskbarAwareScreenRect(&workArea, false);
  return CreateEx(0, cls, QStringLiteral("%1 Picker").arg(appName), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  PlaceAt(point, workArea), parent, 0);
}

int CTalkWindowBackgroundPicker::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The images are loaded here and not in the base constructor, because SwatchImageName() is pure
  // virtual and the subclass part does not exist yet at that point.
  for (int i = 0; i < kPickerSwatches; ++i) images_[i] = qv::ReadImageFile(GetSkinImagePath(SwatchImageName(i)));
  marker_ = qv::ReadImageFile(GetSkinImagePath("img_color_select.png"));
  return 0;
}

void CTalkWindowBackgroundPicker::OnDestroy() {
  for (QImage& image : images_) image = QImage();
  marker_ = QImage();
  CWnd::OnDestroy();
}

// The marker is drawn over the hovered cell in the same paint, so a repaint of the
// cell erases it as the image is drawn again.
void CTalkWindowBackgroundPicker::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC memory(&dc, &client);
  if (QPainter* painter = memory.Painter()) {
    painter->fillRect(QRect(client.left, client.top, client.Width(), client.Height()), QColor(0, 0, 0, 150));
    for (int i = 0; i < kPickerSwatches; ++i) {
      const CRect cell = PickerCellRect(i);
      const QRect target(cell.left, cell.top, cell.Width(), cell.Height());
      // An image that could not be loaded leaves its cell dark, but the cell can still be hovered
      // and chosen.
      if (!images_[i].isNull()) painter->drawImage(target, images_[i]);
      if (i == hoveredCell_ && !marker_.isNull()) painter->drawImage(target, marker_);
    }
  }
  memory.CopyToTarget();
}

void CTalkWindowBackgroundPicker::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  const int cell = PickerCellAt(point);
  // Moves within one cell cause no repaint.
  if (cell == hoveredCell_) return;
  // The old cell must be invalidated before hoveredRect_ is overwritten, or its marker would stay
  // on screen. Going from cell 3 to cell 4 repaints both; leaving the grid from cell 4 repaints
  // only that one.
  if (hoveredCell_ != -1) InvalidateRect(&hoveredRect_, FALSE);
  hoveredCell_ = cell;
  hoveredRect_ = cell != -1 ? PickerCellRect(cell) : CRect();
  if (cell != -1) InvalidateRect(&hoveredRect_, FALSE);
}

void CTalkWindowBackgroundPicker::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  const int cell = PickerCellAt(point);
  // A press outside the cells leaves the picker open.
  if (cell == -1) return;
  if (IsWindow(notifyWindow_)) ::PostMessage(notifyWindow_, UM_PICKER_SELECTED, cell, kind_);
  // Posted, because destroying the window ends in "delete this", which must not happen while this
  // handler still runs.
  PostMessage(WM_CLOSE, 0, 0);
}

void CTalkWindowBackgroundPicker::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  PostMessage(WM_CLOSE, 0, 0);
}

CRect CTalkWindowColorPicker::PlaceAt(CPoint point, const CRect& workArea) const {
  return PlaceColourPicker(point, workArea, qv::SiteProfile().Get(&SiteProfileValues::colorPickerRows));
}
CString CTalkWindowColorPicker::SwatchImageName(int index) const { return ColourSwatchImageName(index); }

CRect CTalkWindowPatternPicker::PlaceAt(CPoint point, const CRect& workArea) const {
  return PlacePatternPicker(point, workArea);
}
CString CTalkWindowPatternPicker::SwatchImageName(int index) const { return PatternSwatchImageName(index); }

void PopUpBackgroundPicker(short kind, CWnd* parent, CWnd* notifyWindow) {
  CPoint cursor;
  GetCursorPos(&cursor);
  CTalkWindowBackgroundPicker* picker = nullptr;
  // Kind 1 gives the colours; every other value gives the patterns.
  if (kind == 1) picker = new CTalkWindowColorPicker();
  else picker = new CTalkWindowPatternPicker();
  if (!picker->Create(parent, cursor, notifyWindow)) {
    delete picker;
    return;
  }
  picker->UpdateWindow();
  picker->ShowWindow(SW_SHOW);
  // Without the focus the picker would get no WM_KILLFOCUS, and a click elsewhere would not close
  // it.
  picker->SetFocus();
}
