#include "notes/write/message_result_dialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

#include "common/date_display.h"
#include "common/messenger_mgr.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/message_markup.h"
#include "platform/window/window_api.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "net/processor.h"
#include "platform/draw/window_dc.h"
#include "storage/db_emulator.h"
#include "ui/skin/frame_hit_code.h"
#include "ui/skin/gdi_mgr.h"

namespace {

std::map<CString, HWND>& OpenDialogs() {
  static std::map<CString, HWND> dialogs;
  return dialogs;
}

CUFont* FaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

void DrawTextIn(CDC& dc, CUFont* font, const CString& text, CRect box, COLORREF colour, UINT format) {
  if (font == nullptr) return;
  CFont* previous = dc.SelectObject(static_cast<CFont*>(font));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  dc.DrawText(text, &box, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SelectObject(previous);
}

// "name(dept)" of a receiver the cache lacks: the name up to the first "(" after
// the first character (the whole text without one), the department inside.
void SplitGivenName(const CString& given, CString& name, CString& department) {
  const qsizetype open = given.indexOf(QLatin1Char('('), 1);
  if (open < 0) {
    name = given;
    department.clear();
  } else {
    name = given.left(open);
    const qsizetype close = given.indexOf(QLatin1Char(')'), open + 1);
    department = close < 0 ? CString() : given.mid(open + 1, close - open - 1);
  }
  name = EscapeReservedChars(name, 15, true);
  department = EscapeReservedChars(department, 15, true);
}

}  // namespace

// ---- the list ----

BEGIN_MESSAGE_MAP(CMessageNewResultListCtrl, CSortListCtrl)
  ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CString CMessageNewResultListCtrl::TooltipTextForRow(int row) const {
  if (row < 0 || row >= GetItemCount()) return CString();
  const DWORD_PTR index = GetItemData(row);
  if (index >= static_cast<DWORD_PTR>(receiverIds_.size())) return CString();
  const User* user = CDBEmulator::GetInstance().FindUser(receiverIds_[static_cast<qsizetype>(index)]);
  return user != nullptr ? user->tooltip : CString();
}

void CMessageNewResultListCtrl::OnColumnClicked(int column) {
  ascending_ = column == sortColumn_ ? !ascending_ : TRUE;
  sortColumn_ = column;
  SortColumn(column, ascending_, TRUE);
  const int selected = GetNextItem(-1, LVNI_SELECTED);
  if (GetSelectedCount() == 1 && selected >= 0) EnsureVisible(selected, FALSE);
}

void CMessageNewResultListCtrl::OnMouseMove(UINT, CPoint point) {
  const int row = HitTest(point);
  if (row == hoveredRow_) return;
  hoveredRow_ = row;
  if (QWidget* widget = GetWidget()) widget->setToolTip(TooltipTextForRow(row));
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CMessageResultDialog, CDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_GETMINMAXINFO()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(CMessageResultDialog::kClose, &CMessageResultDialog::OnCloseButton)
  ON_MESSAGE(WM_NOTIFY, &CMessageResultDialog::OnColumnNotify)
END_MESSAGE_MAP()

CMessageResultDialog::CMessageResultDialog(CWnd* parentView, COLORREF background, const CString& noteKey,
                                           const CStringArray& names, const CStringArray& readTimes,
                                           const CStringArray& receiverIds, bool recalled, const CString& title)
    : CDialog(kTemplate, parentView),
      backColour_(background),
      title_(title),
      names_(names),
      readTimes_(readTimes),
      receiverIds_(receiverIds),
      recalled_(recalled ? 1 : 0),
      parentView_(parentView),
      noteKey_(noteKey) {}

CMessageResultDialog::~CMessageResultDialog() = default;

HWND CMessageResultDialog::OpenDialogOf(const CString& noteKey) {
  const auto found = OpenDialogs().find(noteKey);
  return found != OpenDialogs().end() ? found->second : HWND(0);
}

CString CMessageResultDialog::HeaderTitle() const {
  if (names_.isEmpty()) return QStringLiteral(u"수신자 목록");
  CString text = title_;
  return text.replace(QStringLiteral("[COUNT]"), QString::number(names_.size()));
}

int CMessageResultDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  const CString icon = GetSkinImagePath("main.ico");
  if (QFileInfo::exists(icon) && GetWidget() != nullptr) GetWidget()->setWindowIcon(QIcon(icon));
  ModifyStyle(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
  ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, WS_EX_APPWINDOW | WS_EX_TOPMOST,
                SWP_FRAMECHANGED);
  boldFont_ = FaceFont(17, FW_BOLD);
  normalFont_ = FaceFont(15, FW_NORMAL);
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("chat_btn_close.png"),
                       qv::SiteProfile().Get(&SiteProfileValues::readReceiptHeaderColour), RGB(255, 255, 255), 15,
                       TRUE);
  return 0;
}

