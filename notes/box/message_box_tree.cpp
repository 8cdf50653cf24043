/*
 * Draws the folder column and turns mouse, keyboard and menu input into selecting, adding,
 * configuring and deleting folders. Creating the window loads a flat list, fixed rows first and
 * stored rows after, and painting turns that list into a tree by matching parent ids. Painting
 * also records the row and button rectangles that the mouse handlers test, so a click is judged
 * against what was last drawn. The handlers share three raw pointers to records (selected,
 * hovered, adding); they change these and invalidate, and the next paint works out the layout,
 * including where the inline name edit goes. Deleting a folder parks its record instead of freeing
 * it, and clears all three pointers.
 */
#include "notes/box/message_box_tree.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/screen_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "notes/box/message_group_editor.h"
#include "platform/draw/window_dc.h"
#include "platform/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_menu.h"

// UM_PEER_ANSWER brings back the answer to the question AskDelete puts. UM_EDIT_FOCUS shares the
// repaint handler because the frame colour round the name edit depends on focus and is chosen
// during painting.
BEGIN_MESSAGE_MAP(CMessageBoxTree, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_KEYDOWN()
  ON_COMMAND(CMessageBoxTree::kOkButton, &CMessageBoxTree::OnOkButton)
  ON_MESSAGE(UM_PEER_ANSWER, &CMessageBoxTree::OnConfirmAnswer)
  ON_MESSAGE(UM_MSGBOX_TREE_REPAINT, &CMessageBoxTree::OnRepaintRequest)
  ON_MESSAGE(UM_EDIT_FOCUS, &CMessageBoxTree::OnRepaintRequest)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kSelectedRow = RGB(0xE2, 0xEB, 0xF2);
constexpr COLORREF kHoveredRow = RGB(0xF4, 0xF4, 0xF4);
constexpr COLORREF kFolderText = RGB(0x00, 0x74, 0xC7);
constexpr COLORREF kTopLine = RGB(0xDD, 0xDD, 0xDD);
constexpr COLORREF kActiveFrame = RGB(0x00, 0x70, 0xC0);
constexpr COLORREF kIdleFrame = RGB(0xDE, 0xDE, 0xDE);
constexpr UINT kMenuAdd = 1000;
// Shares its value with kMenuAdd. That works because one row menu holds either the add command or
// the settings and delete pair, and RunRowMenuCommand looks at the kind of folder before it looks
// at the id.
constexpr UINT kMenuSettings = 1000;
constexpr UINT kMenuDelete = 1001;
// Travels with the question as the first reply string; OnConfirmAnswer acts only on an answer that
// carries it.
const char* const kDeleteReply = "DeleteMessageBox";

// The font manager hands these out and the tree only keeps the pointers, so nothing here frees
// them.
CUFont* TreeFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// A missing picture measures 0, so the layout sums still work and a button rectangle built from it
// is empty and can't be hit.
int WidthOf(const Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetWidth()) : 0; }
int HeightOf(const Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetHeight()) : 0; }

// LineTo leaves out the end point, so a line from x 0 to 200 covers pixels 0 to 199. The previous
// pen goes back in so the shared one isn't left selected in the DC.
void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  CPen* pen = CGdiMgr::GetInstance().GetPen(PS_SOLID, 1, colour);
  CPen* previous = dc.SelectObject(pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  dc.SelectObject(previous);
}

// Case matters: 'R' is the received folder and 'r' its old-note counterpart. The old-note ids are
// in the tree only when the site profile turns them on, so the caller must still look the id up.
const char* FixedIdOfLetter(char16_t letter) {
  switch (letter) {
    case u'R': return "ReceiveMessage";
    case u'S': return "SendMessage";
    case u'M': return "Message";
    case u'r': return "ReceiveOldMessage";
    case u's': return "SendOldMessage";
    case u'O': return "OldMessage";
    case u'N': return "Notify";
    default: return nullptr;
  }
}

}  // namespace

CMessageBoxTree::CMessageBoxTree() = default;

// The folder records go with the tree object, after every list that read them.
CMessageBoxTree::~CMessageBoxTree() { DestroyWindow(); }

