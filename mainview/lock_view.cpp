/*
 * Implements the two lock pages and the behaviour they share. Showing a page requests the user's
 * photo, and OnPhotoReady later swaps it in for the stock picture loaded at creation. A click on
 * the button or Enter in the password box leads to TryUnlock, which ends in PostUnlock or
 * ShowWrongPassword; the first page can instead send the text to the server and get the verdict
 * through OnUnlockChecked. The pages never leave lock mode themselves but post a request to their
 * parent. CreateLockView picks which of the two is built.
 */
#include "mainview/lock_view.h"

#include <QImage>

#include "common/alert_box.h"
#include "common/default_photo_address.h"
#include "common/digest.h"
#include "common/picture_processing.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "mainview/lock_messages.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "net/processor.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"
#include "ui/skin/skin_image.h"

namespace {

// A null picture gives a null pointer, which the drawing code takes as nothing to draw.
std::unique_ptr<Gdiplus::Image> ImageOf(const QImage& picture) {
  if (picture.isNull()) return nullptr;
  return std::make_unique<Gdiplus::Image>(picture);
}

// The message carries the path as a pointer to zero-terminated UTF-16 text. It is copied into the
// result and not freed here; a null pointer gives an empty path.
CString PhotoPathOf(LPARAM lParam) {
  const auto* path = reinterpret_cast<const char16_t*>(lParam);
  return path == nullptr ? CString() : CString::fromUtf16(path);
}

void DrawCentredText(Gdiplus::Graphics& graphics, const CString& text, CUFont* font, const Gdiplus::RectF& band,
                     const Gdiplus::Color& colour) {
  // Without a usable font the text is left out rather than drawn with another one.
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  Gdiplus::SolidBrush brush(colour);
  graphics.DrawString(text, -1, font->GetGdiPlusFont(), band, &format, &brush);
}

}  // namespace

// ---- shared ----

void CSubLockInterface::ShowWrongPassword() {
  // The wording has three levels: the Client.ini setting, then the string resource, then the
  // literal here.
  const CString fallback = CResourceMgr::GetInstance().GetString("ST_NO_PASSWORD", QStringLiteral(u"비밀번호가 올바르지 않습니다"));
  CString text = ReadSetting("LOGINVIEW", "NO_PASSWORD_MESSAGE", "Client.ini", fallback);
  // The setting may hold line breaks as HTML-style marks. The replacement is case-sensitive, so
  // both spellings are handled separately.
  text.replace(QLatin1String("<BR>"), QLatin1String("\r\n"));
  text.replace(QLatin1String("<br>"), QLatin1String("\r\n"));
  ShowAlertBox(text, m_hWnd);
  SetTypedPassword(CString());
}

// Posting returns at once, so the parent acts only after the running click or key handler has
// finished with this page. Without a parent nothing happens.
void CSubLockInterface::PostUnlock() {
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_UNLOCK, 0, 0);
}

// This window's handle goes along with the request, and a finished photo is taken in by the page's
// OnPhotoReady.
void CSubLockInterface::RequestPhoto() {
  const CString id = GetMyUserId();
  QueueUserPhotoDownload(DefaultPhotoAddress(id), id, m_hWnd, false, false);
}

// ---- first generation ----

BEGIN_MESSAGE_MAP(CSubLockView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(IDC_LOCK_CONFIRM, &CSubLockView::OnConfirm)
  ON_MESSAGE(UM_EDIT_ENTER, &CSubLockView::OnEditEnter)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CSubLockView::OnPhotoReady)
END_MESSAGE_MAP()

CSubLockView::CSubLockView() = default;
CSubLockView::~CSubLockView() = default;

