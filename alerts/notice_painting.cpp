// How a toast draws itself, both looks, and where the hit areas of its cancel link,
// hang-up button and content come from: they are laid out by the paint, so a click
// meets what the user sees. The first generation draws its bands, picture and texts
// itself; the second draws the title bar image, the logo, the title and the picture,
// and its text control paints the marked-up text.
#include "alerts/notice_content.h"
#include "alerts/notice_layout.h"
#include "alerts/notice_window.h"
#include "common/message_markup.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "platform/draw/window_dc.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_routines.h"

namespace {

constexpr int kBandHeight = CNoticeWindow::kFirstBandHeight;
const COLORREF kMessageGrey = RGB(51, 51, 51);
const COLORREF kSecondBorder = RGB(13, 65, 173);

Gdiplus::Color ColourOf(COLORREF colour) {
  Gdiplus::Color c;
  c.SetFromCOLORREF(colour);
  return c;
}

// A 1-pixel line around the client area as four one-pixel bands: the pixels of an
// outlined rectangle, filled where a stroke costs many times more (a burst of
// toasts paints one each).
void DrawEdge(Gdiplus::Graphics& graphics, COLORREF colour, int w, int h) {
  const Gdiplus::SolidBrush brush(ColourOf(colour));
  graphics.FillRectangle(&brush, 0, 0, w, 1);
  graphics.FillRectangle(&brush, 0, h - 1, w, 1);
  graphics.FillRectangle(&brush, 0, 0, 1, h);
  graphics.FillRectangle(&brush, w - 1, 0, 1, h);
}

int ImageWidth(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetWidth()) : 0; }
int ImageHeight(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetHeight()) : 0; }

// Text in a rectangle: one line with an ellipsis, or wrapped when it is two lines high.
void DrawText(Gdiplus::Graphics& graphics, const CString& text, CUFont* font, const CRect& rect, COLORREF colour,
              bool singleLine, bool verticalCentre = false) {
  if (font == nullptr || text.isEmpty()) return;
  Gdiplus::StringFormat format;
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  if (verticalCentre) format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  const Gdiplus::SolidBrush brush(ColourOf(colour));
  static const int kOneLine = 1;
  DrawStringWithGdiInRect(&graphics, text, font, rect, &format, &brush, singleLine ? &kOneLine : nullptr,
                          verticalCentre, false);
}

CString FirstTitle(const CString& text, const CString& configuredTitle) {
  if (text.contains(QStringLiteral("</b>\n\n"))) return ExtractTagContent(text, QStringLiteral("b"));
  return configuredTitle;
}

bool ShowsSenderOnly(const CString& mode) {
  return mode == QLatin1String("USER") || mode == QLatin1String("USER+MESSAGE");
}

// The first generation's sender sentence by kind and mode, and whether it takes the
// lower rectangle.
struct SenderSentence {
  CString text;
  bool lower = false;
};

SenderSentence ArrivalSentence(const CString& mode, const CString& name, const CString& withSender,
                               const CString& withoutSender) {
  CString sentence = withSender;
  sentence.replace(QStringLiteral("[USERNAME]"), name);
  if (mode == QLatin1String("USER_MESSAGE")) return {sentence, false};
  if (ShowsSenderOnly(mode)) return {sentence, true};
  return {withoutSender, true};
}

SenderSentence FirstSenderSentence(WORD kind, const CString& mode, const CString& name, bool readReceipt) {
  switch (kind) {
    case TOAST_NOTE:
      if (readReceipt) return {name + Text("ST_NOTICE_RECEIVE_MESSAGE2_READ_NOTIFY", u"님이 쪽지를 확인했습니다."), true};
      return ArrivalSentence(mode, name, Text("ST_NOTICE_RECEIVE_MESSAGE", u"[USERNAME]님으로부터 쪽지가 도착하였습니다."),
                             QStringLiteral(u"새 쪽지가 도착했습니다."));
    case TOAST_CHAT:
      return ArrivalSentence(mode, name, Text("ST_NOTICE_RECEIVE_TALK", u"[USERNAME]님으로부터 대화가 도착하였습니다."),
                             QStringLiteral(u"새 대화가 도착했습니다."));
    case TOAST_CONFERENCE_CHAT:
      return ArrivalSentence(mode, name,
                             Text("ST_NOTICE_RECEIVE_CONFERENCE_TALK", u"[USERNAME]님으로부터 회의실대화가 도착하였습니다."),
                             QStringLiteral(u"[회의실]새 대화가 도착했습니다."));
    case TOAST_CALL_INCOMING:
    case TOAST_CALL_DIALLING:
      return {Text(kind == TOAST_CALL_INCOMING ? "ST_NOTICE_TYPE_CALL" : "ST_NOTICE_TYPE_CALLING", u"전화")};
    case TOAST_SIGN_IN:
    case TOAST_NOTICE:
      return {QStringLiteral(u"알림")};
    case TOAST_REMOTE:
    case TOAST_REMOTE_NOTICE:
      return {QStringLiteral(u"원격제어")};
    case TOAST_CALL_MISSED:
      return {Text("ST_NOTICE_TYPE_CALL_AWAY", u"부재중 전화")};
    case TOAST_VIDEO:
      return {QStringLiteral(u"화상대화")};
    case TOAST_CALL_RESERVATION:
      return {Text("ST_NOTICE_TYPE_CALL_RESERVATION", u"전화 예약")};
    case TOAST_CALL_CONNECTED_OUT:
    case TOAST_CALL_CONNECTED_IN:
      return {Text("ST_NOTICE_TYPE_ON_THE_CALL", u"전화")};
    default:
      return {};
  }
}

