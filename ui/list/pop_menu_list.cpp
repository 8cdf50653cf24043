/*
 * Keeps one entry per list row, paints the entries with their picture buttons, and turns mouse
 * messages into commands. Entries have to be added first, since buttons attach to them by id.
 * Drawing a row records where it was painted, and the mouse handlers search those rectangles, so a
 * row never drawn cannot be hit. A release posts a button's command to the parent or runs the
 * entry's own action.
 */
#include "ui/list/pop_menu_list.h"

#include "common/upward_hooks.h"

#include <QFileInfo>
#include <mutex>

#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/team_line_messages.h"
#include "common/ufont.h"
#include "common/user_folders.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kSelectedFill = RGB(226, 235, 242);
constexpr COLORREF kHoverFill = RGB(242, 242, 242);
constexpr COLORREF kSelectedText = RGB(0, 117, 203);
constexpr COLORREF kLine = RGB(221, 221, 221);
// These values double as frame numbers: DrawButtons multiplies the frame width by them, so
// changing one shows another part of the picture. Frame 2 is not used here.
constexpr int kStateNormal = 0, kStatePressed = 1, kStateHover = 3;

std::mutex g_actionsLock;
PopMenuActions g_actions;

// Hands out a copy, so the lock is free before a callback runs; a callback that installed new
// actions would otherwise block on its own thread's mutex.
PopMenuActions Actions() {
  std::lock_guard<std::mutex> hold(g_actionsLock);
  return g_actions;
}

// Buttons with equal keys share one font in fonts_. Face Arial with factor 1.5, bold 1, italic 0
// and variant 0 gives "Arial#1.5#1#0#0"; bold comes before italic.
CString FontKeyOf(const popMenuButton& button) {
  return QStringLiteral("%1#%2#%3#%4#%5")
      .arg(button.fontFace)
      .arg(static_cast<double>(button.sizeFactor))
      .arg(button.bold)
      .arg(button.italic)
      .arg(button.fontVariant);
}

// A factor of 1.5 gives 24 for the named face and 19.5 for the others.
float FontSizeOf(const popMenuButton& button) {
  return button.sizeFactor * (button.fontFace == QString::fromUtf16(u"맑은 고딕") ? 16.0f : 13.0f);
}

CRect ButtonRectIn(const popMenuList& entry, const popMenuButton& button) {
  return CRect(entry.rect.left + button.rect.left, entry.rect.top + button.rect.top,
               entry.rect.left + button.rect.right, entry.rect.top + button.rect.bottom);
}

}  // namespace

void SetPopMenuActions(PopMenuActions actions) {
  std::lock_guard<std::mutex> hold(g_actionsLock);
  g_actions = std::move(actions);
}

bool HasPopMenuActions() {
  std::lock_guard<std::mutex> hold(g_actionsLock);
  return g_actions.openOldNoteBox && g_actions.openRingLedger && g_actions.openApprovalPage;
}

BEGIN_MESSAGE_MAP(CPopMenuList, CUListCtrl)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CPopMenuList::OnPointerMoved)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CPopMenuList::OnPress)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CPopMenuList::OnRelease)
  ON_WM_SETCURSOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPopMenuList::CPopMenuList() = default;
// Defaulted here and not in the header, which merely forward-declares CUFont: destroying the
// fonts_ map needs the complete type.
CPopMenuList::~CPopMenuList() = default;

// A negative index or one past the last row appends: with three rows, -1, 3 and 9 all become 3.
// The position comes from the list's row count and is used on entries_ as well, so both must stay
// equally long.
void CPopMenuList::AddEntry(int rowIndex, int id, const CString& label) {
  const int count = GetRowCount();
  const int at = (rowIndex < 0 || rowIndex >= count) ? count : rowIndex;
  popMenuList entry;
  entry.id = id;
  // Entries stay in row order, so the entry of a row is found by its index.
  entries_.insert(entries_.begin() + at, std::move(entry));
  const CString idText = QString::number(id);
  AddRow(at, 2, idText.utf16(), label.utf16());
}