// Returning -1 makes the window creation fail. The child rectangles here matter for their size
// only, as OnSize moves the children to their places.
int CSubLockView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  edit_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 232, 28), this, IDC_LOCK_PASSWORD);
  edit_.CreateEdit(CString(), CString(), CString(), RGB(255, 255, 255), RGB(0, 0, 0), 16, 0, TRUE,
                   QStringLiteral(u"비밀번호"), RGB(153, 153, 153), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  button_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 34, 25), this, IDC_LOCK_CONFIRM);
  button_.SetSkin(GetSkinImagePath("login_btn_password.png"), RGB(255, 255, 255), RGB(0, 0, 0), 12, TRUE);
  form_ = qv::LoadSkinImage("login_form_password.png");
  // Stock picture, shown until a downloaded photo replaces it.
  photo_ = qv::LoadSkinImage("img_profile100.png");
  font_ = CGdiMgr::GetInstance().GetSizedFont(17, FALSE, FALSE, CString(), 1);
  return 0;
}

void CSubLockView::OnDestroy() {
  form_.reset();
  photo_.reset();
  CUSkinView::OnDestroy();
}

void CSubLockView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // An empty size, as when minimised, leaves the children where they are.
  if (cx == 0 && cy == 0) return;
  // Offsets are from the client's centre and fit the form picture that DrawContent places at
  // (-146, +63), so the two must change together. In a 400 by 600 client the form starts at (54,
  // 363), the box at (60, 368) and the button at (306, 369).
  if (edit_.m_hWnd != 0) edit_.MoveWindow(cx / 2 - 140, cy / 2 + 68, 232, 28);
  if (button_.m_hWnd != 0) button_.MoveWindow(cx / 2 + 106, cy / 2 + 69, 34, 25);
}

void CSubLockView::OnShowWindow(BOOL show, UINT status) {
  CUSkinView::OnShowWindow(show, status);
  // Hiding needs no work. Each showing asks for the photo again and starts with an empty password
  // box.
  if (!show) return;
  RequestPhoto();
  SetTypedPassword(CString());
}

void CSubLockView::OnConfirm() { TryUnlock(); }

LRESULT CSubLockView::OnEditEnter(WPARAM wParam, LPARAM) {
  // The sender passes the address of its edit object, so Enter from any other control is ignored.
  if (wParam == reinterpret_cast<WPARAM>(&edit_)) TryUnlock();
  return 0;
}

// With the configuration value "SERVER" the typed text goes out as a tab-separated command and the
// page stays locked until OnUnlockChecked brings the answer. With any other value the text must
// equal the login password exactly, and the result is known at once.
void CSubLockView::TryUnlock() {
  const CString typed = edit_.GetText();
  if (CDBEmulator::GetInstance().GetConfigValue("UNLOCK_AUTHENTICATION") == "SERVER") {
    CProcessor::GetInstance().SendString("UNLOCK_AUTHENTICATION\t" + GetMyUserId() + "\t" + typed);
    return;
  }
  if (typed == GetLoginPassword()) PostUnlock();
  else ShowWrongPassword();
}

// Second half of the server check started in TryUnlock. A refusal takes the same path as a local
// mismatch; an acceptance empties the box before the unlock request is posted.
void CSubLockView::OnUnlockChecked(bool accepted) {
  if (!accepted) {
    ShowWrongPassword();
    return;
  }
  SetTypedPassword(CString());
  PostUnlock();
}

LRESULT CSubLockView::OnPhotoReady(WPARAM, LPARAM lParam) {
  QImage picture = LoadPictureFile(PhotoPathOf(lParam));
  // An unreadable file leaves the present photo in place.
  if (picture.isNull()) return 0;
  // Orientation is put right before scaling, since a quarter turn swaps width and height.
  ApplyExifOrientation(picture);
  picture = ScaleImage(picture, 100, 100, false);
  // A rounding of 50 is half the 100-pixel side, which turns the square into a circle on the
  // page's white ground.
  photo_ = ImageOf(MakeRoundedImage(picture, 50, qRgb(255, 255, 255)));
  Invalidate();
  return 0;
}

