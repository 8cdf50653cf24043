// CUserSearchDialog: the window, its controls and their layout, the keys, the frame
// it draws itself and its closing; the search and its answer are in
// user_search_request.
#include "users/search/user_search_dialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

#include "common/broadcaster.h"
#include "common/messenger_mgr.h"
#include "common/main_window_messages.h"
#include "common/screen_geometry.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_helpers.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/frame_hit_code.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_rules.h"
#include "users/pickers/search_result_actions.h"
#include "users/search/user_search_site_features.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLabelColour = RGB(51, 51, 51);
constexpr COLORREF kLineColour = RGB(219, 219, 219);
constexpr int kFieldWidth = 120;
constexpr int kFieldHeight = 26;
constexpr int kLabelHeight = 20;

// One search field's place: its label and the control after it.
struct FieldPlace {
  UINT id;
  const char16_t* label;
  int labelX, labelWidth, controlX, y;
};

// The layout's two rows, in field order with the presence combo where it stands.
const FieldPlace kFieldPlaces[] = {
    {1004, u"전\u3000체", 15, 50, 80, 45},      {1005, u"이\u3000름", 230, 50, 295, 45},
    {1006, u"고유번호", 660, 55, 725, 45},      {1007, u"소\u3000속", 15, 50, 80, 80},
    {1008, u"직\u3000급", 230, 50, 295, 80},    {1009, u"내선번호", 445, 55, 510, 80},
    {1010, u"휴대전화", 660, 55, 725, 80},      {1011, u"접속여부", 445, 55, 510, 45},
};

// Tab goes all, name, presence, id, department, position, office number, mobile, search.
const UINT kTabOrder[] = {1004, 1005, 1011, 1006, 1007, 1008, 1009, 1010, 1013};

CUFont* FaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

void MakeImageButton(CUSkinButton& button, CWnd* parent, UINT id, const char* image, bool visible) {
  if (!button.Create(CString(), WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(), parent, id)) return;
  button.SetSkin(GetSkinImagePath(image), kWhite, RGB(0, 0, 0), 15, TRUE);
}

void PlaceInImageSize(CUSkinButton& button, int x, int y) {
  if (button.GetSafeHwnd() == 0) return;
  button.MoveWindow(x, y, button.GetImageWidth(), button.GetImageHeight(), TRUE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CUserSearchDialog, CDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_GETMINMAXINFO()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(CUserSearchDialog::kCloseButton, &CUserSearchDialog::OnCloseButton)
  ON_COMMAND(CUserSearchDialog::kMinimizeButton, &CUserSearchDialog::OnMinimizeButton)
  ON_COMMAND(CUserSearchDialog::kRestoreButton, &CUserSearchDialog::OnRestoreButton)
  ON_COMMAND(CUserSearchDialog::kMaximizeButton, &CUserSearchDialog::OnMaximizeButton)
  ON_COMMAND(CUserSearchDialog::kSearchButton, &CUserSearchDialog::OnSearchButton)
  ON_COMMAND(CUserSearchDialog::kNoteButton, &CUserSearchDialog::OnNoteButton)
  ON_COMMAND(CUserSearchDialog::kChatButton, &CUserSearchDialog::OnChatButton)
  ON_MESSAGE(UM_UNIFIED_SEARCH_RESULT, &CUserSearchDialog::OnUnifiedSearchResult)
  ON_MESSAGE(UM_USER_SEARCH_TEXT, &CUserSearchDialog::OnSearchText)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUserSearchDialog::OnUserIcon)
  ON_MESSAGE(UM_COMBO_SELECTED, &CUserSearchDialog::OnComboSelected)
  ON_MESSAGE(UM_EDIT_ENTER, &CUserSearchDialog::OnEditEnter)
  ON_MESSAGE(UM_EDIT_KEY, &CUserSearchDialog::OnEditTab)
  ON_MESSAGE(UM_FRAME_MAXIMIZE, &CUserSearchDialog::OnFrameMaximize)
  ON_MESSAGE(UM_FRAME_RESTORE, &CUserSearchDialog::OnFrameRestore)
  ON_MESSAGE(UM_FRAME_MINIMIZE, &CUserSearchDialog::OnFrameMinimize)
  ON_MESSAGE(UM_USER_SEARCH_INITIAL_FOCUS, &CUserSearchDialog::OnInitialFocus)
END_MESSAGE_MAP()

CSize UserSearchDialogSize() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const int width = store.GetConfigValue("USER_SEARCH_WIDTH").toInt();
  const int height = store.GetConfigValue("USER_SEARCH_HEIGHT").toInt();
  return CSize(width > 0 ? width : CUserSearchDialog::kDefaultWidth,
               height > 0 ? height : CUserSearchDialog::kDefaultHeight);
}

