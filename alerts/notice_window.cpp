/*
 * Runs a toast window from creation to destruction. CreateNotice stores the parameters and picks a
 * place, and OnCreate then joins the open lists, builds fonts, content, button and images, and
 * starts the close timer. Later changes arrive as window messages that refill, cancel or count,
 * and each updates the stored parameters before repainting. The parameters are the shared state
 * that painting, hit tests and photo requests read, so the order of updates matters. The close
 * paths in this code post WM_CLOSE, and OnDestroy takes the toast off both lists.
 */
#include "alerts/notice_window.h"

#include <algorithm>

#include "alerts/notice_content.h"
#include "alerts/notice_layout.h"
#include "alerts/notice_window_messages.h"
#include "common/default_photo_address.h"
#include "common/picture_processing.h"
#include "common/screen_geometry.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "net/http_messages.h"
#include "net/notify_fields.h"
#include "net/peer_messages.h"
#include "net/phone_actions.h"
#include "net/photo_download_queue.h"
#include "net/processor.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_targets.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

// The toasts live on the user-interface thread only, in creation order.
std::vector<CNoticeWindow*>& ToastList() {
  // Holds plain pointers without owning them. JoinLists adds a toast and OnDestroy removes it, so
  // front() is the oldest one open.
  static std::vector<CNoticeWindow*> open;
  return open;
}

CString UserNotifySetting(const char* key, const CString& defaultValue) {
  return ReadSetting(QStringLiteral("NOTIFY"), QString::fromLatin1(key), CString(), defaultValue);
}

// ALERT_SHOW: the installed Client.ini's value is the default of the user's own.
CString ReadShowMode() {
  // The order is the user's own setting, then the installed Client.ini, then "USER".
  const CString installed =
      ReadInstalledClientIni(QStringLiteral("NOTIFY"), QStringLiteral("ALERT_SHOW"), QStringLiteral("USER"));
  return UserNotifySetting("ALERT_SHOW", installed);
}

QRect PrimaryWorkArea() {
  RECT area{};
  GetTaskbarAwareScreenRect(&area, false);
  // QRect's corner points are inclusive, hence the -1; CreateNotice adds 1 back. A right edge of
  // 1920 is stored as 1919 and becomes 1920 again.
  return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
}

// The first-generation paint draws the hang-up button for the same two kinds; the two tests have
// to agree, or the button would show without reacting.
bool IsHangUpKind(WORD kind) { return kind == TOAST_CALL_DIALLING || kind == TOAST_CALL_CONNECTED_OUT; }

}  // namespace

BEGIN_MESSAGE_MAP(CNoticeWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_COMMAND(CNoticeWindow::kCloseButtonId, &CNoticeWindow::OnCloseButton)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CNoticeWindow::OnPhotoReady)
  ON_MESSAGE(UM_TOAST_ADD_ALARM, &CNoticeWindow::OnAddItem)
  ON_MESSAGE(UM_TOAST_REMOVE_ALARM, &CNoticeWindow::OnRemoveItem)
  ON_MESSAGE(UM_TOAST_MISSED_CALL, &CNoticeWindow::OnMissedCall)
  ON_MESSAGE(UM_NOTICE_REFILL, &CNoticeWindow::OnRefill)
  ON_MESSAGE(UM_NOTICE_CANCEL, &CNoticeWindow::OnCancelPosted)
END_MESSAGE_MAP()

CNoticeWindow::CNoticeWindow() = default;
CNoticeWindow::~CNoticeWindow() = default;

// Returns a copy, so the list may change while a caller walks it; a toast destroyed in the
// meantime is still in the copy.
std::vector<CNoticeWindow*> CNoticeWindow::OpenNotices() { return ToastList(); }

CNoticeWindow* CNoticeWindow::FindOpenNotice(WORD kind, const CString& key) {
  const std::vector<CNoticeWindow*>& open = ToastList();
  // Walks from the newest, so of several toasts with the same kind and key the latest is found. A
  // cancelled remote or video toast has had its key changed by ShowCancelled and no longer matches
  // the old one.
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if ((*it)->param_.kind == kind && (*it)->param_.b == key) return *it;
  return nullptr;
}