BOOL CMessageBoxTree::Create(const RECT& rect, CWnd* parent, const CString& startKey) {
  // Must be set before CWnd::Create, which runs OnCreate and so LoadFolders before it returns;
  // LoadFolders reads the key to pick the first selection.
  startKey_ = startKey;
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  // WS_CLIPCHILDREN keeps the copy at the end of OnPaint from drawing over the inline edit and its
  // button.
  return CWnd::Create(cls, QStringLiteral("MessageBoxTree"),
                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect, parent, 0);
}

int CMessageBoxTree::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The edit and the button start hidden with throwaway sizes; PlaceNameEdit gives them their real
  // place once a container is being added to.
  nameEdit_.Create(WS_CHILD, CRect(0, 0, 10, 30), this, kNameEdit);
  nameEdit_.CreateEdit(CString(), CString(), CString(), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0, FALSE,
                       QStringLiteral(u"쪽지함 이름 입력"), RGB(0x99, 0x99, 0x99), 255, 0, FALSE, RGB(255, 255, 255),
                       FALSE);
  nameEdit_.SetLeftMargin(5);
  okButton_.Create(QStringLiteral(u"확인"), WS_CHILD, CRect(0, 0, 40, 23), this, kOkButton);
  okButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  addImage_ = qv::LoadSkinImage(QStringLiteral("msgbox_btn_addbox.png"));
  settingsImage_ = qv::LoadSkinImage(QStringLiteral("msgbox_btn_config.png"));
  treeIcon_ = qv::LoadSkinImage(QStringLiteral("msgbox_icon_tree.png"));
  normalFont_ = TreeFont(16, FW_NORMAL);
  boldFont_ = TreeFont(16, FW_BOLD);
  countFont_ = TreeFont(14, FW_BOLD);
  LoadFolders();
  return 0;
}

// The returned pointer stays good while the list grows, because the vector moves only the owning
// pointers and not the records. Ids aren't checked for duplicates; FindFolder returns the first
// match.
MSGBOXTREEITEM* CMessageBoxTree::Append(const CString& id, const CString& parent, const CString& name,
                                        int container) {
  auto folder = std::make_unique<MSGBOXTREEITEM>();
  folder->id = id;
  folder->parent = parent;
  folder->name = name;
  folder->container = container;
  folders_.push_back(std::move(folder));
  return folders_.back().get();
}

// The order of the Append calls counts: siblings are drawn in list order, and the Up and Down keys
// walk the same list.
void CMessageBoxTree::LoadFolders() {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  Append("Message", "0", QStringLiteral(u"쪽지함"), 0);
  Append("ReceiveMessage", "Message", QStringLiteral(u"받은쪽지함"), 1);
  Append("SendMessage", "Message", QStringLiteral(u"보낸쪽지함"), 1);
  Append("Notify", "Message", QStringLiteral(u"시스템알림"), 1);
  if (profile.noteBoxProductInfo != 0) Append("ProductInfo", "0", QStringLiteral(u"상품정보함"), 0);
  if (profile.noteBoxOldNotes != 0) {
    Append("OldMessage", "0", QStringLiteral(u"구 쪽지"), 0);
    Append("ReceiveOldMessage", "OldMessage", QStringLiteral(u"받은쪽지함"), 1);
    Append("SendOldMessage", "OldMessage", QStringLiteral(u"보낸쪽지함"), 1);
  }
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable rows;
  // If the select fails, the tree simply shows the fixed rows. Stored rows get container 0, which
  // together with a parent other than "0" makes them user folders. A row whose parent id isn't in
  // the list is never drawn.
  if (store.SelectMessageBoxes(rows)) {
    for (int r = 0; r < rows.GetSize(); ++r) {
      MSGBOXTREEITEM* folder = Append(rows.GetCell(r, 0), rows.GetCell(r, 2), rows.GetCell(r, 1), 0);
      folder->colour = static_cast<COLORREF>(rows.GetCell(r, 3).toLongLong());
      folder->keyReceiver = rows.GetCell(r, 4);
      folder->keySender = rows.GetCell(r, 5);
      folder->keyKeyword = rows.GetCell(r, 6);
      // Only stored folders are counted here. Fixed rows start at 0, and PaintFolder draws no
      // count for them anyway.
      folder->unread = store.CountUnreadInFolder(folder->id);
    }
  }
  selected_ = FindFolder("ReceiveMessage");
  if (!startKey_.isEmpty())
    if (MSGBOXTREEITEM* old = FindFolder("OldMessage")) selected_ = old;
  // Posted, not sent, because this runs inside window creation; the parent handles it once it is
  // back in its message loop.
  GetParent()->PostMessage(UM_MSGBOX_FOLDER_SELECTED, reinterpret_cast<WPARAM>(selected_),
                           reinterpret_cast<LPARAM>(FindParentFolder(selected_)));
}