CUserSearchDialog::CUserSearchDialog(const UserSearchDialogOptions& options)
    : CDialog(kTemplate, nullptr), options_(options) {}

CUserSearchDialog::~CUserSearchDialog() {
  if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CUserSearchDialog::CreateAndShow() {
  if (!Create(kTemplate, nullptr)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

CStringArray CUserSearchDialog::FieldLabels() {
  CStringArray labels;
  for (int field = 0; field < kFieldCount; ++field) labels.push_back(QString::fromUtf16(kFieldPlaces[field].label));
  return labels;
}

UINT CUserSearchDialog::NextInTabOrder(UINT id) {
  for (size_t i = 0; i + 1 < std::size(kTabOrder); ++i)
    if (kTabOrder[i] == id) return kTabOrder[i + 1];
  return 0;
}

CWnd* CUserSearchDialog::ControlById(UINT id) {
  if (id >= kFirstEdit && id < kFirstEdit + kFieldCount) return &edits_[id - kFirstEdit];
  if (id == kPresenceCombo) return &presence_;
  if (id == kSearchButton) return &searchButton_;
  return nullptr;
}

// ---- creation ----

int CUserSearchDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  const CString icon = GetSkinImagePath("main.ico");
  if (QFileInfo::exists(icon) && GetWidget() != nullptr) GetWidget()->setWindowIcon(QIcon(icon));
  ModifyStyle(WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_CAPTION, 0);
  ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME, WS_EX_APPWINDOW | WS_EX_TOPMOST,
                SWP_FRAMECHANGED);
  font_ = FaceFont(15, FW_NORMAL);
  titleFont_ = FaceFont(16, FW_BOLD);
  CreateTitleButtons();
  CreateFields();
  CreateActionButtons();
  loading_.Create(this);
  SetImeNativeMode(&edits_[0]);
  return 0;
}

void CUserSearchDialog::CreateTitleButtons() {
  MakeImageButton(closeButton_, this, kCloseButton, "top_btn_close_userSearch.png", true);
  MakeImageButton(minimizeButton_, this, kMinimizeButton, "top_btn_min_userSearch.png", true);
  MakeImageButton(restoreButton_, this, kRestoreButton, "top_btn_org_userSearch.png", false);
  MakeImageButton(maximizeButton_, this, kMaximizeButton, "top_btn_max_userSearch.png", true);
}

void CUserSearchDialog::CreateFields() {
  const Gdiplus::ARGB back = qv::ArgbOf(255, options_.background);
  for (size_t i = 0; i < std::size(kFieldPlaces); ++i) {
    labels_[i].CreateLabel(CRect(), this, back, qv::ArgbOf(255, kLabelColour), 15, 0, FALSE,
                           qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
    labels_[i].SetText(QString::fromUtf16(kFieldPlaces[i].label));
    labels_[i].ShowWindow(SW_SHOW);
  }
  for (int field = 0; field < kFieldCount; ++field) {
    CUSkinEdit& edit = edits_[static_cast<size_t>(field)];
    if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this, kFirstEdit + field)) continue;
    edit.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                    GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 15, 0, FALSE, CString(),
                    RGB(0x99, 0x99, 0x99), 255, 1, FALSE, kWhite, FALSE);
  }
  if (presence_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this, kPresenceCombo)) {
    presence_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                          GetSkinImagePath("form_select_box_disable.png"), kWhite, RGB(0x33, 0x33, 0x33), 15, 0,
                          CString(), RGB(0x99, 0x99, 0x99), 255, 1, kWhite);
    presence_.SetItems({QStringLiteral(u"전체"), QStringLiteral(u"온라인"), QStringLiteral(u"오프라인")});
    presence_.SetText(QStringLiteral(u"전체"));
  }
}