void CNoticeWindow::ActivateOldest() {
  if (!ToastList().empty()) ToastList().front()->Activate();
}

BOOL CNoticeWindow::CreateNotice(const NOTICE_WINDOW_PARAM& p) {
  // This call is the key to the short field names: a is the text, b the key, c and d the sender's
  // id and name, e the subject, f the time key. The numbers third to sixth are close delay, detail
  // flag, generation and read receipt.
  return CreateNotice(p.a, p.b, p.kind, p.c, p.d, p.third, p.e, p.f, p.fourth, p.fifth, p.sixth);
}

BOOL CNoticeWindow::CreateNotice(const CString& text, const CString& key, WORD kind, const CString& senderId,
                                 const CString& senderName, int closeDelay, const CString& subject,
                                 const CString& timeKey, int detailFlag, int generation, int readReceipt) {
  // The parameters and size must be set before CreateEx, which runs OnCreate before it returns;
  // OnCreate reads both.
  param_ = {kind, text, key, senderId, senderName, closeDelay, subject, timeKey, detailFlag, generation, readReceipt};
  timeText_ = ServerTimeKeyToLocal(timeKey);
  size_ = NoticeSize(generation);
  std::vector<CPoint> corners;
  // The new toast joins the list only in OnCreate, so it does not count its own corner here. Real
  // window positions are used, so a closed toast's place is free again.
  for (CNoticeWindow* open : ToastList()) {
    CRect rect;
    open->GetWindowRect(&rect);
    corners.push_back(rect.TopLeft());
  }
  const QRect work = PrimaryWorkArea();
  const CRect area(work.left(), work.top(), work.right() + 1, work.bottom() + 1);
  const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  // "RB" is no special case in NoticePlacement: any value but "MID" stacks from the bottom right.
  const CPoint at = NoticePlacement(UserNotifySetting("ALERT_POSITION", QStringLiteral("RB")), size_, area, screen, corners);
  const CString windowClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW));
  // The extended styles keep the toast above other windows, out of the taskbar, and from taking
  // the keyboard focus when it appears or is clicked.
  return CreateEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass,
                  QStringLiteral("QuorvexDesk Notice Window"), WS_POPUP,
                  CRect(at.x, at.y, at.x + size_.cx, at.y + size_.cy), nullptr, 0);
}

int CNoticeWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (IsSecondGeneration()) {
    // Has to be known before MakeCloseButton, which centres the button in this height.
    titleHeight_ = kSecondTitleHeight;
  } else {
    noticeTitle_ = ConfiguredNoticeTitle();
    contentRect_ = CRect(0, kFirstBandHeight, size_.cx, size_.cy);  // a click before the first paint counts too
  }
  JoinLists();
  // Fonts come before BuildContent, which measures the sender's name and creates the text control
  // with them.
  MakeFonts();
  hidePhoto_ = ReadIniCached(QStringLiteral("TREE"), QStringLiteral("HIDE_USER_PHOTO"), QStringLiteral("Client.ini"),
                             QStringLiteral("N")) == QLatin1String("Y") ||
               qv::SiteProfile().Get(&SiteProfileValues::toastHidePhoto) != 0;
  // The name is shortened and the show mode read before BuildContent, because both go into the
  // texts. RequestPhoto further down needs the show mode as well.
  CutNameByPattern();
  showMode_ = ReadShowMode();
  BuildContent(true);
  MakeCloseButton();
  // The opening notice's own key is the first item, so that OnRemoveItem can find it and count it
  // off like the later ones.
  if (!IsSecondGeneration() && IsSystemNoticeKind(param_.kind)) itemKeys_ << param_.b;
  LoadKindImages();
  RequestPhoto();
  StartCloseTimer(NoticeTimerSeconds(param_.kind, param_.third));
  ShowWindow(SW_SHOWNOACTIVATE);
  return 0;
}

