// The system alert window: the frame placed beside the main window, the view's
// header rows, body, buttons, the read mark it sets and its two looks.
#include "alerts/system_alert_window.h"

#include <QFileInfo>
#include <algorithm>
#include <QUrl>

#include "common/browser_open.h"
#include "common/date_display.h"
#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/messenger_mgr.h"
#include "common/screen_geometry.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/site_sso_link.h"
#include "platform/draw/dc.h"
#include "platform/draw/window_dc.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

// Shows one system alarm in a window of its own: the frame picks a place beside the main window,
// or the screen centre, and hands the alarm id to the view. While it is created, the view reads
// the alarm from the store, fills the header rows, body and buttons, and marks an unread alarm as
// read. The id must therefore be set on the frame before its creation and on the view before
// CreateView. A site value chooses between two looks, which differ in layout, title band and
// height. Buttons close the window by posting to the frame, and a JSON body can add a button for a
// situation diagram.
constexpr int kWidth = 400;
constexpr int kHeight = 400;
// The height in the pop-up look; the width is the same in both looks.
constexpr int kPopupHeight = 300;
const char* const kDetailNames[] = {"Type", "Keyword", "DetailScreen", "DetailCondition", "SituationDiagram",
                                    "SituationDiagram_YN"};
// The situation-diagram page below its host.
const char kDiagramPath[] = ":8080/websquare/websquare.jsp?w2xPath=/ui/CF/SI/COM/CFSISMMain.xml&param=";

// The alarm's fields as GetAlarm gives them.
enum AlarmField { kId = 0, kSender = 2, kDate = 3, kTitle = 4, kBody = 5, kUrl = 6, kRead = 7, kType = 8 };

// The frame asks this for its height before the view exists; the view asks once in OnCreate and
// keeps the answer for layout and painting.
bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

// A field past the end reads as empty, so an alarm that was not found gives an empty window
// instead of an index error.
CString FieldOf(const CStringArray& fields, int index) { return fields.size() > index ? fields[index] : CString(); }

}  // namespace

CString SystemAlertTitleText(const CString& title) {
  // A title that carries its text in a b tag followed by a blank line gives the tag's content; any
  // other gives its first line. "<b>Disk full</b>\n\nDrive D" becomes "Disk full", and "Disk
  // full\nDrive D" does too.
  if (title.contains(QLatin1String("</b>\n\n"))) return ExtractTagContent(title, QStringLiteral("b"));
  const qsizetype feed = title.indexOf(QLatin1Char('\n'));
  return feed >= 0 ? title.left(feed) : title;
}

bool SystemAlertHasLink(const CString& url) {
  // The open button's visibility and its place in the default layout both depend on this, so they
  // agree. "NoURL" must match exactly, while the logout marker counts anywhere in the address.
  return !url.isEmpty() && url != QLatin1String("NoURL") && !url.contains(QLatin1String("#$LOGOUT_SERVICE$"));
}