// The photo ends at half the height and the form begins 63 pixels below that; the text from
// DrawnTexts fills exactly this gap. Pictures that failed to load are skipped.
void CSubLockView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  if (photo_) graphics->DrawImage(photo_.get(), w / 2 - 50, h / 2 - 100, 100, 100);
  if (form_) graphics->DrawImage(form_.get(), w / 2 - 146, h / 2 + 63, static_cast<int>(form_->GetWidth()),
                                 static_cast<int>(form_->GetHeight()));
  for (const DrawnText& line : DrawnTexts()) {
    DrawCentredText(*graphics, line.text, line.font,
                    Gdiplus::RectF(static_cast<Gdiplus::REAL>(line.rect.left), static_cast<Gdiplus::REAL>(line.rect.top),
                                   static_cast<Gdiplus::REAL>(line.rect.Width()),
                                   static_cast<Gdiplus::REAL>(line.rect.Height())),
                    Gdiplus::Color(255, 255, 180, 0));
  }
}

// Works the text and its rectangle out from the current client size on each call, so DrawContent
// needs no stored layout.
std::vector<DrawnText> CSubLockView::DrawnTexts() const {
  CRect client;
  GetClientRect(&client);
  const int h = client.Height();
  return {{QStringLiteral(u"잠금모드 상태입니다."), CRect(0, h / 2, client.Width(), h / 2 + 63), font_, false, false}};
}

// ---- second generation ----

BEGIN_MESSAGE_MAP(CSubLockView2, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(IDC_LOCK_CONFIRM, &CSubLockView2::OnConfirm)
  ON_MESSAGE(UM_EDIT_ENTER, &CSubLockView2::OnEditEnter)
  ON_MESSAGE(UM_EDIT_CHANGED, &CSubLockView2::OnEditChanged)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CSubLockView2::OnPhotoReady)
  ON_MESSAGE(UM_SLOGAN_CHANGED, &CSubLockView2::OnSloganChanged)
END_MESSAGE_MAP()

CSubLockView2::CSubLockView2() = default;
CSubLockView2::~CSubLockView2() = default;

int CSubLockView2::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  edit_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 41), this, IDC_LOCK_PASSWORD);
  edit_.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 16, 0, TRUE, 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  edit_.SetHint(QStringLiteral(u"비밀번호 입력"), RGB(153, 153, 153), RGB(153, 153, 153));
  edit_.SetLeftMargin(15);
  edit_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 14);
  edit_.SetViewButtonImage(GetSkinImagePath("login_btn_view_inactive.png"), 14);
  button_.Create(QStringLiteral(u"완료"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 240, 35), this, IDC_LOCK_CONFIRM);
  button_.SetSkin(GetSkinImagePath("login_btn_login35.png"), RGB(255, 255, 255), RGB(255, 255, 255), 16, TRUE, CString(),
                  TRUE);
  // The box starts empty, so the button starts disabled; UpdateDoneButton switches it from then
  // on.
  button_.EnableWindow(FALSE);
  background_ = qv::LoadSkinImage("lock_bg.png");
  logo_ = qv::LoadSkinImage("info_logo.png");
  photo_ = qv::LoadSkinImage("img_profile87.png");
  // OnDestroy ends this registration, so the two calls must stay paired.
  slogan_.RegisterSlogan(this);
  return 0;
}

void CSubLockView2::OnDestroy() {
  slogan_.UnregisterSlogan();
  background_.reset();
  logo_.reset();
  photo_.reset();
  CUSkinView::OnDestroy();
}

// Heights are fixed and only the horizontal place follows the window. The button picture's width,
// or 240 without one, serves both controls so that their edges line up: at width 400 and 240 wide
// both start at 80.
void CSubLockView2::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  const int imageWidth = button_.m_hWnd != 0 ? button_.GetImageWidth() : 0;
  const int a = imageWidth > 0 ? imageWidth : 240;
  const int buttonHeight = button_.m_hWnd != 0 && button_.GetImageHeight() > 0 ? button_.GetImageHeight() : 35;
  if (button_.m_hWnd != 0) button_.MoveWindow((cx - a) / 2, 361, a, buttonHeight);
  if (edit_.m_hWnd != 0) edit_.MoveWindow((cx - a) / 2, 285, a, 41);
}

void CSubLockView2::OnShowWindow(BOOL show, UINT status) {
  CUSkinView::OnShowWindow(show, status);
  if (!show) return;
  // Without an id yet the photo is asked for on the next showing.
  if (GetMyUserId().isEmpty()) return;
  RequestPhoto();
  SetTypedPassword(CString());
}

