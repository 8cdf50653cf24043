/*
 * Builds, places and paints two child strips laid over the bottom of a chat transcript. The owner
 * is stored first, then window creation runs OnCreate, which fetches fonts and makes zero-sized
 * buttons; OnSize later gives those buttons their places and keeps the rectangles used for hit
 * tests. New content is cleaned by OverlayLineText, kept in members and drawn by OnDraw, off
 * screen first and then copied in one step. Clicks change nothing here but are posted to the owner
 * as messages. The balloon's photo arrives later in a message of its own and is matched to the
 * current sender by id.
 */
#include "chat/window/talk_overlays.h"

#include <QFileInfo>
#include <QWidget>

#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

// A COLORREF holds its bytes as blue, green, red from high to low, so 0xF5F4F3 is red F3, green
// F4, blue F5, and kCountColour below is a blue (red 10, green 82, blue D2), not an orange.
constexpr COLORREF kSite11Frame = 0xF5F4F3;
constexpr COLORREF kStandardFrame = 0x808080;
constexpr COLORREF kCountColour = 0xD28210;
const QString kFontTag = QStringLiteral("<FONT");
const QString kReplyTag = QStringLiteral("<REPLY ");
const QString kReplyEnd = QStringLiteral("!#%>");
const QString kAttach = QStringLiteral("ATTACH://");

// The height goes in negated, which in GDI asks for the height of the characters rather than of
// the whole line cell. The views keep the returned pointer and never delete it.
CUFont* OverlayFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(-height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// Gives null when the skin has no such file, so whoever draws the result must test it first, as
// both paint methods do.
std::unique_ptr<Gdiplus::Image> SkinImageIfPresent(const char* name) {
  const CString path = GetSkinImagePath(QString::fromLatin1(name));
  if (!QFileInfo(path).isFile()) return nullptr;
  return qv::LoadSkinImageFile(path);
}

// The overlay and its buttons never take the keyboard focus: the input keeps it.
void KeepFocusAway(CWnd& window) {
  if (QWidget* widget = window.GetWidget()) widget->setFocusPolicy(Qt::NoFocus);
}

// The button starts with an empty rectangle and stays invisible in effect until OnSize of its
// parent places it. If creation fails the skin is skipped, and the layout and paint code tests the
// button's m_hWnd before using its image size.
void MakeButton(CUSkinButton& button, CWnd* parent, UINT id, const char* image, bool visible) {
  if (!button.Create(CString(), WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), parent, id)) return;
  button.SetSkin(GetSkinImagePath(QString::fromLatin1(image)), RGB(255, 255, 255), RGB(0, 0, 0), 14, TRUE);
  KeepFocusAway(button);
}

// Leaves out WS_VISIBLE, so a strip stays hidden until it gets content. CreateEx runs the strip's
// OnCreate before it returns: members that OnCreate reads must be set before this call.
BOOL CreateOverlayWindow(CWnd& window, CWnd* owner, const char* className) {
  if (owner == nullptr || owner->m_hWnd == 0) return FALSE;
  if (!window.CreateEx(WS_EX_NOACTIVATE, QString::fromLatin1(className), QStringLiteral("QuorvexDesk Last Message View"),
                       WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), owner, 0))
    return FALSE;
  KeepFocusAway(window);
  return TRUE;
}

// HWND_TOP lifts the strip above its sibling windows, the transcript among them; SWP_NOACTIVATE
// keeps the move from activating it.
void PlaceOverTranscript(CWnd& window, const CRect& rect) {
  window.SetWindowPos(HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
}

// Fills the whole area with the frame colour and then all but the outermost pixel with white,
// which leaves a one-pixel border. A client of 359 by 44 gives an inner rectangle from (1, 1) to
// (358, 43), so inner's height is 42.
void FillFrame(CDC* dc, const CRect& client, COLORREF frame, CRect* inner) {
  dc->FillSolidRect(&client, frame);
  *inner = client;
  inner->DeflateRect(1, 1);
  dc->FillSolidRect(inner, RGB(255, 255, 255));
}

// The halving of the button placement is an arithmetic shift (it rounds down for
// negative values too).
int Half(int value) { return value >> 1; }

}  // namespace

// ---- texts and places ----

CString StripLeadingLineMarkup(const CString& text) {
  // The font tag must go first, because the reply quote is only recognised at the very start:
  // "<FONT x><REPLY 7|a!#%>Yes" becomes "<REPLY 7|a!#%>Yes" and then "Yes". A tag without its
  // closing mark is left in the text.
  CString shown = text;
  if (shown.startsWith(kFontTag)) {
    const int close = shown.indexOf(QLatin1Char('>'));
    if (close >= 0) shown = shown.mid(close + 1);
  }
  if (shown.startsWith(kReplyTag)) {
    const int end = shown.indexOf(kReplyEnd);
    if (end > 0) shown = shown.mid(end + kReplyEnd.size());
  }
  return shown;
}