void CNoticeWindow::JoinLists() {
  ToastList().push_back(this);
  const HWND hwnd = GetSafeHwnd();
  // The callbacks capture the window handle, not the object, and only post a copy of their data.
  // The change itself happens in OnRefill or OnCancelPosted when the toast handles its messages.
  // OnDestroy leaves the list with the same handle.
  JoinOpenNoticeList(OpenNotice{
      hwnd, param_.kind, param_.b, param_.c,
      [hwnd](const NoteToast& refill) { qv::PostOwned(hwnd, UM_NOTICE_REFILL, std::make_unique<NoteToast>(refill)); },
      [hwnd](const CString& text) { qv::PostOwned(hwnd, UM_NOTICE_CANCEL, std::make_unique<CString>(text)); }});
}

// Each look makes the fonts it draws or measures with, and only those (a burst of
// toasts asks for each one every time): the first its band title and sender line,
// messages and notice lines; the second its text control, the measured name and the
// title bar's text.
void CNoticeWindow::MakeFonts() {
  CGdiMgr& gdi = CGdiMgr::GetInstance();
  const CString malgun = QStringLiteral(u"맑은 고딕");
  messageFont_ = gdi.GetSizedFont(16, FALSE, FALSE, malgun, 1);
  if (IsSecondGeneration()) {
    nameFont_ = gdi.GetSizedFont(16, FALSE, TRUE, CString(), 1);
    smallFont_ = gdi.GetSizedFont(14, FALSE, FALSE, CString(), 1);
  } else {
    titleFont_ = gdi.GetSizedFont(17, FALSE, TRUE, malgun, 1);
    noticeFont_ = gdi.GetSizedFont(17, FALSE, TRUE, CString(), 1);
  }
}

void CNoticeWindow::CutNameByPattern() {
  if (qv::SiteProfile().Get(&SiteProfileValues::toastNamePattern) != QLatin1String("[NAME]")) return;
  const qsizetype blank = param_.d.indexOf(QLatin1Char(' '));
  // The first blank must be at index 2 or later: "Alpha Beta" becomes "Alpha", while "A Beta" and
  // a name without a blank stay whole.
  if (blank >= 2) param_.d.truncate(blank);
}

CString CNoticeWindow::SenderLineOf(const CString& name) {
  CWindowDC dc(this);
  auto measure = [&](const CString& text, bool bold) {
    CUFont* font = bold ? nameFont_ : messageFont_;
    // A missing font measures as 0, which leaves the name uncut in a toast of the default width.
    return font != nullptr ? font->GetTextExtent(&dc, text).cx : 0;
  };
  return BuildSenderLine(name, size_.cx, measure);
}

// Called on creation and again for each refill, so everything here either replaces what was there
// or is made once. speak is false where a change should not be read out again.
void CNoticeWindow::BuildContent(bool speak) {
  NoticeContentInput input;
  input.kind = param_.kind;
  input.generation = param_.fifth;
  input.showMode = showMode_;
  input.readReceipt = param_.sixth != 0;
  input.text = param_.a;
  input.senderName = param_.d;
  input.senderLine = [this](const CString& name) { return SenderLineOf(name); };
  const NoticeContent content = BuildNoticeContent(input);
  // A refill that keeps the same picture name keeps the image on show, including a downloaded
  // photo; a new name, such as after a change of kind, loads the skin image in its place.
  if (pictureName_ != content.picture || !photo_) {
    pictureName_ = content.picture;
    photo_ = qv::LoadSkinImage(pictureName_);
  }
  if (!content.statusIcon.isEmpty() && !statusIcon_) statusIcon_ = qv::LoadSkinImage(content.statusIcon);
  markup_ = content.markup;
  ReadSenderDetails();
  if (speak && !content.spoken.isEmpty()) qv::SpeakText(content.spoken);
  if (!IsSecondGeneration()) return;
  // The first call creates the text control and later ones only change its text. The rectangle
  // given here is provisional, as LayOutMarkup sets the final one right after.
  if (markupText_.GetSafeHwnd() == 0) {
    const bool limited = param_.kind == TOAST_NOTE || IsFlaggedToastKind(param_.kind);
    markupText_.Create(markup_, WS_CHILD | WS_VISIBLE, CRect(70, 30, 235, 110), this, 0,
                       static_cast<CFont*>(messageFont_), 165, limited ? 50 : 0, 5);
  } else {
    markupText_.SetMarkupText(markup_);
  }
  LayOutMarkup();
}

