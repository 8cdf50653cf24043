#include "mainview/more_page.h"

#include <mutex>

#include "common/broadcaster.h"
#include "common/call_controller.h"
#include "common/default_photo_address.h"
#include "common/id_list.h"
#include "common/installed_extras.h"
#include "common/messenger_mgr.h"
#include "common/picture_processing.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/ufont.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "login/login_module.h"
#include "mainview/main_view.h"
#include "mainview/more_page_services.h"
#include "mainview/tab_page_messages.h"
#include "platform/draw/window_dc.h"
#include "net/directory_messages.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "net/quick_menu_link.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_view.h"

namespace {

constexpr COLORREF kCardFill = RGB(242, 242, 242);
constexpr COLORREF kCardLine = RGB(219, 219, 219);
constexpr COLORREF kBannerFill = RGB(248, 248, 248);
constexpr COLORREF kNameColour = RGB(51, 51, 51);
constexpr COLORREF kDepartmentColour = RGB(116, 175, 234);
constexpr COLORREF kLabelColour = RGB(153, 153, 153);
constexpr int kProfileEditorShift = 340;

// The icons in load order, and the presence code each stands for.
const char* const kPresenceIconFiles[6] = {"icon_status_offline.png", "icon_status_online.png",
                                           "icon_status_away.png",    "icon_status_phone.png",
                                           "icon_status_meeting.png", "icon_status_other.png"};
int PresenceIconIndex(int status) {
  switch (status) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 5;  // other
    case 4: return 3;  // phone
    case 5: return 4;  // meeting
    default: return -1;
  }
}

CUFont* DefaultFaceFont(int height, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

bool IsOn(const CString& value) { return value.isEmpty() || value == QLatin1String("TRUE"); }

int BannerHeight() { return qv::SiteProfile().Get(&SiteProfileValues::moreWebBannerHeight); }

}  // namespace

// The page hears the server's banner announcements whether or not the slogan banner
// shows on it.
class CSubOtherView::BannerObserver : public CSloganInterface {
 public:
  explicit BannerObserver(HWND page) : page_(page) {}
  void SetSloganText(const CString&) override {}
  void SetWebBannerUrl(const CString& address) override {
    qv::PostOwnedInLParam(page_, UM_MORE_WEB_BANNER, 0, std::make_unique<CString>(address));
  }

 private:
  HWND page_;
};

// The main view's logout reset to every page reaches this page as its photo reload:
// one number, two meanings.
static_assert(UM_MORE_RELOAD_PHOTO == UM_PAGE_RESET);

BEGIN_MESSAGE_MAP(CSubOtherView, CSubOtherInterface)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_MESSAGE(UM_MORE_ITEM_CHOSEN, &CSubOtherView::OnItemChosen)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CSubOtherView::OnPhotoReady)
  ON_MESSAGE(UM_MORE_RELOAD_PHOTO, &CSubOtherView::OnReloadPhoto)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CSubOtherView::OnIgnoredChange)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CSubOtherView::OnOwnUserChanged)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CSubOtherView::OnIgnoredChange)
  ON_MESSAGE(UM_USER_PUBLIC, &CSubOtherView::OnRepaintForChange)
  ON_MESSAGE(UM_MORE_WEB_BANNER, &CSubOtherView::OnWebBanner)
  ON_MESSAGE(UM_TAB_MORE_AFTER_LOGIN, &CSubOtherView::OnReloadPhoto)
  ON_MESSAGE(UM_SLOGAN_CHANGED, &CSubOtherView::OnSloganChanged)
END_MESSAGE_MAP()

CSubOtherView::CSubOtherView() : slogan_(SLOGAN_TAB_OTHER) {}

CSubOtherView::~CSubOtherView() { DestroyWindow(); }

BOOL CSubOtherView::CreatePage(CWnd* parent) {
  if (!CreateTabPage(parent)) return FALSE;
  SetWindowText(QStringLiteral("더보기"));
  RegisterWindowHandle(RegisteredWindow::kMorePage, m_hWnd);
  for (size_t i = 0; i < presenceIcons_.size(); ++i)
    presenceIcons_[i] = qv::LoadSkinImageFile(GetSkinImagePath(kPresenceIconFiles[i]));
  GETSINGLE(CBroadCaster).RegisterWindow(this);
  nameFont_ = DefaultFaceFont(18, 700);
  departmentFont_ = DefaultFaceFont(16, 400);
  messageFont_ = DefaultFaceFont(15, 400);
  photo_ = LoadPictureFile(GetSkinImagePath("img_profile60.png"));
  CRect client;
  GetClientRect(&client);
  if (!list_.Create(QStringLiteral(u"더보기 목록"), CRect(0, kListTop, client.right, client.bottom), this, 1000,
                    RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, FALSE, 12))
    return FALSE;
  list_.OnInitialUpdate();
  FillList();
  slogan_.RegisterSlogan(this);
  bannerObserver_ = std::make_unique<BannerObserver>(m_hWnd);
  GETSINGLE(CBroadCaster).AddSloganObserver(bannerObserver_.get());
  list_.RequestRedraw(FALSE);
  ApplyWebBannerUrl(CString());
  return TRUE;
}