// The detail value travels inside a query: it is percent-encoded so that its own
// "&", "#" or spaces cannot cut or change the address.
CString SituationDiagramAddress(const CString& value) {
  // A host of blanks only counts as none, and the empty result tells the caller there is nothing
  // to open.
  const CString host = ReadSetting("NOTIFICATION", "SITUATION_DIAGRAM_HOST", "Client.ini", CString()).trimmed();
  if (host.isEmpty()) return CString();
  // For example "a&b c" travels as "a%26b%20c".
  return QStringLiteral("http://") + host + QLatin1String(kDiagramPath) +
         QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// ---- the view ----

BEGIN_MESSAGE_MAP(CSystemAlertView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_SYSTEM_ALERT_CLOSE, &CSystemAlertView::OnCloseCommand)
  ON_BN_CLICKED(IDC_SYSTEM_ALERT_DISMISS, &CSystemAlertView::OnCloseCommand)
  ON_BN_CLICKED(IDC_SYSTEM_ALERT_OPEN, &CSystemAlertView::OnOpenCommand)
  ON_BN_CLICKED(IDC_SYSTEM_ALERT_DIAGRAM, &CSystemAlertView::OnDiagramCommand)
END_MESSAGE_MAP()

int CSystemAlertView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // Read once, so layout and painting stay with one look for the life of the window.
  popupStyle_ = PopupStyle();
  if (popupStyle_) {
    // Both images are optional. Without its file the pointer stays null, and DrawContent fills the
    // band with the site colour or starts the title at the left margin.
    if (QFileInfo::exists(GetSkinImagePath("img_title_bg.png"))) titleBackground_ = qv::LoadSkinImage("img_title_bg.png");
    if (QFileInfo::exists(GetSkinImagePath("img_toplogo.png"))) logo_ = qv::LoadSkinImage("img_toplogo.png");
    if (titleBackground_) bandHeight_ = static_cast<int>(titleBackground_->GetHeight());
    // The frame's caption takes the height of the band drawn from the image, so the two cover the
    // same area.
    if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(GetParent())) frame->SetCaptionHeight(bandHeight_);
  }
  CStringArray fields;
  CDBEmulator::GetInstance().GetAlarm(alarmId_, fields);
  CGdiMgr& gdi = CGdiMgr::GetInstance();
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  titleFont_ = gdi.GetFont(16, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 0, face);
  labelFont_ = gdi.GetFont(17, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, face);
  bodyFont_ = gdi.GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, face);
  const COLORREF accent = qv::SiteProfile().Get(&SiteProfileValues::mainColour);
  close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_SYSTEM_ALERT_CLOSE);
  close_.SetSkin(GetSkinImagePath("btn_top_close.png"), accent, RGB(255, 255, 255), 12, TRUE);
  SetToolTipText(&close_, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  CreateHeaderRow(titleLabel_, titleField_, QStringLiteral("제 　 목"),
                  SystemAlertTitleText(FieldOf(fields, kTitle)), IDC_SYSTEM_ALERT_TITLE);
  CreateHeaderRow(timeLabel_, timeField_, QStringLiteral("발신시간"),
                  FormatDisplayDateTime(FieldOf(fields, kDate), false, false), IDC_SYSTEM_ALERT_TIME);
  CreateHeaderRow(senderLabel_, senderField_, QStringLiteral("발 신 자"), FieldOf(fields, kSender),
                  IDC_SYSTEM_ALERT_SENDER);
  // Also fills details_, which the diagram button below depends on.
  FillBody(FieldOf(fields, kBody));
  url_ = FieldOf(fields, kUrl);
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  // Created even without a link, only not visible, so that the layouts can measure it and place
  // it.
  open_.Create(Text("ST_GO_URL_CAPTION", u"열기"), WS_CHILD | (SystemAlertHasLink(url_) ? WS_VISIBLE : 0),
               CRect(0, 0, 0, 0), this, IDC_SYSTEM_ALERT_OPEN);
  open_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255), buttonText, 16, TRUE);
  dismiss_.Create(QStringLiteral("닫기"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_SYSTEM_ALERT_DISMISS);
  dismiss_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 16, TRUE);
  // With no fields the alarm was not found, and there is nothing to mark.
  if (!fields.isEmpty()) MarkReadWhenUnread(FieldOf(fields, kRead));
  const auto diagram = details_.find(QStringLiteral("SituationDiagram_YN"));
  // The button exists only for a "Y"; the layouts and OnSize therefore test its handle apart from
  // the others.
  if (diagram != details_.end() && diagram->second == QLatin1String("Y")) {
    diagram_.Create(QStringLiteral("상황도시"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_SYSTEM_ALERT_DIAGRAM);
    diagram_.SetSkin(GetSkinImagePath("form_btn_red.png"), RGB(255, 255, 255), RGB(0xE3, 0x05, 0x05), 16, TRUE);
  }
  return 0;
}

void CSystemAlertView::CreateHeaderRow(CUSkinLabel& label, CUSkinEdit& field, const CString& caption,
                                       const CString& value, UINT id) {
  // The grey 0xF2F2F2 of label and field is the one DrawContent fills the header with. Positions
  // are left empty until the first layout.
  label.CreateLabel(CRect(0, 0, 0, 0), this, 0xFFF2F2F2, 0xFF000000, 17, 0, FALSE, CString());
  label.SetText(caption);
  field.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id);
  field.CreateEdit(CString(), CString(), CString(), RGB(0xF2, 0xF2, 0xF2), RGB(0, 0, 0), 17, 0, FALSE, CString(),
                   RGB(0x99, 0x99, 0x99), 255, 1, FALSE, RGB(0xF2, 0xF2, 0xF2), FALSE);
  field.SetEditable(FALSE);
  field.SetText(QStringLiteral(":  ") + value);
}