CString SecondTitle(WORD kind, bool readReceipt) {
  switch (kind) {
    case TOAST_NOTE:
      return readReceipt ? QStringLiteral(u"쪽지 수신확인") : QStringLiteral(u"쪽지");
    case TOAST_CHAT:
      return Text("ST_NOTICE_TITLE_TALK", u"1:N 대화");
    case TOAST_SIGN_IN:
      return QStringLiteral(u"로그인");
    case TOAST_CONFERENCE_CHAT:
      return QStringLiteral(u"대화방");
    default:
      return CString();
  }
}

bool IsChatOrNote(WORD kind) { return kind == TOAST_NOTE || kind == TOAST_CHAT || kind == TOAST_CONFERENCE_CHAT; }

}  // namespace

CString CNoticeWindow::ConfiguredNoticeTitle() {
  const CString appDefault = IsSite11Edition() ? QStringLiteral("Zelmora")
                                               : qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault);
  const CString app = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"), appDefault);
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("NOTICE_TITLE"), app);
}

void CNoticeWindow::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics graphics(&dc);
  if (IsSecondGeneration()) {
    PaintSecondGeneration(graphics, client);
  } else {
    PaintFirstGeneration(dc, graphics, client);
  }
}

void CNoticeWindow::PaintSecondGeneration(Gdiplus::Graphics& graphics, const CRect& client) {
  const int w = client.Width(), h = client.Height();
  const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  graphics.FillRectangle(&white, 0, 0, w, h);
  DrawEdge(graphics, kSecondBorder, w, h);
  if (titleImage_) graphics.DrawImage(titleImage_.get(), 0, 0, w, titleHeight_);
  if (logoImage_) graphics.DrawImage(logoImage_.get(), 0, 0);
  const CString title = SecondTitle(param_.kind, param_.sixth != 0);
  if (!title.isEmpty()) {
    CRect closeRect;
    if (closeButton_.GetSafeHwnd() != 0) closeButton_.GetWindowRect(&closeRect);
    const CRect band(ImageWidth(logoImage_.get()) + 4, 2, w - closeRect.Width() - 11, titleHeight_ + 2);
    DrawText(graphics, title, smallFont_, band, RGB(255, 255, 255), true, true);
  }
  if (photo_) {
    const int h0 = DefaultNoticeSize().cy;
    graphics.DrawImage(photo_.get(), 15, titleHeight_ + (h0 - ImageHeight(photo_.get()) - titleHeight_) / 2);
  }
}

void CNoticeWindow::PaintFirstGeneration(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client) {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const int w = client.Width(), h = client.Height();
  const bool notice = IsSystemNoticeKind(param_.kind);
  if (notice) {
    const Gdiplus::SolidBrush band(ColourOf(profile.toastNoticeColour));
    graphics.FillRectangle(&band, 0, 0, w, h);
  }
  // Notices keep their band colour where the white close image sits.
  const Gdiplus::SolidBrush band(ColourOf(notice ? profile.toastNoticeColour : profile.toastTitleColour));
  graphics.FillRectangle(&band, 0, 0, w, kBandHeight);
  const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  graphics.FillRectangle(&white, 0, kBandHeight, w, h - kBandHeight);
  contentRect_ = CRect(0, kBandHeight, w, h);

  const bool column = PhotoColumnShown();
  const int m = column ? 90 : 20;
  // The layout rectangles are (x, y, width, height), as the text drawer takes them.
  const CRect titleRect(10, 2, 10 + w - m, 2 + kBandHeight);
  // A system notice with a subject lays its lines out from the toast's top, the subject
  // and its time in the band: the title would stand under them.
  const bool linesFromTheTop = notice && !param_.e.isEmpty();
  if (!linesFromTheTop)
    DrawText(graphics, FirstTitle(param_.a, noticeTitle_), titleFont_, titleRect, profile.toastTitleTextColour, true,
             true);

  // The content's white 1-pixel rounded frame lies wholly on the content's own white
  // fill (its sides and foot under the black edge drawn last): it would change no
  // pixel, and a rounded stroke costs more than all the fills of a toast together.

  if (notice) {
    PaintSystemNotice(dc, graphics, client);
  } else {
    int x = 16;
    if (column) {
      if (photo_) graphics.DrawImage(photo_.get(), 16, 51);
      x = 80;
    }
    hangUpRect_ = CRect();
    if (hangUpImage_ && (param_.kind == TOAST_CALL_DIALLING || param_.kind == TOAST_CALL_CONNECTED_OUT)) {
      hangUpRect_ = CRect(120, 46, 120 + ImageWidth(hangUpImage_.get()), 46 + ImageHeight(hangUpImage_.get()));
      graphics.DrawImage(hangUpImage_.get(), 120, 46);
    }
    PaintFirstSenderLine(dc, graphics, x, w - m);
    PaintFirstMessage(dc, graphics, x, w - m, client);
    PaintCancelLink(dc, graphics, client);
  }
  DrawEdge(graphics, RGB(0, 0, 0), w, h);
}