void CSubOtherView::FillList() {
  const CString order = ReadIniCached("LIST", "ORDER", "OtherList.ini", "");
  if (order.isEmpty()) return;
  const QStringList names = order.split(QLatin1Char(','));
  for (int i = 0; i < names.size(); ++i) {
    const CString& section = names.at(i);
    auto read = [&section](const char* key) { return ReadIniCached(section, key, "OtherList.ini", ""); };
    CString text = read("TEXT");
    text.replace(QLatin1String("<BR>"), QLatin1String("\r\n")).replace(QLatin1String("<br>"), QLatin1String("\r\n"));
    const CString icon = read("ICON");
    list_.AddItem(1000 + i, text, icon.isEmpty() ? CString() : GetSkinImagePath(icon), read("LINK"),
                  read("ISPOST") == QLatin1String("TRUE"), IsOn(read("ISMENU")), IsOn(read("ISRESIZE")),
                  read("SYSTEMCODE"));
  }
  // The agent action's entry, looked up once now that the list is filled.
  agentAction_ = LoginModule::Instance().Find("RunAgentActionFnc");
  agentActionLooked_ = true;
}

// ---- the photo ----

void CSubOtherView::OnAfterLogin() {
  QueueUserPhotoDownload(DefaultPhotoAddress(GetMyUserId()), GetMyUserId(), m_hWnd, true, false);
}

LRESULT CSubOtherView::OnReloadPhoto(WPARAM, LPARAM) {
  OnAfterLogin();
  return 0;
}

LRESULT CSubOtherView::OnPhotoReady(WPARAM, LPARAM path) {
  if (path == 0) return 0;
  QImage picture = LoadPictureFile(QString::fromUtf16(reinterpret_cast<const char16_t*>(path)));
  if (!picture.isNull()) {
    ApplyExifOrientation(picture);
    picture = MakeRoundedImage(ScaleImage(picture, 60, 60, false), 30, qRgb(255, 255, 255));
  }
  // A file that does not load leaves the card without a photo until the next answer.
  photo_ = picture;
  Invalidate(FALSE);
  return 0;
}

// ---- the web banner ----

void CSubOtherView::SetWebBannerUrl(const CString& address) {
  if (bannerObserver_) bannerObserver_->SetWebBannerUrl(address);
}

LRESULT CSubOtherView::OnWebBanner(WPARAM, LPARAM address) {
  ApplyWebBannerUrl(qv::TakePostedValue<CString>(address));
  return 0;
}

void CSubOtherView::ApplyWebBannerUrl(const CString& address) {
  if (!browser_) {
    browser_ = std::make_unique<CUBrowser>();
    if (!browser_->CreateTabPage(this, kMoreBannerBrowserId)) {
      browser_.reset();
      return;
    }
    browser_->ShowWindow(SW_SHOW);
  }
  if (address != bannerAddress_) {
    bannerAddress_ = address;
    bannerNavigated_ = false;
    NavigateWebPage();
  }
  if (!BannerOn()) browser_->ShowWindow(SW_HIDE);
}

void CSubOtherView::NavigateWebPage() {
  if (bannerNavigated_) return;
  if (!bannerAddress_.isEmpty() && browser_ && browser_->GetSafeHwnd() != 0)
    browser_->PostNavigate(bannerAddress_, WebPageBearerHeaderBlock(bannerAddress_));
  bannerNavigated_ = true;
  CRect client;
  GetClientRect(&client);
  PostTabMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

// ---- layout ----

void CSubOtherView::OnSize(UINT type, int cx, int cy) {
  CSubOtherInterface::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  PlaceChildren(cx, cy);
}

void CSubOtherView::PlaceChildren(int width, int height) {
  int reserved = slogan_.ReservedHeight();
  if (browser_ && browser_->GetSafeHwnd() != 0) {
    if (!BannerOn()) {
      browser_->ShowWindow(SW_HIDE);
    } else {
      const int bannerHeight = BannerHeight();
      browser_->ShowWindow(SW_SHOW);
      browser_->MoveWindow(5, height - bannerHeight - reserved + 1, width - 10, bannerHeight - 6, TRUE);
      reserved += bannerHeight + 1;
    }
  }
  if (list_.GetSafeHwnd() != 0) list_.MoveWindow(0, kListTop, width, std::max(0, height - reserved - kListTop), TRUE);
}

// ---- painting ----

CString CSubOtherView::NameLine() const {
  const CString phone = GetMyNameExtra();  // the sixth field of the Name reply: the phone number
  if (phone.isEmpty() || ReadIniCached("OTHER", "SHOW_PHONE_NUMBER", "Client.ini", "Y") == QLatin1String("N"))
    return GetMyName();
  return QStringLiteral("%1(%2)").arg(GetMyName(), phone);
}

void CSubOtherView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  if (BannerOn()) {
    const int bannerHeight = BannerHeight();
    dc->FillSolidRect(0, client.bottom - bannerHeight, client.Width(), bannerHeight, kBannerFill);
    CPen* previous = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kCardLine));
    dc->MoveTo(0, client.bottom - bannerHeight - 1);
    dc->LineTo(client.right, client.bottom - bannerHeight - 1);
    dc->SelectObject(previous);
  }
  DrawProfileCard(dc, graphics, client);
  slogan_.DrawSlogan(dc, graphics, client);
}