// A JSON body gives its detail values, and its DOC_DESC replaces the shown text.
void CSystemAlertView::FillBody(const CString& stored) {
  // The stored text is the fallback, so a JSON body without DOC_DESC is shown as it is.
  CString text = stored;
  if (IsJsonText(stored)) {
    for (const char* name : kDetailNames) {
      const CString value = GetJsonString(stored, QLatin1String(name));
      // Empty values are left out, so a lookup in details_ finds either a real value or nothing.
      if (!value.isEmpty()) details_[QLatin1String(name)] = value;
    }
    const CString description = GetJsonString(stored, QStringLiteral("DOC_DESC"));
    if (!description.isEmpty()) text = description;
  }
  body_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_READONLY | ES_MULTILINE, CRect(0, 0, 0, 0), this,
               IDC_SYSTEM_ALERT_BODY);
  body_.SetTextColor(RGB(0x33, 0x33, 0x33));
  if (bodyFont_ != nullptr) body_.SetFont(bodyFont_);
  body_.AppendTextWithEmoticons(text);
  // Puts the caret back before the first character after the text was appended.
  body_.SetSelection(0, 0);
}

void CSystemAlertView::MarkReadWhenUnread(const CString& readFlag) {
  // Only an exact "N" counts as unread; an empty or other flag changes nothing and sends nothing.
  if (readFlag != QLatin1String("N")) return;
  // The local mark does not depend on the mobile settings; the two requests below are each sent
  // under their own condition.
  CDBEmulator::GetInstance().SetAlarmRead(alarmId_, true);
  CProcessor& processor = CProcessor::GetInstance();
  if (IsMobilePushCountOn() && Switches().notifyTotalCount.load() == 2) processor.RequestBadgeCount(QStringLiteral("1"));
  if (Switches().useMobile.load() != 0) processor.SendAlarmRead(GetMyUserId(), alarmId_);
}

void CSystemAlertView::OnDestroy() {
  // The images are released with the window; DrawContent tests each pointer before it draws.
  titleBackground_.reset();
  logo_.reset();
  CUSkinView::OnDestroy();
}

void CSystemAlertView::PostCloseToFrame() {
  // Posted, not sent: the callers run inside a button's click, and the frame with its buttons must
  // not be destroyed before that handler returns.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}

void CSystemAlertView::OnCloseCommand() { PostCloseToFrame(); }

// The POST flag is bit 0x40 of the type read as a decimal number.
void CSystemAlertView::OnOpenCommand() {
  CStringArray fields;
  // The alarm is read again for its type, while the link is the one kept since creation. If the
  // alarm has gone meanwhile, the type is empty and the link opens without the POST flag.
  CDBEmulator::GetInstance().GetAlarm(alarmId_, fields);
  const CString type = FieldOf(fields, kType);
  // "64" and "65" set the flag, "32" does not; text that is not a number counts as 0.
  OpenSiteSsoLink(url_, CString(), (type.toInt() & 0x40) != 0, type);
  PostCloseToFrame();
}

void CSystemAlertView::OnDiagramCommand() {
  const auto value = details_.find(QStringLiteral("SituationDiagram"));
  // A missing detail value still opens the page, with an empty parameter. Unlike the open button,
  // this one leaves the alert window open.
  const CString address = SituationDiagramAddress(value != details_.end() ? value->second : CString());
  if (address.isEmpty()) {
    DebugLog("the situation diagram has no host (Client.ini [NOTIFICATION] SITUATION_DIAGRAM_HOST): nothing opens\n");
    return;
  }
  OpenUrlInBrowser(address, false, 1000, 800, false, false, true);
}

// ---- layout ----

void CSystemAlertView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // Sizes can arrive before the controls exist. The dismiss button is created after the labels,
  // body and open button, so its handle stands for all of them.
  if (dismiss_.GetSafeHwnd() == 0 || cx == 0 || cy == 0) return;
  if (popupStyle_) LayOutPopup(cx, cy);
  else LayOutDefault(cx, cy);
}