void CUserSearchDialog::CreateActionButtons() {
  const int buttons = UserSearchButtonBits();
  MakeImageButton(searchButton_, this, kSearchButton, "btn_userSearch_search.png", true);
  MakeImageButton(noteButton_, this, kNoteButton, "btn_userSearch_sendmsg.png", (buttons & kNoteButtonBit) != 0);
  MakeImageButton(chatButton_, this, kChatButton, "btn_userSearch_chat.png", (buttons & kChatButtonBit) != 0);
}

BOOL CUserSearchDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const RECT desktop = GetVirtualScreenRect();
  CRect area = QGuiApplication::primaryScreen() != nullptr
                   ? qv::FromQRect(QGuiApplication::primaryScreen()->geometry())
                   : CRect(desktop);
  if (area.IsRectEmpty()) area = CRect(0, 0, 1280, 800);
  const int width = options_.size.cx, height = options_.size.cy;
  SetWindowPos(HWND_TOPMOST, area.left + (area.Width() - width) / 2, area.top + (area.Height() - height) / 2, width,
               height, 0);
  SetWindowText(options_.title);
  list_.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(), this, kResultList);
  CreateResultColumns();
  presenceImages_.Create(16, 16, ILC_COLOR32 | ILC_MASK, kStatusCount, 0);
  for (int status = 0; status < kStatusCount; ++status) {
    QImage icon(GetSkinImagePath(StatusIconName(status)));
    if (icon.isNull()) {
      icon = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
      icon.fill(Qt::transparent);
    }
    presenceImages_.Add(icon.scaledToWidth(16, Qt::SmoothTransformation), CLR_DEFAULT);
  }
  list_.SetImageList(&presenceImages_, LVSIL_SMALL);
  list_.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  list_.SetFieldLabels(FieldLabels());
  list_.MapSearchFieldsToColumns();
  GETSINGLE(CBroadCaster).RegisterWindow(this);
  hubRegistered_ = true;
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  PostMessage(UM_USER_SEARCH_INITIAL_FOCUS, 0, 0);
  return TRUE;
}

void CUserSearchDialog::CreateResultColumns() {
  list_.InsertColumn(CUserSearchListCtrl::kNameColumn, QStringLiteral(u"이름"), LVCFMT_LEFT, 80);
  list_.InsertColumn(CUserSearchListCtrl::kIdColumn, QStringLiteral(u"아이디"), LVCFMT_LEFT, 0);
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString extra = store.GetConfigValue("ADD_SEARCH_COLUMN");
  if (store.GetConfigValue("ADD_SEARCH_COLUMN_USE") != QLatin1String("Y") || extra.isEmpty()) return;
  const CStringArray entries = extra.split(QLatin1Char('#'));
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const CStringArray column = entries[i].split(QLatin1Char('|'));
    list_.InsertColumn(static_cast<int>(i) + 2, column.value(0), LVCFMT_LEFT, column.value(2).toInt());
  }
}

LRESULT CUserSearchDialog::OnInitialFocus(WPARAM, LPARAM) {
  if (options_.keyword.isEmpty()) {
    edits_[0].InnerEdit().SetFocus();
    return 0;
  }
  edits_[0].SetText(options_.keyword);
  Search();
  return 0;
}

// ---- layout and painting ----

void CUserSearchDialog::OnSize(UINT type, int cx, int cy) {
  sizeType_ = type;
  if (cx <= 0 || cy <= 0) return;
  LayOut(cx, cy);
  Invalidate(FALSE);
}