BOOL CMessageResultDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect place(0, 0, width_, height_);
  if (parentView_ != nullptr && parentView_->GetSafeHwnd() != 0) {
    CRect parent;
    parentView_->GetWindowRect(&parent);
    place.MoveToXY(parent.right, parent.top);
  } else {
    const QRect screen = QGuiApplication::primaryScreen() != nullptr
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 800);
    place.MoveToXY(screen.x() + (screen.width() - width_) / 2, screen.y() + (screen.height() - height_) / 2);
  }
  SetWindowPos(HWND_TOPMOST, place.left, place.top, width_, height_, 0);
  SetWindowText(title_);
  list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 52, width_ - 10, height_ - 50), this, kListId);
  const struct {
    const char16_t* title;
    int width;
  } columns[] = {{u"수신자 유형", 0}, {u"이름", 140}, {u"부서", 210}, {u"수신일시", 150}};
  for (int i = 0; i < 4; ++i) list_.InsertColumn(i, QString::fromUtf16(columns[i].title), LVCFMT_CENTER, columns[i].width);
  list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  list_.SetReceiverIds(receiverIds_);
  FillList();
  OpenDialogs()[noteKey_] = GetSafeHwnd();
  CRect client;
  GetClientRect(&client);
  OnSize(0, client.Width(), client.Height());
  return TRUE;
}

void CMessageResultDialog::FillList() {
  if (names_.isEmpty() || readTimes_.isEmpty()) return;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString unread = CResourceMgr::GetInstance().GetString("ST_MESSAGE_UNREAD", QStringLiteral(u"미수신"));
  for (qsizetype i = 0; i < names_.size(); ++i) {
    const CString id = i < receiverIds_.size() ? receiverIds_[i] : CString();
    CString name, department;
    const User* user = id.isEmpty() ? nullptr : store.FindUser(id);
    if (user != nullptr && user->info.split(QLatin1Char('#')).size() >= 3) {
      const QStringList parts = user->info.split(QLatin1Char('#'));
      name = parts[0] + QLatin1Char(' ') + parts[1];
      department = parts[2];
    } else {
      if (!id.isEmpty() && user == nullptr) requestedIds_ << id;
      SplitGivenName(names_[i], name, department);
    }
    CString status = recalled_ != 0 ? QStringLiteral(u"회수") : unread;
    const CString readTime = i < readTimes_.size() ? readTimes_[i] : CString();
    if (!readTime.isEmpty()) status = FormatDisplayDateTime(ServerTimeKeyToLocal(readTime), false, false);
    const int row = list_.InsertItem(list_.GetItemCount(), QStringLiteral(u"수신자"));
    list_.SetItemText(row, 1, name);
    list_.SetItemText(row, 2, department);
    list_.SetItemText(row, 3, status);
    list_.SetItemData(row, static_cast<DWORD_PTR>(i));
  }
  list_.OnColumnClicked(1);
  if (!requestedIds_.isEmpty()) CProcessor::GetInstance().RequestUserInfo(requestedIds_);
}

LRESULT CMessageResultDialog::OnColumnNotify(WPARAM, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->code != LVN_COLUMNCLICK) return 0;
  list_.OnColumnClicked(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
  return 0;
}