void CNoticeWindow::PaintFirstSenderLine(CDC&, Gdiplus::Graphics& graphics, int x, int width) {
  const SenderSentence sentence = FirstSenderSentence(param_.kind, showMode_, param_.d, param_.sixth != 0);
  const bool siteHides = qv::SiteProfile().Get(&SiteProfileValues::toastHidePhoto) != 0;
  const int top = sentence.lower ? 51 : (siteHides ? 40 : 35);
  const CRect rect(x, top, x + width, top + (sentence.lower ? 44 : 40));
  // The text drawer keeps one line in a low rectangle and wraps in a taller one.
  DrawText(graphics, sentence.text, titleFont_, rect, kMessageGrey, false, true);
}

void CNoticeWindow::PaintFirstMessage(CDC&, Gdiplus::Graphics& graphics, int x, int width, const CRect& client) {
  const int h0 = DefaultNoticeSize().cy;
  const bool hiddenWithoutColumn =
      hidePhoto_ && qv::SiteProfile().Get(&SiteProfileValues::toastPhotoColumn) == 0;
  const int y = hiddenWithoutColumn ? 80 : 75;
  const CString message = StripNoticePrefixes(param_.a);
  // A read receipt is a note toast: its sentence fills the lower rectangle, as the
  // sender-only sentence does, and the note's text has no place under it.
  if (param_.kind == TOAST_NOTE && param_.sixth != 0) return;
  if (IsChatOrNote(param_.kind)) {
    const CRect rect(x, y, x + width, y + 29 + (size_.cy - h0));
    if (showMode_ == QLatin1String("USER_MESSAGE")) {
      DrawText(graphics, message, messageFont_, rect, kMessageGrey, true);
    } else if (ShowsSenderOnly(showMode_) && !senderDetails_.isEmpty()) {
      // Sites that list the note's sender show its lines in the message's place.
      DrawText(graphics, senderDetails_, messageFont_, CRect(x, y, x + width, client.bottom), kMessageGrey, false);
    }
    return;
  }
  DrawText(graphics, message, messageFont_, CRect(x, y, x + width, client.bottom), kMessageGrey, false);
}

void CNoticeWindow::PaintCancelLink(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client) {
  if (!ToastHasCancelLink(param_.kind, param_.b)) {
    cancelRect_ = CRect();
    return;
  }
  const CString label = QStringLiteral(u"[취소]");
  const CSize extent = messageFont_ != nullptr ? messageFont_->GetTextExtent(&dc, label) : CSize(40, 16);
  const int right = client.right - 20;
  const int top = param_.kind == TOAST_REMOTE ? 35 : client.bottom - 15 - extent.cy;
  cancelRect_ = CRect(right - extent.cx, top, right, top + extent.cy);
  DrawText(graphics, label, messageFont_, cancelRect_, RGB(0, 0, 255), true);
}

void CNoticeWindow::PaintSystemNotice(CDC&, Gdiplus::Graphics& graphics, const CRect& client) {
  const int w = client.Width();
  if (param_.e.isEmpty()) {
    const qsizetype heading = param_.a.indexOf(QStringLiteral("</b>\n\n"));
    const CString body = heading >= 0 ? param_.a.mid(heading + 6) : param_.a;
    DrawText(graphics, body, messageFont_, CRect(10, 45, w - 10, client.bottom - 5), kMessageGrey, false);
    return;
  }
  int y = count_ >= 2 ? 5 : 10;
  DrawText(graphics, param_.e, noticeFont_, CRect(10, y, w - 90, y + 25), kMessageGrey, true);
  DrawText(graphics, timeText_, noticeFont_, CRect(10 + w / 2 + 13, y, w, y + 25), kMessageGrey, true);
  y += 25;
  const CString line = param_.fourth != 0 ? QStringLiteral(u"제  목 : ") + param_.a : param_.a;
  DrawText(graphics, line, noticeFont_, CRect(10, y, w - 10, y + 25), kMessageGrey, true);
  y += 25;
  DrawText(graphics, QStringLiteral(u"발신자 : ") + param_.d, noticeFont_, CRect(10, y, w - 10, y + 25), kMessageGrey,
           true);
  y += 25;
  DrawText(graphics, extraText_, noticeFont_, CRect(10, y, w - 10, y + 25), kMessageGrey, true);
}