// ---- lookups ----

std::vector<MSGBOXTREEITEM*> CMessageBoxTree::Folders() const {
  std::vector<MSGBOXTREEITEM*> list;
  for (const auto& folder : folders_) list.push_back(folder.get());
  return list;
}

MSGBOXTREEITEM* CMessageBoxTree::FindFolder(const CString& id) const {
  for (const auto& folder : folders_)
    if (folder->id == id) return folder.get();
  return nullptr;
}

// Null for a top folder, and also when the parent id has no record; the owner then gets 0 as
// lParam.
MSGBOXTREEITEM* CMessageBoxTree::FindParentFolder(const MSGBOXTREEITEM* folder) const {
  if (folder == nullptr || IsTopFolder(*folder)) return nullptr;
  return FindFolder(folder->parent);
}

int CMessageBoxTree::IndexOf(const MSGBOXTREEITEM* folder) const {
  for (size_t i = 0; i < folders_.size(); ++i)
    if (folders_[i].get() == folder) return static_cast<int>(i);
  return -1;
}

// Both tests are needed: "ProductInfo" has container 0 but is a top folder, while "ReceiveMessage"
// isn't a top folder but is a container. Neither may be configured or deleted.
bool CMessageBoxTree::IsUserFolder(const MSGBOXTREEITEM& folder) {
  return folder.container == 0 && !IsTopFolder(folder);
}

CString CMessageBoxTree::CountText(int count) {
  if (count == 0) return CString();
  return count > 999 ? QStringLiteral("999+") : QString::number(count);
}

// Moves the highlight only. Unlike ChooseFolder, it sends the parent no message.
void CMessageBoxTree::SelectFixedFolder(char16_t letter) {
  const char* id = FixedIdOfLetter(letter);
  if (id == nullptr) return;
  if (MSGBOXTREEITEM* folder = FindFolder(QLatin1String(id))) selected_ = folder;
  Invalidate();
}

void CMessageBoxTree::RefreshUnreadCounts() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const auto& folder : folders_) folder->unread = store.CountUnreadInFolder(folder->id);
  Invalidate();
}

void CMessageBoxTree::SetFolderUnreadCount(const CString& id, int count) {
  if (MSGBOXTREEITEM* folder = FindFolder(id)) folder->unread = count;
  Invalidate();
}

CWnd* CMessageBoxTree::AlertOwner() const {
  CWnd* parent = GetParent();
  return parent != nullptr ? parent : const_cast<CMessageBoxTree*>(this);
}

// ---- painting ----

void CMessageBoxTree::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC dc(&paint, &client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  // The edit is hidden here and not where adding ends; ToggleAdding and CancelAdding hide only the
  // button and rely on the repaint they request.
  if (adding_ == nullptr) {
    nameEdit_.ShowWindow(SW_HIDE);
    okButton_.ShowWindow(SW_HIDE);
  }
  // Clearing first means a folder this pass doesn't reach can't be hit at its old position.
  for (const auto& folder : folders_) {
    folder->rowRect.SetRectEmpty();
    folder->buttonRect.SetRectEmpty();
  }
  // Leaves 10 pixels on both sides: a client 200 wide gives rows of 180, from x 10 to 190.
  rowWidth_ = client.Width() - 20;
  {
    // The inner block destroys the GDI+ object before CopyToTarget, so its drawing is finished in
    // the memory DC before that is copied to the screen.
    Gdiplus::Graphics graphics(&dc);
    int top = 0;
    bool first = true;
    for (const auto& folder : folders_) {
      if (!IsTopFolder(*folder)) continue;
      top = PaintFolder(dc, graphics, *folder, top, first);
      first = false;
    }
  }
  dc.CopyToTarget();
}