void CMessageResultDialog::OnSize(UINT type, int cx, int cy) {
  sizeType_ = static_cast<int>(type);
  if (list_.GetSafeHwnd() != 0) list_.MoveWindow(10, 52, std::max(cx - 20, 0), std::max(cy - 102, 0));
  if (closeButton_.GetSafeHwnd() != 0) {
    const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
    closeButton_.MoveWindow(cx - 10 - w, (kHeaderHeight - h) / 2, w, h);
  }
  Invalidate(FALSE);
}

void CMessageResultDialog::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CRect inner = client;
  inner.DeflateRect(1, 1);
  dc.FillSolidRect(&inner, backColour_);
  dc.FillSolidRect(0, 0, client.Width(), kHeaderHeight, qv::SiteProfile().Get(&SiteProfileValues::readReceiptHeaderColour));
  Gdiplus::Image check(GetSkinImagePath("messageResult_img_check.png"));
  const int checkWidth = static_cast<int>(check.GetWidth());
  if (checkWidth > 0) {
    Gdiplus::Graphics graphics(&dc);
    graphics.DrawImage(&check, 10, 10);
  }
  DrawTextIn(dc, boldFont_, HeaderTitle(), CRect(checkWidth + 15, 0, client.Width() - 40, kHeaderHeight),
             RGB(255, 255, 255), DT_LEFT);
  dc.FillSolidRect(0, kHeaderHeight, client.Width(), 1, RGB(0xDB, 0xDB, 0xDB));
  DrawTextIn(dc, boldFont_, QStringLiteral(u"※ 부서 단위 전송시 수신자만 표기됩니다."),
             CRect(10, client.bottom - 47, client.right - 10, client.bottom - 5), RGB(0, 0, 0), DT_LEFT);
}

int CMessageResultDialog::HitCodeAt(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  return FrameHitCode(client, point, kEdge, kHeaderHeight, sizeType_ == SIZE_MAXIMIZED);
}

void CMessageResultDialog::OnLButtonDown(UINT, CPoint point) {
  const int hit = HitCodeAt(point);
  if (hit != HTNOWHERE) SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), 0);
}

void CMessageResultDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
  info->ptMinTrackSize.x = kMinWidth;
  info->ptMinTrackSize.y = kMinHeight;
}

void CMessageResultDialog::TellMainWindowClosed() {
  if (const HWND main = CMessengerMgr::GetInstance().GetMainWnd()) ::PostMessage(main, UM_USER_SEARCH_CLOSED, 0, 0);
}

void CMessageResultDialog::OnCloseButton() {
  const auto found = OpenDialogs().find(noteKey_);
  if (found != OpenDialogs().end() && found->second == GetSafeHwnd()) OpenDialogs().erase(found);
  TellMainWindowClosed();
  if (list_.GetSafeHwnd() != 0) list_.DeleteAllItems();
  DestroyWindow();
}

void CMessageResultDialog::OnClose() {
  TellMainWindowClosed();
  DestroyWindow();
}

void CMessageResultDialog::OnDestroy() {
  // The map forgets a handle that is gone, so that no later opener posts to it.
  const auto found = OpenDialogs().find(noteKey_);
  if (found != OpenDialogs().end() && found->second == GetSafeHwnd()) OpenDialogs().erase(found);
}

HWND OpenMessageResultDialog(HWND owner, const CString& noteKey, const CStringArray& names,
                             const CStringArray& readTimes, const CStringArray& receiverIds, bool recalled) {
  if (const HWND older = CMessageResultDialog::OpenDialogOf(noteKey)) {
    if (::IsWindow(older)) ::SendMessage(older, WM_CLOSE, 0, 0);
  }
  CWnd* parent = owner != 0 ? CWnd::FromHandle(owner) : nullptr;
  auto* dialog = new CMessageResultDialog(parent, RGB(255, 255, 255), noteKey, names, readTimes, receiverIds, recalled,
                                          QStringLiteral(u"수신자 목록 : [COUNT]명"));
  if (!dialog->Create(CMessageResultDialog::kTemplate, nullptr)) {
    delete dialog;
    return 0;
  }
  dialog->ShowWindow(SW_SHOW);
  dialog->UpdateWindow();
  return dialog->GetSafeHwnd();
}