// The note's sender and sent time from the store, for the sites that show them.
void CNoticeWindow::ReadSenderDetails() {
  // Cleared before any early return, so a refill that finds no row does not keep the previous
  // note's lines.
  senderDetails_.clear();
  if (IsSecondGeneration() || param_.kind != TOAST_NOTE) return;
  if (qv::SiteProfile().Get(&SiteProfileValues::toastSenderDetails) == 0) return;
  CStringTable rows;
  CDBEmulator::GetInstance().SelectMessages(rows, 2, param_.b, 0, 0, 1, CString(), CString(), 0, CString());
  if (rows.GetSize() == 0) return;
  CStringArray row;
  rows.GetRow(0, row);
  // A row with fewer columns gives empty text instead of an access past its end.
  auto cell = [&row](int column) { return column < row.size() ? row[column] : CString(); };
  CString sent = cell(4);
  // Times longer than 14 characters are split by position and the rest dropped: YYYYMMDDhhmmss000
  // becomes YYYY-MM-DD hh:mm:ss. Shorter ones are shown as they are.
  if (sent.size() > 14) {
    sent = QStringLiteral("%1-%2-%3 %4:%5:%6")
               .arg(sent.mid(0, 4), sent.mid(4, 2), sent.mid(6, 2), sent.mid(8, 2), sent.mid(10, 2), sent.mid(12, 2));
  }
  senderDetails_ = QStringLiteral(u"발신인 : ") + cell(2) + QStringLiteral(" / ") + cell(3) + QStringLiteral("\n") +
                   QStringLiteral(u"발신일 : ") + sent;
}

void CNoticeWindow::LayOutMarkup() {
  // The first generation has no text control, so OnSize does nothing there; it also covers a size
  // message that comes before the control exists.
  if (markupText_.GetSafeHwnd() == 0) return;
  const CSize extent = markupText_.GetTextExtent();
  // Centres the text in the 79 pixels below y = 30: a height of 39 gives a top of 50. Text taller
  // than 79 moves up evenly, so a height of 99 starts at 20.
  markupText_.MoveWindow(70, 30 + (79 - extent.cy) / 2, extent.cx, extent.cy);
}

void CNoticeWindow::OnSize(UINT, int, int) { LayOutMarkup(); }

void CNoticeWindow::MakeCloseButton() {
  // The 1 x 1 size is a placeholder. The button takes the size of its skin image, which is known
  // only after SetSkin.
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), this, kCloseButtonId);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (IsSecondGeneration()) {
    closeButton_.SetSkin(GetSkinImagePath(QStringLiteral("pop_btn_top_close.png")), RGB(255, 255, 255), 0, 0, TRUE);
    const int width = closeButton_.GetImageWidth(), height = closeButton_.GetImageHeight();
    // The same widths as DefaultNoticeSize, so a change there has to be made here too.
    const int right = IsSite11Edition() ? 250 : 280;
    closeButton_.MoveWindow(right - width - 11, (titleHeight_ - height) / 2, width, height);
    return;
  }
  const bool notice = IsSystemNoticeKind(param_.kind);
  // The colour passed with the skin is the one the paint fills the band with, so the button blends
  // into it.
  closeButton_.SetSkin(GetSkinImagePath(notice ? QStringLiteral("btn_top_close_white.png") : QStringLiteral("btn_top_close.png")),
                       notice ? profile.toastNoticeColour : profile.toastTitleColour, 0, 0, TRUE);
  closeButton_.MoveWindow(size_.cx - 30, 10, closeButton_.GetImageWidth(), closeButton_.GetImageHeight());
}