// DT_NOPREFIX keeps an ampersand in a user's folder name from turning into an underline. A box
// with no width, as in a very narrow window, is skipped.
void CMessageBoxTree::PaintName(CDC& dc, CUFont* font, const CString& name, const CRect& box, COLORREF colour) {
  if (font == nullptr || box.Width() <= 0) return;
  CFont* previous = dc.SelectObject(static_cast<CFont*>(font));
  dc.SetTextColor(colour);
  CRect rect = box;
  dc.DrawText(name, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
  dc.SelectObject(previous);
}

// The picture is a strip of four equal frames side by side. With a strip 80 wide, frame 1 is the
// 20 pixels starting at x 20.
void CMessageBoxTree::PaintFrame(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int frame, int x, int y) {
  if (image == nullptr) return;
  const int width = WidthOf(image) / 4;
  graphics.DrawImage(image, Gdiplus::Rect(x, y, width, HeightOf(image)), frame * width, 0, width, HeightOf(image),
                     Gdiplus::UnitPixel);
}

int CMessageBoxTree::PaintFolder(CDC& dc, Gdiplus::Graphics& graphics, MSGBOXTREEITEM& folder, int top,
                                 bool first) {
  constexpr int x = 10;
  const int width = rowWidth_;
  CRect client;
  GetClientRect(&client);
  CPoint cursor;
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  // Selection wins over hovering when a row is both.
  const COLORREF background =
      &folder == selected_ ? kSelectedRow : (&folder == hovered_ ? kHoveredRow : RGB(255, 255, 255));
  folder.rowRect.SetRect(x, top, x + width, top + kRowHeight);
  dc.FillSolidRect(&folder.rowRect, background);
  const int iconWidth = WidthOf(treeIcon_.get());
  const int iconTop = top + (kRowHeight - HeightOf(treeIcon_.get())) / 2;
  int next = top + kRowHeight;
  if (IsTopFolder(folder)) {
    if (!first) Line(dc, 0, top - 16, client.Width(), top - 16, kTopLine);
    PaintName(dc, boldFont_, folder.name, CRect(x + 10, top, x + width - 10, top + kRowHeight), kFolderText);
    next = top + 30;
  } else if (folder.container != 0) {
    if (treeIcon_) graphics.DrawImage(treeIcon_.get(), x + 10, iconTop, iconWidth, HeightOf(treeIcon_.get()));
    PaintName(dc, boldFont_, folder.name, CRect(x + 10 + iconWidth, top, x + width - 10, top + kRowHeight),
              kFolderText);
    const int frameWidth = WidthOf(addImage_.get()) / 4;
    folder.buttonRect.SetRect(x + width - frameWidth, top + (kRowHeight - HeightOf(addImage_.get())) / 2,
                              x + width, top + (kRowHeight - HeightOf(addImage_.get())) / 2 + HeightOf(addImage_.get()));
    PaintFrame(graphics, addImage_.get(), folder.buttonRect.PtInRect(cursor) ? 1 : 0, folder.buttonRect.left,
               folder.buttonRect.top);
    next = top + 30;
  } else {
    if (treeIcon_)
      graphics.DrawImage(treeIcon_.get(), x + 10 + iconWidth, iconTop, iconWidth, HeightOf(treeIcon_.get()));
    const int nameLeft = x + 10 + 2 * iconWidth;
    const CRect nameBox(nameLeft, top, x + width - 50, top + kRowHeight);
    PaintName(dc, normalFont_, folder.name, nameBox, folder.colour);
    // Only the hovered row gets a settings button. On other user rows the button rectangle stays
    // empty, so a click at the right end selects the folder.
    if (&folder == hovered_) {
      const int frameWidth = WidthOf(settingsImage_.get()) / 4;
      const int buttonTop = top + (kRowHeight - HeightOf(settingsImage_.get())) / 2;
      folder.buttonRect.SetRect(x + width - frameWidth, buttonTop, x + width, buttonTop + HeightOf(settingsImage_.get()));
      PaintFrame(graphics, settingsImage_.get(), folder.buttonRect.PtInRect(cursor) ? 1 : 0, folder.buttonRect.left,
                 buttonTop);
    }
    const CString count = CountText(folder.unread);
    if (!count.isEmpty() && countFont_ != nullptr && normalFont_ != nullptr) {
      CFont* previous = dc.SelectObject(static_cast<CFont*>(normalFont_));
      // The count follows the visible name, so the name is measured in the font it was drawn with
      // and capped at its box. With rows 180 wide and a 16 pixel icon the box runs from 52 to 140:
      // a name 60 wide puts the count at 117, and one 200 wide is capped at 88, giving 145, which
      // is then limited to 140.
      const int nameWidth = std::min(static_cast<int>(dc.GetTextExtent(folder.name).cx), nameBox.Width());
      dc.SelectObject(static_cast<CFont*>(countFont_));
      const int countWidth = dc.GetTextExtent(count).cx + 5;
      dc.SelectObject(previous);
      const int left = std::min(nameLeft + nameWidth + 5, x + width - 50);
      PaintName(dc, countFont_, count, CRect(left, top, left + countWidth, top + kRowHeight), kFolderText);
    }
  }
  // Scans the whole list for children, so the order of parents and children in it doesn't matter.
  // The self check stops a record naming itself as parent from recursing without end.
  for (const auto& child : folders_)
    if (child->parent == folder.id && child.get() != &folder) next = PaintFolder(dc, graphics, *child, next, false);
  if (IsTopFolder(folder)) {
    next += 23;
  } else if (folder.container != 0) {
    // The edit goes below the container's last child; its 36 pixels replace the usual gap of 6, so
    // the rows beneath move down.
    if (&folder == adding_) {
      PlaceNameEdit(dc, next);
      next += 36;
    } else {
      next += 6;
    }
  }
  return next;
}

// Called from painting, because only there is the y below the container's children known. The
// lines drawn here box in the button on three sides and leave the side towards the edit open.
void CMessageBoxTree::PlaceNameEdit(CDC& dc, int top) {
  CRect client;
  GetClientRect(&client);
  nameEdit_.MoveWindow(10, top, std::max(static_cast<int>(client.right) - 57, 0), 30);
  nameEdit_.ShowWindow(SW_SHOW);
  if (IsSite11Edition()) okButton_.MoveWindow(client.right - 44, top + 3, 32, 23);
  else okButton_.MoveWindow(client.right - 52, top + 3, 40, 23);
  okButton_.ShowWindow(SW_SHOW);
  CWnd* focus = CWnd::GetFocus();
  // Focus may be on the outer edit window or on the inner control, so both are compared. Typed
  // text keeps the active colour after focus has left.
  const bool active = !nameEdit_.GetText().isEmpty() ||
                      (focus != nullptr && (focus == &nameEdit_ || focus == &nameEdit_.InnerEdit()));
  const COLORREF colour = active ? kActiveFrame : kIdleFrame;
  Line(dc, client.right - 47, top, client.right - 10, top, colour);
  Line(dc, client.right - 47, top + 28, client.right - 10, top + 28, colour);
  Line(dc, client.right - 10, top, client.right - 10, top + 28, colour);
}

// ---- mouse ----

void CMessageBoxTree::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  for (const auto& folder : folders_) {
    if (!folder->rowRect.PtInRect(point)) continue;
    // Repaints only when the pointer enters another row, not on every movement within one.
    if (hovered_ != folder.get()) {
      hovered_ = folder.get();
      Invalidate();
    }
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return;
  }
}