void CSubOtherView::DrawProfileCard(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client) {
  dc->FillSolidRect(0, 0, client.Width(), kCardHeight, kCardFill);
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kCardLine));
  dc->MoveTo(0, kCardHeight);
  dc->LineTo(client.right, kCardHeight);
  dc->SelectObject(previousPen);

  dc->SyncPainter();
  if (!photo_.isNull()) {
    Gdiplus::Image photo(photo_);
    graphics->DrawImage(&photo, 10.0f, 12.5f, 60.0f, 60.0f);
  }
  const int icon = PresenceIconIndex(GetMyStatus());
  if (icon >= 0 && presenceIcons_[static_cast<size_t>(icon)])
    graphics->DrawImage(presenceIcons_[static_cast<size_t>(icon)].get(), 54.0f, 56.5f, 16.0f, 16.0f);

  dc->SetBkMode(TRANSPARENT);
  CFont* previousFont = dc->GetCurrentFont();
  const std::vector<DrawnText> texts = ProfileTexts(dc, client);
  const COLORREF colours[4] = {kNameColour, kDepartmentColour, kLabelColour, kNameColour};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    dc->SelectObject(texts[i].font);
    dc->SetTextColor(colours[i]);
    CRect rect = texts[i].rect;
    dc->DrawText(texts[i].text, &rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | (texts[i].elides ? DT_END_ELLIPSIS : 0));
  }
  dc->SelectObject(previousFont);
}

std::vector<DrawnText> CSubOtherView::DrawnTexts() const {
  CRect client;
  GetClientRect(&client);
  CClientDC dc(const_cast<CSubOtherView*>(this));
  return ProfileTexts(&dc, client);
}

// The name at (90, 25) as wide as it is; the department 10 pixels after it up to 15
// short of the edge; the label at (90, 48) and the message 10 pixels after it, up to the
// same margin.
std::vector<DrawnText> CSubOtherView::ProfileTexts(CDC* dc, const CRect& client) const {
  CFont* previous = dc->SelectObject(nameFont_);
  const CString name = NameLine();
  const CSize nameExtent = dc->GetTextExtent(name);
  const CRect nameRect(90, 25, client.right, 25 + nameExtent.cy);
  const CString position = GetMyPosition();
  const CString department =
      position.isEmpty() ? GetMyDeptName() : QStringLiteral("%1 | %2").arg(position, GetMyDeptName());
  const CRect departmentRect(90 + nameExtent.cx + 10, 26, client.right - 15, 26 + nameExtent.cy);
  dc->SelectObject(messageFont_);
  const CString label = CResourceMgr::GetInstance().GetString("ST_STATUS_MESSAGE", QStringLiteral(u"프로필메시지"));
  const CSize labelExtent = dc->GetTextExtent(label);
  const CRect labelRect(90, 48, 90 + labelExtent.cx, 48 + labelExtent.cy);
  const CRect messageRect(labelRect.right + 10, 48, client.right - 15, 48 + labelExtent.cy);
  dc->SelectObject(previous);
  return {{name, nameRect, nameFont_},
          {department, departmentRect, departmentFont_, true},
          {label, labelRect, messageFont_},
          {GetMyNickname(), messageRect, messageFont_, true}};
}

LRESULT CSubOtherView::OnSloganChanged(WPARAM, LPARAM) {
  Invalidate(FALSE);
  return 0;
}

// ---- the photo as a button ----

void CSubOtherView::OnLButtonDown(UINT flags, CPoint point) {
  CSubOtherInterface::OnLButtonDown(flags, point);
  if (PhotoRect().PtInRect(point)) photoPressed_ = true;
}