void CSystemAlertView::LayOutDefault(int cx, int cy) {
  // The site chooses which header rows appear; HeaderHeight reads the same bits, so the grey area
  // grows with the rows placed here.
  const int bits = qv::SiteProfile().Get(&SiteProfileValues::alarmHeaderBits);
  const int fieldX = 87;
  const int rowHeight = 16;
  int y = 53;
  auto place = [&](CUSkinLabel& label, CUSkinEdit& field, int labelWidth, bool shown) {
    label.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    field.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    // A hidden row takes no space, because y moves on only for shown rows.
    if (!shown) return;
    label.MoveWindow(10, y, labelWidth, rowHeight);
    field.MoveWindow(fieldX, y, std::max(cx - 10 - fieldX, 0), rowHeight);
  };
  place(titleLabel_, titleField_, 70, (bits & ALARM_HEADER_TITLE) != 0);
  if ((bits & ALARM_HEADER_TITLE) != 0) y = 78;
  place(timeLabel_, timeField_, 73, (bits & ALARM_HEADER_TIME) != 0);
  if ((bits & ALARM_HEADER_TIME) != 0) y += 25;
  place(senderLabel_, senderField_, 70, (bits & ALARM_HEADER_SENDER) != 0);
  // With all three rows they stand at 53, 78 and 103 and y ends at 134, so the body starts at 144.
  // With the sender alone it stands at 53 and the body starts at 94.
  if ((bits & ALARM_HEADER_SENDER) != 0) y += 31;
  // The body stops 50 pixels above the bottom, where DrawContent draws the footer line. With all
  // rows and a client height of 400 it is 400 - 50 - 144 = 206 high.
  body_.MoveWindow(10, y + 10, std::max(cx - 20, 0), std::max(cy - 50 - (y + 10), 0));
  int right = cx - 10;
  const int bottom = cy - 10;
  auto placeButton = [&](CUSkinButton& button, int width) {
    const int height = button.GetImageHeight();
    button.MoveWindow(right - width, bottom - height, width, height);
    // Buttons are placed from right to left with gaps of 5, so the order of the calls is their
    // order on screen.
    right -= width + 5;
  };
  placeButton(dismiss_, dismiss_.GetImageWidth());
  // Without a link the open button takes no space, and the diagram button moves up to the dismiss
  // button.
  if (SystemAlertHasLink(url_)) {
    CClientDC dc(&open_);
    const int caption = dc.GetTextExtent(open_.GetText()).cx + 10;
    // The wider of caption and image wins: a caption measured at 80 needs 90, which beats an image
    // of 70.
    placeButton(open_, std::max(caption, open_.GetImageWidth()));
  }
  if (diagram_.GetSafeHwnd() != 0) placeButton(diagram_, diagram_.GetImageWidth());
  close_.MoveWindow(cx - 10 - close_.GetImageWidth(), 10, close_.GetImageWidth(), close_.GetImageHeight());
}

// The pop-up style places every header row; the situation-diagram button stands 5
// pixels left of the open button.
void CSystemAlertView::LayOutPopup(int cx, int cy) {
  // Everything in the header hangs on the band's height. With a band of 40 the rows stand at 49,
  // 71 and 93 and the body starts at 136.
  const int o = bandHeight_ + 9;
  int row = 0;
  for (auto [label, field] : {std::pair{&titleLabel_, &titleField_}, std::pair{&timeLabel_, &timeField_},
                              std::pair{&senderLabel_, &senderField_}}) {
    label->ShowWindow(SW_SHOW);
    field->ShowWindow(SW_SHOW);
    label->MoveWindow(10, o + 22 * row, 70, 16);
    field->MoveWindow(90, o + 22 * row, std::max(cx - 100, 0), 16);
    ++row;
  }
  body_.MoveWindow(10, o + 87, std::max(cx - 20, 0), std::max(cy - 50 - (o + 87), 0));
  const int openWidth = open_.GetImageWidth();
  // The open button ends 5 pixels before the dismiss button, whose left edge is cx - 70. It is
  // placed even while hidden, so the diagram button stands in the same place with or without a
  // link.
  open_.MoveWindow(cx - openWidth - 75, cy - 40, openWidth, 30);
  dismiss_.MoveWindow(cx - 70, cy - 40, 60, 30);
  if (diagram_.GetSafeHwnd() != 0) {
    const int width = diagram_.GetImageWidth();
    diagram_.MoveWindow(cx - openWidth - 75 - 5 - width, cy - 40, width, 30);
  }
  close_.MoveWindow(cx - 10 - close_.GetImageWidth(), 7, close_.GetImageWidth(), close_.GetImageHeight());
}

// ---- painting ----

int CSystemAlertView::HeaderHeight() const {
  const int bits = popupStyle_ ? 7 : qv::SiteProfile().Get(&SiteProfileValues::alarmHeaderBits);
  int height = popupStyle_ ? 76 : 0;
  // In the default look each shown row adds 30: title and time give 60, so the grey runs from 42
  // to 102 and the line below it is drawn at 103.
  for (int bit : {ALARM_HEADER_TITLE, ALARM_HEADER_TIME, ALARM_HEADER_SENDER})
    if ((bits & bit) != 0) height += 30;
  return height;
}