CString OverlayLineText(const CString& text) {
  CString shown = StripLeadingLineMarkup(text);
  if (shown.startsWith(QLatin1String("[THUMBNAIL]"))) return QStringLiteral(u"사진");
  if (!shown.startsWith(kAttach)) return shown;
  const CString rest = shown.mid(kAttach.size());
  const int slash = rest.indexOf(QLatin1Char('/'));
  const CString first = slash >= 0 ? rest.left(slash) : rest;
  if (first.contains(QLatin1Char(':'))) return QStringLiteral(u"사진");
  CString path = slash >= 0 ? rest.mid(slash + 1) : CString();
  const int back = path.lastIndexOf(QLatin1Char('\\'));
  if (back >= 0) path = path.mid(back + 1);
  return path;
}

// The search starts at index 1, so a "#" in first place counts as part of the name: "ab#cd" gives
// "ab", "#ab#cd" gives "#ab", and a name without a later "#" comes back whole.
CString ReplyBarSenderName(const CString& name) {
  const int hash = name.indexOf(QLatin1Char('#'), 1);
  return hash > 0 ? name.left(hash) : name;
}

// For an owner of (0, 0, 400, 600) and a = 0 the bar is (21, 547, 380, 591): 21 pixels free on the
// left, 20 on the right and 9 below. A larger a moves it up by that much.
CRect ReplyBarRect(const CRect& owner, int a) {
  const int top = owner.bottom - a - 53;
  return CRect(owner.left + 21, top, owner.left + 21 + owner.Width() - 41, top + kReplyBarHeight);
}

// For an owner of (0, 0, 400, 600) the standard look gives (1, 550, 399, 599), one pixel inside
// the owner's left, right and bottom edges.
CRect BalloonRect(const CRect& owner, int a, bool site11) {
  if (site11) return ReplyBarRect(owner, a);
  const int top = owner.bottom - 50;
  return CRect(owner.left + 1, top, owner.left + 1 + owner.Width() - 2, top + 49);
}

// ---- the reply bar ----

BEGIN_MESSAGE_MAP(CReplyTalkView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(ID_OVERLAY_FIRST_BUTTON, &CReplyTalkView::OnCloseClicked)
END_MESSAGE_MAP()

CReplyTalkView::CReplyTalkView() = default;
// The window must go here, while this class's members are still alive; by the time the base
// destructor runs, the button and the texts are already gone.
CReplyTalkView::~CReplyTalkView() {
  if (m_hWnd != 0) DestroyWindow();
}

BOOL CReplyTalkView::CreateBar(CWnd* owner) {
  owner_ = owner;
  return CreateOverlayWindow(*this, owner, "QvReplyTalkView");
}

// The button may be created visible although the bar is hidden, since a child only appears
// together with its parent.
int CReplyTalkView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  nameFont_ = OverlayFont(16, FW_BOLD);
  textFont_ = OverlayFont(16, FW_NORMAL);
  MakeButton(closeButton_, this, ID_OVERLAY_FIRST_BUTTON, "chat_btn_reply_close.png", true);
  return 0;
}

// Only stores, repaints and shows; the place comes from Reposition, which the owner has to call
// for itself.
void CReplyTalkView::SetReplyTarget(const CString& senderName, const CString& text) {
  senderName_ = ReplyBarSenderName(senderName);
  quotedText_ = OverlayLineText(text);
  Invalidate(FALSE);
  ShowWindow(SW_SHOWNOACTIVATE);
}

// The texts are cleared even when the bar is already hidden, so no old quote stays readable
// through the accessors.
void CReplyTalkView::Dismiss() {
  if (IsShown()) ShowWindow(SW_HIDE);
  senderName_.clear();
  quotedText_.clear();
}

// Looks at the window's own style bit, not at its parents: a shown bar in a hidden chat window
// still counts as shown.
bool CReplyTalkView::IsShown() const { return m_hWnd != 0 && (GetStyle() & WS_VISIBLE) != 0; }

void CReplyTalkView::Reposition(const CRect& transcript, int a) {
  if (m_hWnd == 0) return;
  PlaceOverTranscript(*this, ReplyBarRect(transcript, a));
}