// Also called after a refill, because a toast that becomes a connected call needs a hang-up image
// it did not load at creation. Images already present are kept.
void CNoticeWindow::LoadKindImages() {
  if (IsHangUpKind(param_.kind) && !hangUpImage_) hangUpImage_ = qv::LoadSkinImage(QStringLiteral("btn_hangup.png"));
  if (IsSecondGeneration() && !titleImage_) {
    titleImage_ = qv::LoadSkinImage(QStringLiteral("img_title_bg.png"));
    logoImage_ = qv::LoadSkinImage(QStringLiteral("img_toplogo.png"));
  }
}

void CNoticeWindow::RequestPhoto() {
  if (param_.c.isEmpty() || hidePhoto_ || qv::SiteProfile().Get(&SiteProfileValues::toastNoPhoto) != 0) return;
  if (showMode_ == QLatin1String("NO")) return;
  // The second generation asks for a photo only on sign-in toasts, the first for every kind except
  // TOAST_NOTICE.
  if (IsSecondGeneration() ? param_.kind != TOAST_SIGN_IN : param_.kind == TOAST_NOTICE) return;
  QueueUserPhotoDownload(DefaultPhotoAddress(param_.c), param_.c, GetSafeHwnd(), false, false);
}

LRESULT CNoticeWindow::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  // Both parameters are read as pointers to zero-terminated UTF-16 text, the user id and the file
  // path, and are copied into strings before use.
  if (wParam == 0 || lParam == 0) return 0;
  const CString id = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  const CString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
  // A photo asked for an earlier sender of a refilled toast is not this one's face.
  if (id != param_.c) return 0;
  QImage picture(path);
  // An unreadable file leaves the kind's picture in place.
  if (picture.isNull()) return 0;
  // 50 x 50 with a radius of 25 makes a circle; its corners are white to match the white content
  // area behind it.
  picture = IsSecondGeneration() ? ScaleImage(picture, 40, 40, false)
                                 : MakeRoundedImage(ScaleImage(picture, 50, 50, false), 25, qRgb(255, 255, 255));
  photo_ = std::make_unique<Gdiplus::Bitmap>(picture);
  RepaintAll();
  return 0;
}

void CNoticeWindow::StartCloseTimer(int seconds) {
  // Stops a running timer first, so a refilled toast gets its full time again. A negative value
  // leaves it without a timer, and 5 starts one of 5000 ms.
  KillTimer(kCloseTimer);
  closeTimerSeconds_ = seconds;
  if (seconds >= 0) SetTimer(kCloseTimer, static_cast<UINT>(seconds) * 1000);
}

void CNoticeWindow::OnTimer(UINT_PTR id) {
  if (id != kCloseTimer) return;
  // Windows timers repeat until killed, so this makes it fire once; -1 records that none is
  // running.
  KillTimer(kCloseTimer);
  closeTimerSeconds_ = -1;
  if (!NoticeStaysWhenTimerFires(param_.kind)) CloseSoon();
}

// Posted rather than sent, so the handler that asks for the close finishes before the window is
// destroyed.
void CNoticeWindow::CloseSoon() { PostMessage(WM_CLOSE); }

void CNoticeWindow::OnCloseButton() { CloseSoon(); }

void CNoticeWindow::RepaintAll() {
  Invalidate(FALSE);
  // The text control is a window of its own, so invalidating the toast does not by itself redraw
  // it.
  if (markupText_.GetSafeHwnd() != 0) markupText_.Invalidate(FALSE);
}