// The button is brought up to date here directly, so its state is right whether or not setting the
// text raises a change message.
void CSubLockView2::SetTypedPassword(const CString& text) {
  edit_.SetText(text);
  UpdateDoneButton();
}

void CSubLockView2::UpdateDoneButton() {
  if (button_.m_hWnd != 0) button_.EnableWindow(edit_.GetText().isEmpty() ? FALSE : TRUE);
}

void CSubLockView2::OnConfirm() { TryUnlock(); }

LRESULT CSubLockView2::OnEditEnter(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&edit_)) TryUnlock();
  return 0;
}

LRESULT CSubLockView2::OnEditChanged(WPARAM, LPARAM) {
  UpdateDoneButton();
  return 0;
}

// The stored login password may be the text itself or its SHA-256 digest in upper-case hex, so the
// typed text is compared in both forms. The comparison is case-sensitive, which is why the
// digest's letter case matters. On a match the box is emptied before the request is posted.
void CSubLockView2::TryUnlock() {
  const CString typed = edit_.GetText();
  const CString stored = GetLoginPassword();
  if (stored == typed || stored == Sha256HexUpper(typed)) {
    SetTypedPassword(CString());
    PostUnlock();
    return;
  }
  ShowWrongPassword();
}

LRESULT CSubLockView2::OnPhotoReady(WPARAM, LPARAM lParam) {
  const CString path = PhotoPathOf(lParam);
  // These are stock pictures of other sizes. A path holding one of the names is ignored, so the
  // page keeps its own 87-pixel picture; the test is for a part of the path because a folder may
  // precede the name.
  for (const char* placeholder : {"img_profile50.png", "img_profile40.png", "img_profile60.png"}) {
    if (path.contains(QLatin1String(placeholder))) return 0;
  }
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return 0;
  ApplyExifOrientation(picture);
  photo_ = ImageOf(ScaleImage(picture, 87, 87, false));
  Invalidate();
  // Paints at once instead of waiting for the next paint message.
  UpdateWindow();
  return 0;
}

void CSubLockView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  // Must be drawn first, as it covers everything. It starts at -1 and reaches 4 pixels past the
  // right and bottom edges, leaving no uncovered rim.
  if (background_) graphics->DrawImage(background_.get(), -1, -1, w + 5, h + 5);
  if (logo_) {
    const int lw = static_cast<int>(logo_->GetWidth());
    // The added 30 moves the logo 15 pixels right of centre: at width 400 a 100-pixel logo starts
    // at 165, not 150.
    graphics->DrawImage(logo_.get(), (w - lw + 30) / 2, 50, lw, static_cast<int>(logo_->GetHeight()));
  }
  if (photo_) {
    const int pw = static_cast<int>(photo_->GetWidth());
    // An 87-pixel photo ends at 265, which leaves 20 pixels above the password box that OnSize
    // puts at 285.
    graphics->DrawImage(photo_.get(), (w - pw) / 2, 178, pw, static_cast<int>(photo_->GetHeight()));
  }
  slogan_.DrawSlogan(dc, graphics, client);
}

// The slogan is drawn as part of DrawContent, so a repaint is enough to show the new one.
LRESULT CSubLockView2::OnSloganChanged(WPARAM, LPARAM) {
  Invalidate(TRUE);
  return 0;
}

// Variant 2 gives the second page and any other value the first. If the window cannot be created,
// the unique_ptr deletes the page and null is returned, so callers must test the result.
CSubLockInterface* CreateLockView(CWnd* parent, const RECT& rect) {
  std::unique_ptr<CSubLockInterface> page;
  if (CUWindowFactory::GetInstance().GetVariant(WindowKind::LockPage) == 2) page = std::make_unique<CSubLockView2>();
  else page = std::make_unique<CSubLockView>();
  if (!page->CreateView(rect, parent, RGB(255, 255, 255), 1, FALSE)) return nullptr;
  // The page is handed over hidden; showing it later runs OnShowWindow, which requests the photo.
  page->ShowWindow(SW_HIDE);
  // From here on the page is no longer held by this function.
  return page.release();
}