void CSystemAlertView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  int textLeft = 10;
  if (popupStyle_ && titleBackground_) {
    graphics->DrawImage(titleBackground_.get(), 0, 0, w, bandHeight_);
  } else {
    dc->FillSolidRect(0, 0, w, 42, qv::SiteProfile().Get(&SiteProfileValues::mainColour));
  }
  if (popupStyle_ && logo_) {
    graphics->DrawImage(logo_.get(), 0, 0, static_cast<int>(logo_->GetWidth()), static_cast<int>(logo_->GetHeight()));
    // The caption text starts where the logo ends, so the two do not overlap.
    textLeft = static_cast<int>(logo_->GetWidth());
  }
  const int band = popupStyle_ ? bandHeight_ : 42;
  if (titleFont_ != nullptr) {
    CFont* previous = dc->SelectObject(titleFont_);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    CRect text(textLeft, 0, w - 10, band);
    dc->DrawText(QStringLiteral("시스템 알림"), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The DC belongs to the caller, so it gets its earlier font back.
    dc->SelectObject(previous);
  }
  dc->FillSolidRect(0, band - 1, w, 1, RGB(255, 255, 255));
  const int header = HeaderHeight();
  dc->FillSolidRect(0, band, w, header, RGB(0xF2, 0xF2, 0xF2));
  dc->FillSolidRect(0, popupStyle_ ? 107 : band + header + 1, w, 1, RGB(0xDB, 0xDB, 0xDB));
  // The footer takes the last 50 pixels, a line and 49 of grey, which both layouts keep free of
  // the body.
  dc->FillSolidRect(0, h - 50, w, 1, RGB(0xDB, 0xDB, 0xDB));
  dc->FillSolidRect(0, h - 49, w, 49, RGB(0xF2, 0xF2, 0xF2));
}

// ---- the frame ----

BEGIN_MESSAGE_MAP(CSystemAlertWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CSystemAlertWindow::ShowAlarm(const CString& alarmId) {
  // Set before CreateFrame, whose creation runs OnCreate, where the id is passed on to the view.
  alarmId_ = alarmId;
  const int height = PopupStyle() ? kPopupHeight : kHeight;
  CRect rect;
  CWnd* main = CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd());
  // A hidden or minimized main window gives no useful position, so the alert is centred on the
  // screen instead.
  if (main != nullptr && main->IsWindowVisible() && !main->IsIconic()) {
    CRect mainRect;
    main->GetWindowRect(&mainRect);
    // A gap of 10 to the left of the main window, tops level: a main window at 1000 puts the alert
    // from 590 to 990. With the main window at 200 it would start at -210;
    // ShowSystemAlertWindowFor calls KeepInWorkArea afterwards for such cases.
    rect = CRect(mainRect.left - 10 - kWidth, mainRect.top, mainRect.left - 10, mainRect.top + height);
  } else {
    RECT area;
    GetTaskbarAwareScreenRect(&area, false);
    // Adding area.left keeps the centre right on an area that does not start at 0. For 0 to 1920
    // the left edge is (1920 - 400) / 2 = 760.
    const int left = area.left + (area.right - area.left - kWidth) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    rect = CRect(left, top, left + kWidth, top + height);
  }
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

int CSystemAlertWindow::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(kSystemAlertWindowKind);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetWindowText(QStringLiteral("시스템 알림"));
  // The view reads the alarm during its own creation, so the id has to be there before CreateView.
  view_.SetAlarmId(alarmId_);
  CRect r;
  GetClientRect(&r);
  // -1 makes the frame's creation fail too, so no empty frame is left when the view cannot be
  // made.
  if (!view_.CreateView(r, this, RGB(255, 255, 255), 0, TRUE)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CSystemAlertWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // The frame may be sized before OnCreate has made the view; after that the view fills the whole
  // client area.
  if (view_.GetSafeHwnd() != 0) view_.MoveWindow(0, 0, cx, cy);
}

HWND ShowSystemAlertWindowFor(const CString& alarmId) {
  auto* window = new CSystemAlertWindow();
  // A failed creation ends with 0 and no window object left; otherwise the caller gets the handle,
  // not the object.
  if (!window->ShowAlarm(alarmId)) {
    delete window;
    return 0;
  }
  // The position is corrected while the window is still hidden, so it does not visibly jump.
  window->KeepInWorkArea();
  window->ShowWindow(SW_SHOW);
  window->BringToForeground();
  return window->GetSafeHwnd();
}