void CUserSearchDialog::LayOut(int cx, int cy) {
  const int header = options_.header ? kHeaderHeight : 0;
  if (list_.GetSafeHwnd() != 0) list_.MoveWindow(13, 123, std::max(cx - 26, 0), std::max(cy - 193, 0), TRUE);
  if (closeButton_.GetSafeHwnd() != 0) {
    const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
    const int top = (header - h) / 2;
    closeButton_.MoveWindow(cx - 10 - w, top, w, h, TRUE);
    CUSkinButton& middle = maximizeButton_.IsWindowVisible() || !restoreButton_.IsWindowVisible() ? maximizeButton_
                                                                                                 : restoreButton_;
    const int middleLeft = cx - 10 - w - middle.GetImageWidth();
    maximizeButton_.MoveWindow(middleLeft, top, maximizeButton_.GetImageWidth(), h, TRUE);
    restoreButton_.MoveWindow(middleLeft, top, restoreButton_.GetImageWidth(), h, TRUE);
    minimizeButton_.MoveWindow(middleLeft - minimizeButton_.GetImageWidth(), top, minimizeButton_.GetImageWidth(), h,
                               TRUE);
  }
  for (size_t i = 0; i < std::size(kFieldPlaces); ++i) {
    const FieldPlace& place = kFieldPlaces[i];
    // The substituted Korean faces are wider than the desktop's own: a label may take
    // the room up to its control, so that four syllables are not cut.
    labels_[i].MoveWindow(place.labelX, place.y, std::max(place.labelWidth, place.controlX - place.labelX - 2),
                          kLabelHeight, TRUE);
    if (CWnd* control = ControlById(place.id); control != nullptr && control->GetSafeHwnd() != 0)
      control->MoveWindow(place.controlX, place.y, kFieldWidth, kFieldHeight, TRUE);
  }
  PlaceInImageSize(searchButton_, cx - searchButton_.GetImageWidth() - 13, 80);
  PlaceInImageSize(noteButton_, cx - noteButton_.GetImageWidth() - 13, cy - 40);
  PlaceInImageSize(chatButton_, cx - noteButton_.GetImageWidth() - 13 - 10 - chatButton_.GetImageWidth(), cy - 40);
}

void CUserSearchDialog::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, options_.background);
  if (titleFont_ != nullptr) {
    CFont* previous = dc.SelectObject(static_cast<CFont*>(titleFont_));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect title(10, -2, client.Width(), 32);
    dc.DrawText(options_.title, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc.SelectObject(previous);
  }
  if (options_.header) {
    dc.FillSolidRect(1, kHeaderHeight, client.Width() - 3, 1, kLineColour);
    dc.FillSolidRect(1, client.Height() - 50, client.Width() - 3, 1, kLineColour);
  }
}

// ---- the frame ----

int CUserSearchDialog::HitCodeAt(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  return FrameHitCode(client, point, kEdge, options_.header ? kHeaderHeight : 0,
                      maximized_ || sizeType_ == SIZE_MAXIMIZED);
}

void CUserSearchDialog::OnMouseMove(UINT, CPoint point) { ::SetCursor(CursorOfFrameHit(HitCodeAt(point))); }

void CUserSearchDialog::OnLButtonDown(UINT, CPoint point) {
  const int hit = HitCodeAt(point);
  // A maximised window neither moves nor resizes.
  if (hit == HTNOWHERE || maximized_) return;
  SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), 0);
}

void CUserSearchDialog::OnLButtonDblClk(UINT, CPoint point) {
  if (!options_.header || point.y >= kHeaderHeight) return;
  if (maximizeButton_.IsWindowVisible()) {
    SendMessage(UM_FRAME_MAXIMIZE, 0, 0);
  } else if (restoreButton_.IsWindowVisible()) {
    SendMessage(UM_FRAME_RESTORE, 0, 0);
  }
}

void CUserSearchDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
  info->ptMinTrackSize.x = options_.size.cx;
  info->ptMinTrackSize.y = options_.size.cy;
}

LRESULT CUserSearchDialog::OnFrameMaximize(WPARAM, LPARAM) {
  GetWindowRect(&savedRect_);
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  const CPoint centre = savedRect_.CenterPoint();
  CRect target = monitors.empty() ? savedRect_ : monitors.front();
  for (const CRect& monitor : monitors) {
    if (monitor.PtInRect(centre)) {
      target = monitor;
      break;
    }
  }
  maximized_ = true;
  maximizeButton_.ShowWindow(SW_HIDE);
  restoreButton_.ShowWindow(SW_SHOW);
  MoveWindow(target.left, target.top, target.Width(), target.Height(), TRUE);
  return 0;
}