void CNoticeWindow::UpdateNotice(const CString& text, const CString& senderId, const CString& senderName,
                                 const CString& key) {
  param_.a = text;
  param_.c = senderId;
  param_.d = senderName;
  param_.b = key;
  // Comes after the new sender id is stored, because the request uses it and OnPhotoReady compares
  // the answer with it.
  RequestPhoto();
  if (IsSecondGeneration()) {
    // Conference toasts follow a show mode changed since they opened; other kinds keep the one
    // read at creation.
    if (param_.kind == TOAST_CONFERENCE_CHAT) showMode_ = ReadShowMode();
    BuildContent(param_.kind == TOAST_NOTE || param_.kind == TOAST_CHAT || param_.kind == TOAST_ALARM);
  } else {
    BuildContent(false);
  }
  LoadKindImages();
  RepaintAll();
  StartCloseTimer(NoticeDelaySeconds(param_.third));
}

void CNoticeWindow::ShowCancelled(const CString& text) {
  param_.a = text;
  if (IsSecondGeneration() && markupText_.GetSafeHwnd() != 0) {
    markup_ = text;
    markupText_.SetMarkupText(text);
    LayOutMarkup();
  }
  // The changed key is what removes the cancel link: ToastHasCancelLink expects exactly "VIDEO" or
  // "REMOTE", so the next paint leaves it out.
  if (param_.kind == TOAST_VIDEO) param_.b = QStringLiteral("VIDEO_CANCEL");
  if (param_.kind == TOAST_REMOTE || param_.kind == TOAST_REMOTE_NOTICE) param_.b = QStringLiteral("REMOTE_CANCEL");
  if (param_.kind == TOAST_VIDEO || param_.kind == TOAST_REMOTE || param_.kind == TOAST_REMOTE_NOTICE) {
    // Emptied at once so that a click arriving before the repaint cannot send a cancel for a
    // request that has already ended.
    cancelRect_ = CRect();
  }
  RepaintAll();
}

LRESULT CNoticeWindow::OnRefill(WPARAM wParam, LPARAM) {
  const std::unique_ptr<NoteToast> refill = qv::TakePosted<NoteToast>(wParam);
  // A ringing call that connected turns into the connected kind with its hang-up.
  if (refill->kind != 0 && refill->kind != param_.kind) param_.kind = static_cast<WORD>(refill->kind);
  // The kind is settled before this call, since the picture, the hang-up image and the speech all
  // depend on it. A refill kind of 0 leaves it as it was.
  UpdateNotice(refill->text, refill->peerId, refill->peerName, refill->key);
  return 0;
}

LRESULT CNoticeWindow::OnCancelPosted(WPARAM wParam, LPARAM) {
  ShowCancelled(*qv::TakePosted<CString>(wParam));
  return 0;
}

// ---- counters ----

void CNoticeWindow::ShowAlarmCount() { param_.a = AlarmCountText(count_); }

LRESULT CNoticeWindow::OnAddItem(WPARAM wParam, LPARAM lParam) {
  const CString key = qv::TakePostedValue<CString>(wParam);
  itemKeys_ << key;
  param_.fourth = lParam != 0 ? 1 : 0;
  // A toast with a subject shows the latest alarm in full with a note of how many others there
  // are; one without shows just the total.
  if (!param_.e.isEmpty()) {
    CStringArray row;
    CDBEmulator::GetInstance().GetAlarm(key, row);
    // Each column is checked against the row's length, so an alarm that is not found, or a short
    // row, leaves the earlier text standing.
    if (row.size() > 9) param_.e = row[9];
    if (row.size() > 4) param_.a = row[4].isEmpty() && row.size() > 5 ? row[5] : row[4];
    if (row.size() > 2) param_.d = row[2];
    // Built before the count goes up, because it names the others besides the one shown: with
    // count_ at 1 it says 1 more, and count_ then becomes 2.
    extraText_ = QStringLiteral(u"(외 [COUNT]건)").replace(QStringLiteral("[COUNT]"), QString::number(count_));
    ++count_;
  } else {
    ++count_;
    ShowAlarmCount();
  }
  RepaintAll();
  return 0;
}