void CSubOtherView::OnLButtonUp(UINT, CPoint point) {
  const bool pressed = photoPressed_;
  photoPressed_ = false;
  if (!pressed || !PhotoRect().PtInRect(point)) return;
  CRect rect;
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (main != 0) ::GetWindowRect(main, &rect);
  rect.OffsetRect(-kProfileEditorShift, 0);
  if (const MorePageServices s = GetMorePageServices(); s.showProfileEditor) s.showProfileEditor(rect);
}

BOOL CSubOtherView::OnSetCursor(CWnd*, UINT, UINT) {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  ::SetCursor(::LoadCursor(nullptr, PhotoRect().PtInRect(point) ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

// ---- the hub's messages ----

LRESULT CSubOtherView::OnIgnoredChange(WPARAM wParam, LPARAM) {
  qv::TakePosted<UserChange>(wParam);
  return 0;
}

LRESULT CSubOtherView::OnOwnUserChanged(WPARAM wParam, LPARAM) {
  if (IsSameUserId(qv::TakePostedValue<UserChange>(wParam).id)) Invalidate(FALSE);
  return 0;
}

LRESULT CSubOtherView::OnRepaintForChange(WPARAM wParam, LPARAM) {
  qv::TakePosted<UserChange>(wParam);
  Invalidate(FALSE);
  return 0;
}

// ---- the items ----

LRESULT CSubOtherView::OnItemChosen(WPARAM, LPARAM action) {
  RunItemAction(qv::TakePostedValue<CString>(action));
  return 0;
}

void CSubOtherView::RunItemAction(const CString& action) {
  const MorePageServices s = GetMorePageServices();
  if (action == QLatin1String("#1000")) {
    ShowConfigurationWindow(0);
  } else if (action == QLatin1String("#1001")) {
    if (s.showAbout) s.showAbout();
  } else if (action == QLatin1String("#1002")) {
    if (s.startUpdateCheck) s.startUpdateCheck();
  } else if (action == QLatin1String("#1003")) {
    OpenManual();
  } else if (action == QLatin1String("#1004")) {
    if (agentAction_ != nullptr) {
      reinterpret_cast<qv::login_module::VoidFn>(agentAction_)();
    } else {
      StartCallController();
    }
  } else if (action == QLatin1String("#1005")) {
    BackUp();
  } else if (action == QLatin1String("#1006")) {
    Restore();
  } else {
    OpenConfiguredLink(action);
  }
}

void CSubOtherView::OpenConfiguredLink(const CString& action) {
  if (!action.contains(QLatin1Char('|'))) {
    OpenUrlTemplateLink(action.mid(3), false, true, true, CString());
    return;
  }
  const QStringList pieces = action.split(QLatin1Char('|'));
  if (pieces.size() < 5) return;
  OpenUrlTemplateLink(pieces.at(0).mid(3), pieces.at(1) == QLatin1String("1"), pieces.at(2) != QLatin1String("0"),
                      pieces.at(3) != QLatin1String("0"), pieces.at(4));
}

CString CSubOtherView::ProposedBackupName() {
  const CString program = ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? "Zelmora" : "Quorvex7");
  return QStringLiteral("%1_%2.bak").arg(program, MakeTimeKey(18));
}

void CSubOtherView::BackUp() {
  const MorePageServices s = GetMorePageServices();
  if (!s.chooseBackupFile || !s.backupLocalData) return;
  const CString path = s.chooseBackupFile(ProposedBackupName(), m_hWnd);
  if (!path.isEmpty()) s.backupLocalData(path, m_hWnd);
}

void CSubOtherView::Restore() {
  const MorePageServices s = GetMorePageServices();
  if (!s.chooseRestoreFile || !s.restoreLocalData) return;
  const CString path = s.chooseRestoreFile(m_hWnd);
  if (!path.isEmpty()) s.restoreLocalData(path, m_hWnd);
}

void CSubOtherView::OnDestroy() {
  if (RegisteredWindowHandle(RegisteredWindow::kMorePage) == m_hWnd) RegisterWindowHandle(RegisteredWindow::kMorePage, 0);
  if (bannerObserver_) GETSINGLE(CBroadCaster).RemoveSloganObserver(bannerObserver_.get());
  bannerObserver_.reset();
  slogan_.UnregisterSlogan();
  GETSINGLE(CBroadCaster).UnregisterWindow(this);
  if (browser_) browser_->DestroyWindow();
  browser_.reset();
  list_.DestroyWindow();
  for (auto& icon : presenceIcons_) icon.reset();
  CSubOtherInterface::OnDestroy();
}

CSubOtherView* CreateMorePage(CWnd* parent) {
  auto page = std::make_unique<CSubOtherView>();
  if (!page->CreatePage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