LRESULT CUserSearchDialog::OnFrameRestore(WPARAM, LPARAM) {
  maximized_ = false;
  restoreButton_.ShowWindow(SW_HIDE);
  maximizeButton_.ShowWindow(SW_SHOW);
  if (!savedRect_.IsRectEmpty())
    MoveWindow(savedRect_.left, savedRect_.top, savedRect_.Width(), savedRect_.Height(), TRUE);
  return 0;
}

LRESULT CUserSearchDialog::OnFrameMinimize(WPARAM, LPARAM) {
  if (maximizeButton_.GetSafeHwnd() == 0) GetWindowRect(&savedRect_);
  minimized_ = true;
  ShowWindow(SW_MINIMIZE);
  return 0;
}

// ---- keys ----

BOOL CUserSearchDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    OnCloseButton();
    return TRUE;
  }
  // Enter goes on to a field, whose edit asks for the search (UM_EDIT_ENTER); it
  // presses no default button.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return FieldOf(msg->hwnd) == nullptr;
  return CDialog::PreTranslateMessage(msg);
}

CWnd* CUserSearchDialog::FieldOf(HWND window) {
  for (UINT id = kFirstEdit; id <= kPresenceCombo; ++id) {
    CWnd* control = ControlById(id);
    if (control == nullptr || control->GetSafeHwnd() == 0) continue;
    if (window == control->GetSafeHwnd() || ::GetParent(window) == control->GetSafeHwnd()) return control;
  }
  return nullptr;
}

LRESULT CUserSearchDialog::OnEditEnter(WPARAM wParam, LPARAM) {
  auto* frame = reinterpret_cast<CWnd*>(wParam);
  if (frame != nullptr && FieldOf(frame->GetSafeHwnd()) != nullptr) Search();
  return 0;
}

LRESULT CUserSearchDialog::OnEditTab(WPARAM wParam, LPARAM) {
  const auto* edit = reinterpret_cast<CWnd*>(wParam);
  if (edit == nullptr) return 0;
  const UINT next = NextInTabOrder(static_cast<UINT>(edit->GetDlgCtrlID()));
  CWnd* control = next != 0 ? ControlById(next) : nullptr;
  if (control == nullptr) return 0;
  if (auto* field = dynamic_cast<CUSkinEdit*>(control)) {
    field->InnerEdit().SetFocus();
  } else {
    control->SetFocus();
  }
  return 0;
}

LRESULT CUserSearchDialog::OnComboSelected(WPARAM wParam, LPARAM lParam) {
  if (static_cast<HWND>(lParam) != presence_.GetSafeHwnd()) return 0;
  const int index = static_cast<int>(wParam);
  if (index >= 0 && index < presence_.m_items.size()) presence_.SetText(presence_.GetItemText(index));
  return 0;
}

// ---- note and chat ----

void CUserSearchDialog::OpenWithSelected(bool chat) {
  CStringArray ids;
  list_.GetSelectedUserIds(ids);
  if (ids.isEmpty()) return;
  if (chat) {
    TalkWithUsers(ids);
  } else {
    WriteNoteToUsers(ids, NOTE_OPEN_ASK_MISSING);
  }
}

void CUserSearchDialog::OnNoteButton() { OpenWithSelected(false); }
void CUserSearchDialog::OnChatButton() { OpenWithSelected(true); }

// ---- closing ----

void CUserSearchDialog::TellClosing() {
  if (const HWND main = CMessengerMgr::GetInstance().GetMainWnd()) ::PostMessage(main, UM_USER_SEARCH_CLOSED, 0, 0);
}

void CUserSearchDialog::DeleteRows() {
  if (list_.GetSafeHwnd() != 0) list_.DeleteAllItems();
}

void CUserSearchDialog::OnCloseButton() {
  TellClosing();
  DeleteRows();
  SendMessage(WM_CLOSE, 0, 0);
}

void CUserSearchDialog::OnClose() {
  TellClosing();
  DeleteRows();
  DestroyWindow();
}

void CUserSearchDialog::OnDestroy() {
  KillTimer(kAnswerTimer);
  if (hubRegistered_) GETSINGLE(CBroadCaster).UnregisterWindow(this);
  hubRegistered_ = false;
  TellClosing();
  DeleteRows();
}