void CMessageBoxTree::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  for (const auto& entry : folders_) {
    MSGBOXTREEITEM* folder = entry.get();
    // The button lies inside its row, so it has to be tested first; otherwise the click would
    // select the folder.
    if (folder->buttonRect.PtInRect(point)) {
      if (folder->container != 0) ToggleAdding(folder, true);
      else if (IsUserFolder(*folder)) OpenSettings(folder);
      return;
    }
    if (folder->rowRect.PtInRect(point)) {
      ChooseFolder(folder);
      return;
    }
  }
}

// Sent, so the parent has finished switching before the repaint, and selected_ is already set if
// it asks. Taking focus lets the arrow keys go on from the clicked row.
void CMessageBoxTree::ChooseFolder(MSGBOXTREEITEM* folder) {
  selected_ = folder;
  GetParent()->SendMessage(UM_MSGBOX_FOLDER_SELECTED, reinterpret_cast<WPARAM>(folder),
                           reinterpret_cast<LPARAM>(FindParentFolder(folder)));
  Invalidate();
  SetFocus();
}

void CMessageBoxTree::OnRButtonUp(UINT flags, CPoint point) {
  CWnd::OnRButtonUp(flags, point);
  for (const auto& entry : folders_) {
    MSGBOXTREEITEM* folder = entry.get();
    if (!folder->rowRect.PtInRect(point)) continue;
    CMenu menu;
    menu.CreatePopupMenu();
    BuildRowMenu(*folder, menu);
    // Top-level rows leave the menu empty, so no pop-up is shown for them.
    if (menu.GetMenuItemCount() == 0) return;
    const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, -1, CString(), CString(), 15, 1);
    if (chosen != 0) RunRowMenuCommand(folder, chosen);
    return;
  }
}