// Takes over the buttons. Their order within an entry is also the order of drawing and
// hit-testing.
void CPopMenuList::AddButtons(std::vector<std::unique_ptr<popMenuButton>> buttons) {
  for (std::unique_ptr<popMenuButton>& button : buttons) {
    button->state = kStateNormal;
    const CString& path = button->picturePath;
    // A picture is loaded once per path. If the file is missing no map entry is made, and
    // DrawButtons paints nothing for the button.
    if (!path.isEmpty() && pictures_.count(path) == 0 && QFileInfo::exists(path))
      pictures_[path] = qv::LoadSkinImageFile(path);
    button->fontKey = FontKeyOf(*button);
    if (fonts_.count(button->fontKey) == 0) {
      auto font = std::make_unique<CUFont>();
      font->CreateFromPointSize(FontSizeOf(*button), button->italic, button->bold, button->fontFace, 1);
      fonts_[button->fontKey] = std::move(font);
    }
    for (popMenuList& entry : entries_) {
      if (entry.id != button->entryId) continue;
      // The search has to stop after this move: button is null from here on, and the next id
      // comparison would read through it.
      entry.buttons.push_back(std::move(button));
      break;
    }
    // A button whose entry is missing goes with the array.
  }
}

void CPopMenuList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  listFont_ = GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  arrowNormal_ = qv::LoadSkinImageFile(GetSkinImagePath("popmenu_icon_arrow_normal.png"));
  arrowSelected_ = qv::LoadSkinImageFile(GetSkinImagePath("popmenu_icon_arrow_selected.png"));
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
}

// ---- painting ----

int CPopMenuList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                          BOOL selected, BOOL hover, BOOL) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return kRowHeight;
  popMenuList& entry = entries_[static_cast<size_t>(row)];
  const int right = width;
  entry.row = row;
  entry.rect = RECT{left, top, right, bottom};
  dc->FillSolidRect(left, top, right - left, bottom - top,
                    selected ? kSelectedFill : (hover ? kHoverFill : RGB(255, 255, 255)));
  CPen* pen = GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kLine);
  CPen* previousPen = dc->SelectObject(pen);
  dc->MoveTo(left, bottom - 1);
  dc->LineTo(right, bottom - 1);
  dc->SelectObject(previousPen);

  CFont* previousFont = dc->SelectObject(listFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(selected ? kSelectedText : RGB(0, 0, 0));
  const CString label = GetItemText(row, 1);
  const CSize extent = dc->GetTextExtent(label);
  // For a 47-pixel row and text 16 high, t is 14, so the label starts at top + 15 and the arrow at
  // top + 11.
  const int t = (bottom - extent.cy - top - 2) / 2;
  Gdiplus::Image* arrow = selected ? arrowSelected_.get() : arrowNormal_.get();
  const int arrowWidth = arrow ? static_cast<int>(arrow->GetWidth()) : 0;
  if (arrow != nullptr && arrowWidth > 0) {
    dc->SyncPainter();
    graphics->DrawImage(arrow, left + 23, top + t - 3);
  }
  CRect labelRect(left + arrowWidth + 33, top + t + 1, right - 20, bottom - 2);
  dc->DrawText(label, &labelRect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previousFont);
  DrawButtons(graphics, dc, entry);
  return kRowHeight;
}