LRESULT CNoticeWindow::OnRemoveItem(WPARAM wParam, LPARAM) {
  const CString key = qv::TakePostedValue<CString>(wParam);
  // Walks backwards because removeAt shifts the later entries. A key that was added twice is taken
  // out and counted off twice.
  for (qsizetype i = itemKeys_.size() - 1; i >= 0; --i) {
    if (itemKeys_[i] != key) continue;
    itemKeys_.removeAt(i);
    --count_;
  }
  if (count_ <= 0) {
    CloseSoon();
    return 0;
  }
  ShowAlarmCount();
  RepaintAll();
  return 0;
}

LRESULT CNoticeWindow::OnMissedCall(WPARAM, LPARAM) {
  ++count_;
  param_.a = MissedCallCountText(count_);
  RepaintAll();
  return 0;
}

// ---- mouse ----

BOOL CNoticeWindow::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  // These rectangles are in client coordinates, hence the conversion above.
  const bool hand = cancelRect_.PtInRect(point) || (IsHangUpKind(param_.kind) && hangUpRect_.PtInRect(point)) ||
                    contentRect_.PtInRect(point);
  if (!hand) return CWnd::OnSetCursor(wnd, hitTest, message);
  SetCursor(LoadCursor(nullptr, IDC_HAND));
  return TRUE;
}

// Remembers where the press began: the cancel is sent only when press and release both fall on the
// link, so dragging onto or off it does nothing.
void CNoticeWindow::OnLButtonDown(UINT, CPoint point) { cancelPressed_ = cancelRect_.PtInRect(point) != FALSE; }

void CNoticeWindow::OnLButtonUp(UINT, CPoint point) {
  if (cancelPressed_ && cancelRect_.PtInRect(point)) {
    cancelPressed_ = false;
    SendCancelRelay();
    CloseSoon();
    return;
  }
  cancelPressed_ = false;
  // Tested before the general click below, so hanging up does not also activate the toast. The
  // toast stays open after the request.
  if (IsHangUpKind(param_.kind) && hangUpRect_.PtInRect(point)) {
    StartPhoneUrlRequest(QStringLiteral("CLEARCONNECTION"), GetSafeHwnd());
    return;
  }
  // The second generation takes a click anywhere; the first only in its content area, so a click
  // on its title band is ignored.
  if (IsSecondGeneration() || contentRect_.PtInRect(point)) Activate();
}

void CNoticeWindow::SendCancelRelay() {
  const char* format = param_.kind == TOAST_REMOTE ? "REMOTECONTROL_CANCEL\t%s\t%s\t%s%s%s"
                                                   : "VIDEOCHAT_CANCEL\t%s\t%s\t%s%s%s";
  // The format above defaults to the video one, so other kinds have to leave here before it is
  // used.
  if (param_.kind != TOAST_REMOTE && param_.kind != TOAST_VIDEO) return;
  // The first field is the other user's id. The last three arguments have no tabs between them and
  // arrive as one field: name, blank, position.
  CProcessor::GetInstance().SendRelay(format, param_.c, GetMyUserId(), GetMyName(), CString(" "), GetMyPosition());
}

void CNoticeWindow::OnDestroy() {
  KillTimer(kCloseTimer);
  std::vector<CNoticeWindow*>& open = ToastList();
  const auto self = std::find(open.begin(), open.end(), this);
  // The toast may be missing from the list when creation failed before JoinLists, hence the check.
  if (self != open.end()) open.erase(self);
  LeaveOpenNoticeList(GetSafeHwnd());
  CWnd::OnDestroy();
}

bool CNoticeWindow::PhotoColumnShown() const {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  // The column disappears only when photos are hidden and both site values are 0; either one set
  // to another value keeps its space. The first-generation paint takes its left edge and text
  // width from this answer.
  return !(hidePhoto_ && profile.toastNoPhoto == 0 && profile.toastPhotoColumn == 0);
}