void CMessageBoxTree::BuildRowMenu(const MSGBOXTREEITEM& folder, CMenu& menu) const {
  if (folder.container != 0) {
    menu.AppendMenu(MF_STRING, kMenuAdd, QStringLiteral(u"새 그룹 추가"));
    return;
  }
  if (!IsUserFolder(folder)) return;
  menu.AppendMenu(MF_STRING, kMenuSettings, QStringLiteral(u"쪽지함 설정"));
  menu.AppendMenu(MF_STRING, kMenuDelete, QStringLiteral(u"쪽지함 삭제"));
}

// The container test must come first, since id 1000 means add on "ReceiveMessage" but settings on
// a user folder. The checks also hold for callers that didn't build the menu.
void CMessageBoxTree::RunRowMenuCommand(MSGBOXTREEITEM* folder, UINT id) {
  if (folder == nullptr) return;
  if (folder->container != 0) {
    if (id == kMenuAdd) ToggleAdding(folder, false);
    return;
  }
  if (!IsUserFolder(*folder)) return;
  if (id == kMenuSettings) OpenSettings(folder);
  else if (id == kMenuDelete) AskDelete(folder);
}

// ---- adding ----

void CMessageBoxTree::ToggleAdding(MSGBOXTREEITEM* container, bool focusEdit) {
  if (container == nullptr || container->container == 0) return;
  // A second call for the same container closes the edit but keeps the typed text; a call for
  // another container moves the edit there. CancelAdding is the one that clears the text.
  if (adding_ == container) {
    adding_ = nullptr;
    okButton_.ShowWindow(SW_HIDE);
    Invalidate();
    return;
  }
  adding_ = container;
  Invalidate();
  if (focusEdit) nameEdit_.InnerEdit().SetFocus();
}

void CMessageBoxTree::CancelAdding() {
  adding_ = nullptr;
  nameEdit_.SetText(CString());
  okButton_.ShowWindow(SW_HIDE);
  Invalidate();
}

void CMessageBoxTree::OnOkButton() { StoreNewFolder(); }

void CMessageBoxTree::StoreNewFolder() {
  if (adding_ == nullptr) return;
  const CString name = nameEdit_.GetText();
  if (name.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"그룹명을 입력해주세요."), AlertOwner()->GetSafeHwnd());
    return;
  }
  const CString id = MakeTimeKey(18);
  // The store comes first, so the tree never shows a folder that wasn't saved. This must precede
  // CancelAdding, which clears adding_. The new record goes to the end of the list and so is drawn
  // last under its container.
  if (CDBEmulator::GetInstance().InsertMessageBox(id, name, adding_->id, 0)) Append(id, adding_->id, name, 0);
  CancelAdding();
}

// ---- settings and deleting ----

void CMessageBoxTree::OpenSettings(MSGBOXTREEITEM* folder) {
  if (folder == nullptr || !IsUserFolder(*folder)) return;
  // One pop-up serves all user folders; while it exists, later calls give it the new folder
  // instead of creating a second window.
  if (editor_ == nullptr) {
    editor_ = new CMessageGroupEditor();
    if (!editor_->Create(folder, this)) {
      editor_ = nullptr;  // a window that failed to come up deleted itself
      return;
    }
  } else {
    editor_->ShowForFolder(folder);
  }
  editor_->ShowWindow(SW_SHOW);
  editor_->UpdateWindow();
  editor_->SetForegroundWindow();
}

void CMessageBoxTree::AskDelete(MSGBOXTREEITEM* folder) {
  if (folder == nullptr || !IsUserFolder(*folder)) return;
  // The question carries the folder's id and not its pointer, and OnConfirmAnswer looks the folder
  // up again by that id.
  ShowConfirmBox(QStringLiteral(u"삭제하시겠습니까?"), AlertOwner()->GetSafeHwnd(),
                 {QLatin1String(kDeleteReply), folder->id, QString::number(IndexOf(folder))}, GetSafeHwnd(),
                 QStringLiteral(u"확인"), QStringLiteral(u"취소"));
}

LRESULT CMessageBoxTree::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // Taken over before any check, so the array is freed on refused and unrelated answers too.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || !replies || replies->size() < 2 || replies->at(0) != QLatin1String(kDeleteReply)) return 0;
  DeleteFolder(replies->at(1));
  return 0;
}