void CPopMenuList::DrawButtons(Gdiplus::Graphics* graphics, CDC* dc, const popMenuList& entry) {
  for (const std::unique_ptr<popMenuButton>& button : entry.buttons) {
    const auto picture = pictures_.find(button->picturePath);
    if (picture == pictures_.end() || !picture->second || picture->second->GetWidth() == 0) continue;
    const CRect rect = ButtonRectIn(entry, *button);
    // The strip holds four frames side by side: at 120 pixels wide a frame is 30, and state 3
    // copies from x = 90. The copied size is that of the button's rectangle, not of the frame.
    const int frameWidth = static_cast<int>(picture->second->GetWidth()) / 4;
    dc->SyncPainter();
    graphics->DrawImage(picture->second.get(), Gdiplus::Rect(rect.left, rect.top, rect.Width(), rect.Height()),
                        frameWidth * button->state, 0, rect.Width(), rect.Height(), Gdiplus::UnitPixel);
    CUFont* font = fonts_.count(button->fontKey) ? fonts_[button->fontKey].get() : listFont_;
    CFont* previous = dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(button->textColour);
    const CSize extent = dc->GetTextExtent(button->caption);
    CRect captionRect(rect.left, rect.top + (rect.Height() - extent.cy) / 2 + 1, rect.right, rect.bottom);
    dc->DrawText(button->caption, &captionRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
  }
}

// ---- mouse ----

popMenuList* CPopMenuList::EntryAt(int x, int y) {
  for (popMenuList& entry : entries_) {
    if (entry.row < 0) continue;
    if (CRect(entry.rect).PtInRect(CPoint(x, y))) return &entry;
  }
  return nullptr;
}

// Shared by move and press, which differ in the state they give. The first button hit ends the
// loop; those before it in the entry return to normal.
void CPopMenuList::MarkButtons(int x, int y, int state) {
  popMenuList* entry = EntryAt(x, y);
  bool hit = false;
  if (entry != nullptr) {
    for (std::unique_ptr<popMenuButton>& button : entry->buttons) {
      if (ButtonRectIn(*entry, *button).PtInRect(CPoint(x, y))) {
        button->state = state;
        overButton_ = TRUE;
        hit = true;
        RequestRedraw(FALSE);
        break;
      }
      if (button->state != kStateNormal) {
        button->state = kStateNormal;
        RequestRedraw(FALSE);
      }
    }
  }
  if (!hit) overButton_ = FALSE;
  SetCursor(LoadCursor(nullptr, overButton_ ? IDC_HAND : IDC_ARROW));
}

LRESULT CPopMenuList::OnPointerMoved(WPARAM x, LPARAM y) {
  MarkButtons(static_cast<int>(x), static_cast<int>(y), kStateHover);
  return 0;
}

LRESULT CPopMenuList::OnPress(WPARAM x, LPARAM y) {
  MarkButtons(static_cast<int>(x), static_cast<int>(y), kStatePressed);
  return 0;
}

// A button takes precedence over its row: once its command is posted the handler returns, and the
// entry's action does not run as well.
LRESULT CPopMenuList::OnRelease(WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<int>(wParam), y = static_cast<int>(lParam);
  popMenuList* entry = EntryAt(x, y);
  if (entry == nullptr) return 0;
  for (std::unique_ptr<popMenuButton>& button : entry->buttons) {
    if (!ButtonRectIn(*entry, *button).PtInRect(CPoint(x, y))) continue;
    // Posted, not sent, so the parent acts after this loop is done, even if the command makes it
    // destroy the list.
    if (GetParent() != nullptr) GetParent()->PostMessage(WM_COMMAND, static_cast<WPARAM>(button->command), 0);
    button->state = kStateNormal;
    RequestRedraw(FALSE);
    return 0;
  }
  if (entry->row == GetSelectionBound(FALSE)) RunEntryAction(entry->id);
  return 0;
}

// Ids outside the five cases do nothing, as do a missing main window and an empty callback.
void CPopMenuList::RunEntryAction(int id) {
  const HWND mainWindow = CMessengerMgr::GetInstance().GetMainWnd();
  const PopMenuActions actions = Actions();
  switch (id) {
    case POPMENU_MAIN_WINDOW_600:
      if (mainWindow != 0) ::SendMessage(mainWindow, UM_POPMENU_ACTION_600, 0, 0);
      break;
    case POPMENU_MAIN_WINDOW_656:
      if (mainWindow != 0) ::SendMessage(mainWindow, UM_OPEN_TRIBUNE, 0, 0);
      break;
    case POPMENU_OLD_NOTE_BOX:
      if (actions.openOldNoteBox) actions.openOldNoteBox();
      break;
    case POPMENU_CALL_LOG:
      if (actions.openRingLedger) actions.openRingLedger(GetMyUserId(), QStringLiteral("1"), 0);
      break;
    case POPMENU_APPROVAL:
      if (actions.openApprovalPage) actions.openApprovalPage();
      break;
    default:
      break;
  }
}

BOOL CPopMenuList::OnSetCursor(CWnd*, UINT, UINT) {
  SetCursor(LoadCursor(nullptr, overButton_ ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

// Pictures and fonts go with the window, not with the object. The entries stay, but without their
// buttons; listFont_ is borrowed from the shared manager and is not deleted.
void CPopMenuList::OnDestroy() {
  arrowNormal_.reset();
  arrowSelected_.reset();
  pictures_.clear();
  fonts_.clear();
  for (popMenuList& entry : entries_) entry.buttons.clear();
  CUListCtrl::OnDestroy();
}

QV_UPWARD_HOOK("PopMenuActions", HasPopMenuActions);