// Centres the button vertically, one pixel low. Because Half rounds down on both sides, bottom
// minus top is exactly h even when the button is taller than the bar: cy 44 and h 51 give -4 + 1
// and 47 + 1, a height of 51, where a division towards zero would give 50.
void CReplyTalkView::OnSize(UINT, int cx, int cy) {
  if (closeButton_.m_hWnd == 0) return;
  const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
  const int x = cx - w - 2;
  const int y = Half(cy - h) + 1;
  closeRect_ = CRect(x, y, x + w, Half(cy + h) + 1);
  closeButton_.MoveWindow(closeRect_.left, closeRect_.top, w, closeRect_.Height());
}

// Everything is drawn into a memory bitmap and copied at the end. Together with OnEraseBkgnd,
// which reports the background as done, this keeps a repaint from flickering.
void CReplyTalkView::OnDraw(CDC* target) {
  CRect client;
  GetClientRect(&client);
  CImageDC dc(client.Width(), client.Height());
  CRect inner;
  FillFrame(&dc, client, kSite11Frame, &inner);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  CFont* old = dc.SelectObject(static_cast<CFont*>(nameFont_));
  // Measured with the bold name font selected just above; another font here would shift the quote
  // against the name. For a width of 60 the name runs from 10 to 75 and the quote starts at 83.
  const int nameWidth = dc.GetTextExtent(senderName_).cx;
  CRect name(10, 2, nameWidth + 15, inner.bottom);
  dc.DrawText(senderName_, &name, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SelectObject(static_cast<CFont*>(textFont_));
  CString oneLine = quotedText_;
  // Dropping the carriage returns before turning line feeds into spaces makes "a\r\nb" into "a b"
  // with a single space.
  oneLine.remove(QLatin1Char('\r'));
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const int closeWidth = closeButton_.m_hWnd != 0 ? closeButton_.GetImageWidth() : 0;
  CRect quote(nameWidth + 23, 2, inner.right - closeWidth - 20, inner.bottom);
  // A long name or a narrow bar can leave no room between name and button; the rectangle would
  // then be inverted, so the quote is not drawn.
  if (quote.right > quote.left)
    dc.DrawText(oneLine, &quote, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The earlier font goes back in before the memory DC is destroyed, so that no font is still
  // selected in it then.
  dc.SelectObject(old);
  target->BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
}

// Posted rather than sent, so the owner reacts after the button's or the mouse handler has
// returned and may hide the bar freely.
void CReplyTalkView::PostCancel() {
  if (owner_ != nullptr && owner_->m_hWnd != 0) owner_->PostMessage(UM_CANCEL_REPLY, 0, 0);
}

void CReplyTalkView::OnCloseClicked() { PostCancel(); }

// Covers a press inside the button's rectangle that reaches the bar itself instead of the button.
void CReplyTalkView::OnLButtonDown(UINT, CPoint point) {
  if (closeRect_.PtInRect(point)) PostCancel();
}

// ---- the newest-line balloon ----

BEGIN_MESSAGE_MAP(CLastTalkView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_COMMAND(ID_OVERLAY_FIRST_BUTTON, &CLastTalkView::OnJumpClicked)
  ON_COMMAND(ID_OVERLAY_SECOND_BUTTON, &CLastTalkView::OnLastReadClicked)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CLastTalkView::OnPhotoDownloaded)
END_MESSAGE_MAP()

CLastTalkView::CLastTalkView() = default;
CLastTalkView::~CLastTalkView() {
  if (m_hWnd != 0) DestroyWindow();
}

// The style has to be stored before the window exists, because OnCreate picks its images and
// buttons by it.
BOOL CLastTalkView::CreateBar(CWnd* owner, bool site11) {
  owner_ = owner;
  site11_ = site11;
  return CreateOverlayWindow(*this, owner, "QvLastTalkView");
}

int CLastTalkView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  textFont_ = OverlayFont(16, FW_NORMAL);
  nameFont_ = OverlayFont(14, FW_NORMAL);
  countFont_ = OverlayFont(14, FW_BOLD);
  photo_ = SkinImageIfPresent("img_profile50.png");
  if (site11_) lineImage_ = SkinImageIfPresent("chat_img_recently_line.png");
  MakeButton(jumpButton_, this, ID_OVERLAY_FIRST_BUTTON, "chat_btn_recntly_unread.png", true);
  MakeButton(lastReadButton_, this, ID_OVERLAY_SECOND_BUTTON, "chat_btn_recntly_unread_last_read.png", false);
  // The second button is created hidden in both looks and shown in the SITE11 look alone; the
  // standard OnSize returns before placing it.
  if (site11_ && lastReadButton_.m_hWnd != 0) lastReadButton_.ShowWindow(SW_SHOW);
  return 0;
}

void CLastTalkView::OnDestroy() {
  count_ = 0;
  lineImage_.reset();
  photo_.reset();
  CView::OnDestroy();
}

// Each call adds one to the count, which runs until Hide or the window's destruction. The default
// picture goes back in first, so the previous sender's photo never stands beside the new name
// while the download runs. senderId_ must be set before RequestSenderPhoto, which builds the
// address from it.
void CLastTalkView::ShowNewestLine(const CString& text, const CString& senderName, const CString& senderId) {
  ++count_;
  senderId_ = senderId;
  senderName_ = senderName;
  text_ = OverlayLineText(text);
  photo_ = SkinImageIfPresent("img_profile50.png");
  photoFromSender_ = false;
  RequestSenderPhoto();
  Invalidate(FALSE);
  ShowWindow(SW_SHOWNOACTIVATE);
}

// Asks for the picture named after the sender's id, with this window as the one to be told;
// OnPhotoDownloaded handles the answer. Without an id or a window nothing is requested and the
// default picture stays.
void CLastTalkView::RequestSenderPhoto() {
  if (senderId_.isEmpty() || m_hWnd == 0) return;
  const ServerAddresses servers = qv::GetServerAddresses();
  const CString url = "http://" + servers.proxyHost + ":" + QString::number(servers.proxyPort) + "/" + senderId_ + ".jpg";
  QueueUserPhotoDownload(url, senderId_, m_hWnd, false, false);
}

// The count restarts even if the balloon was hidden already. Text and sender stay, so a photo that
// arrives late is still accepted for them.
void CLastTalkView::Hide() {
  if (IsShown()) ShowWindow(SW_HIDE);
  count_ = 0;
}

bool CLastTalkView::IsShown() const { return m_hWnd != 0 && (GetStyle() & WS_VISIBLE) != 0; }

void CLastTalkView::Reposition(const CRect& transcript, int a) {
  if (m_hWnd == 0) return;
  PlaceOverTranscript(*this, BalloonRect(transcript, a, site11_));
}

// The photo's two texts belong to the sender of the message: the balloon copies what
// it needs and frees nothing.
LRESULT CLastTalkView::OnPhotoDownloaded(WPARAM userId, LPARAM path) {
  const CString id = userId != 0 ? CString::fromUtf16(reinterpret_cast<const char16_t*>(userId)) : CString();
  const CString file = path != 0 ? CString::fromUtf16(reinterpret_cast<const char16_t*>(path)) : CString();
  // Another line may have replaced the sender while the download ran; a photo for an earlier
  // sender is dropped here.
  if (id != senderId_) return 0;
  QImage picture = LoadPictureFile(file);
  // An unreadable file, or an empty path, leaves the default picture in place.
  if (picture.isNull()) return 0;
  // The orientation is applied before scaling, since a quarter turn swaps width and height and the
  // fit into 50 by 50 depends on them.
  ApplyExifOrientation(picture);
  picture = ScaleImage(picture, 50, 50, site11_);
  if (picture.isNull()) return 0;
  picture = MakeRoundedImage(picture, 12, qRgb(255, 255, 255));
  photo_ = std::make_unique<Gdiplus::Bitmap>(picture);
  photoFromSender_ = true;
  Invalidate(FALSE);
  return 0;
}

// Keeps jumpRect_ in client coordinates in both looks. The standard look reads the rectangle back
// from the placed button, which comes in screen coordinates and has to be converted; the SITE11
// look computes it and moves the button to it.
void CLastTalkView::OnSize(UINT, int cx, int cy) {
  if (jumpButton_.m_hWnd == 0) return;
  const int w = jumpButton_.GetImageWidth(), h = jumpButton_.GetImageHeight();
  if (!site11_) {
    jumpButton_.MoveWindow(cx - w - 7, (cy - h) / 2, w, h);
    jumpButton_.GetWindowRect(&jumpRect_);
    ScreenToClient(&jumpRect_);
    return;
  }
  const int x = cx - w - 2;
  const int y = Half(cy - h) + 1;
  jumpRect_ = CRect(x, y, x + w, Half(cy + h) + 1);
  jumpButton_.MoveWindow(jumpRect_.left, jumpRect_.top, w, jumpRect_.Height());
  if (lastReadButton_.m_hWnd == 0) return;
  const int w2 = lastReadButton_.GetImageWidth(), h2 = lastReadButton_.GetImageHeight();
  // Placed by its own width, not the jump button's. With both 24 wide and cx 359, the jump button
  // spans 333 to 357 and this one 306 to 330, a gap of 3; images of different widths change that
  // gap.
  lastReadRect_ = CRect(cx - 2 * w2 - 5, Half(cy - h2) + 1, cx - w2 - 5, Half(cy + h2) + 1);
  lastReadButton_.MoveWindow(lastReadRect_.left, lastReadRect_.top, lastReadRect_.Width(), lastReadRect_.Height());
}

void CLastTalkView::OnDraw(CDC* target) {
  CRect client;
  GetClientRect(&client);
  CImageDC dc(client.Width(), client.Height());
  CRect inner;
  FillFrame(&dc, client, site11_ ? kSite11Frame : kStandardFrame, &inner);
  dc.SetBkMode(TRANSPARENT);
  if (site11_) {
    PaintSite11(&dc, inner);
  } else {
    PaintStandard(&dc, inner);
  }
  target->BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
}

// With a client 359 by 44 and a 24 pixel jump button, inner is 357 by 42: the photo sits at y 8,
// the text runs from 49 to 257 and the count from 265 to 285. The line image ends where the jump
// button begins.
void CLastTalkView::PaintSite11(CDC* dc, const CRect& inner) {
  Gdiplus::Graphics graphics(dc);
  const int h = inner.Height();
  const int jumpWidth = jumpButton_.m_hWnd != 0 ? jumpButton_.GetImageWidth() : 0;
  if (!senderId_.isEmpty() && photo_) graphics.DrawImage(photo_.get(), 11, Half(h - 28) + 1, 28, 28);
  if (lineImage_) {
    const int lw = static_cast<int>(lineImage_->GetWidth());
    graphics.DrawImage(lineImage_.get(), inner.right - lw - jumpWidth - 1, 7, lw,
                       static_cast<int>(lineImage_->GetHeight()));
  }
  // Without text the count is left out as well.
  if (text_.isEmpty()) return;
  dc->SetTextColor(RGB(0, 0, 0));
  CFont* old = dc->SelectObject(static_cast<CFont*>(textFont_));
  CRect text(49, 2, inner.Width() - jumpWidth - 76, h);
  dc->DrawText(text_, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc->SelectObject(static_cast<CFont*>(countFont_));
  dc->SetTextColor(kCountColour);
  CRect count(text.right + 8, 0, text.right + 28, h);
  dc->DrawText(QString::number(count_), &count, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  dc->SelectObject(old);
}

// The measures follow the height. For h 47 the photo is 37 by 37 and the texts start at x 52, the
// line in the upper half down to y 23 and the sender's name below it. The line stops further left
// than the name, by h + 22 pixels.
void CLastTalkView::PaintStandard(CDC* dc, const CRect& inner) {
  Gdiplus::Graphics graphics(dc);
  const int w = inner.Width(), h = inner.Height();
  const int jumpWidth = jumpButton_.m_hWnd != 0 ? jumpButton_.GetImageWidth() : 0;
  if (!senderId_.isEmpty() && photo_) graphics.DrawImage(photo_.get(), 5, 5, h - 10, h - 10);
  CFont* old = dc->SelectObject(static_cast<CFont*>(textFont_));
  if (!text_.isEmpty()) {
    dc->SetTextColor(RGB(0, 0, 0));
    CRect text(h + 5, 0, w - h - jumpWidth - 32, h / 2);
    dc->DrawText(text_, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (!senderName_.isEmpty()) {
    dc->SelectObject(static_cast<CFont*>(nameFont_));
    dc->SetTextColor(RGB(0x37, 0x37, 0x37));
    CRect name(h + 5, h / 2, w - 10 - jumpWidth, h);
    dc->DrawText(senderName_, &name, DT_SINGLELINE | DT_TOP | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  dc->SelectObject(old);
}

// The owner is not owned by the balloon, and its window is tested before posting; without one the
// click is dropped.
void CLastTalkView::PostToOwner(UINT message) {
  if (owner_ != nullptr && owner_->m_hWnd != 0) owner_->PostMessage(message, 0, 0);
}

void CLastTalkView::OnJumpClicked() { PostToOwner(UM_BALLOON_CLICKED); }
void CLastTalkView::OnLastReadClicked() { PostToOwner(UM_GOTO_LAST_READ); }

// SITE11 reacts on its two buttons only; the standard balloon on a press anywhere.
void CLastTalkView::OnLButtonDown(UINT, CPoint point) {
  if (!site11_) {
    PostToOwner(UM_BALLOON_CLICKED);
    return;
  }
  if (jumpRect_.PtInRect(point)) {
    PostToOwner(UM_BALLOON_CLICKED);
  } else if (lastReadRect_.PtInRect(point)) {
    PostToOwner(UM_GOTO_LAST_READ);
  }
}