// The store's row goes even when the tree has no folder of that id.
void CMessageBoxTree::DeleteFolder(const CString& id) {
  const auto found = std::find_if(folders_.begin(), folders_.end(), [&id](const auto& f) { return f->id == id; });
  if (found != folders_.end() && IsUserFolder(**found)) {
    MSGBOXTREEITEM* folder = found->get();
    if (editor_ != nullptr && editor_->Folder() == folder) editor_->HideForDeletedFolder();
    // Sent, because wParam is the address of the caller's string and the parent must be done with
    // it before the record leaves the list. The handler must not add or remove folders, since
    // found still points into folders_.
    GetParent()->SendMessage(UM_MSGBOX_FOLDER_DELETED, reinterpret_cast<WPARAM>(&id), 0);
    // Moving the owner keeps the record at the same address. It also keeps id valid for the store
    // call below when the caller passed the record's own id.
    removed_.push_back(std::move(*found));
    folders_.erase(found);
  }
  // All three are cleared even if another folder was selected; the next Down key then starts at
  // the first row.
  hovered_ = selected_ = adding_ = nullptr;
  CDBEmulator::GetInstance().DeleteMessageFolder(id);
  Invalidate();
}

LRESULT CMessageBoxTree::OnRepaintRequest(WPARAM, LPARAM) {
  Invalidate();
  return 0;
}

// ---- keys ----

void CMessageBoxTree::SelectAndSpeak(MSGBOXTREEITEM* folder) {
  // Moving by key changes only the highlight and speaks the name; the parent is told when Space or
  // Right is pressed. The folder must not be null.
  selected_ = folder;
  qv::SpeakText(folder->name);
  Invalidate();
}

void CMessageBoxTree::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsSite11Edition() && !folders_.empty()) {
    // The keys follow list order, not screen order: Down from "ReceiveMessage" goes to
    // "SendMessage" even when user folders are drawn between them, as stored folders come after
    // all fixed ones. With nothing selected the index is -1, so Down takes the first folder and Up
    // does nothing; neither wraps at the ends.
    const int index = IndexOf(selected_);
    if (key == VK_DOWN) {
      if (index < 0) SelectAndSpeak(folders_.front().get());
      else if (index + 1 < static_cast<int>(folders_.size())) SelectAndSpeak(folders_[index + 1].get());
    } else if (key == VK_UP) {
      if (index > 0) SelectAndSpeak(folders_[index - 1].get());
    } else if ((key == VK_SPACE || key == VK_RIGHT) && selected_ != nullptr) {
      GetParent()->PostMessage(UM_MSGBOX_FOLDER_SELECTED, reinterpret_cast<WPARAM>(selected_),
                               reinterpret_cast<LPARAM>(FindParentFolder(selected_)));
      Invalidate();
    }
  }
  CWnd::OnKeyDown(key, repeat, flags);
}

BOOL CMessageBoxTree::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CWnd::PreTranslateMessage(msg);
  // Keystrokes may be addressed to the outer edit or its inner control. Enter and Escape are
  // handled here and swallowed with TRUE, so neither window sees them and Escape ends only the
  // adding.
  const bool inEdit = msg->hwnd == nameEdit_.GetSafeHwnd() || msg->hwnd == nameEdit_.InnerEdit().GetSafeHwnd();
  if (inEdit) {
    if (msg->wParam == VK_RETURN) {
      StoreNewFolder();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) {
      CancelAdding();
      return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
  }
  // Outside the edit, Escape is passed to the parent as a command and then still takes the normal
  // route.
  if (msg->wParam == VK_ESCAPE && GetParent() != nullptr) GetParent()->SendMessage(WM_COMMAND, 1004, 0);
  return CWnd::PreTranslateMessage(msg);
}

void CMessageBoxTree::OnDestroy() {
  // The settings pop-up goes with the notes box (it deletes itself once its window is gone).
  if (editor_ != nullptr) editor_->DestroyWindow();
  editor_ = nullptr;
  // The records themselves live on until the tree object is destroyed; only the pointers and the
  // pictures go with the window.
  hovered_ = selected_ = adding_ = nullptr;
  addImage_.reset();
  settingsImage_.reset();
  treeIcon_.reset();
  CWnd::OnDestroy();
}
