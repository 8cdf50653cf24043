// Showing a stored note in the second-generation view: its sender, receivers and
// body, the pale yellow of an unread note and its read report, the sent note's
// recall link "발신취소" with its press-and-release, and the repaint once an unknown
// sender's record has arrived.
#include <QPalette>
#include <QWidget>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/delegate_recipients.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/queued_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/window_handles.h"
#include "net/directory_messages.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "storage/note_messages.h"
#include "notes/box/note_markup.h"
#include "notes/write/note_view_steps.h"
#include "notes/box/note_read_marking.h"
#include "notes/write/message_view2.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "ui/skin/gdi_mgr.h"

namespace {

// Columns of a note row.
enum Column {
  kId = 0, kSenderId = 1, kSenderName = 2, kSenderPart = 3, kDate = 4, kSubject = 6, kRead = 8, kContent = 9,
  kAttach = 10, kReceivers = 11, kReadComplete = 17, kDeleted = 19, kReservedDate = 20, kHidden = 21
};

constexpr COLORREF kUnreadYellow = RGB(254, 255, 199);
constexpr int kRecallBlockedBit = 0x4000;
constexpr int kHeaderRow = 30;

CString Cell(const CStringArray& row, int column) { return column < row.size() ? row[column] : CString(); }

CUFont* FaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

bool RecallAllowed() {
  return ReadIniCached("MESSAGE", "USE_DELETE_SEND_MESSAGE", "Client.ini", "Y") == QLatin1String("Y");
}

// The recall check is on unless the edition turns it off.
bool RecallCheckOn() { return ReadIniCached("MESSAGE", "USE_RECALL_CHECK", "Client.ini", "Y") != QLatin1String("N"); }

// Drawn text runs a little wider than its measure; a band without this room cuts
// the last letter.
constexpr float kTextSlack = 8;

float TextWidth(Gdiplus::Graphics* graphics, CUFont* font, const CString& text) {
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return 0;
  Gdiplus::RectF bounds;
  graphics->MeasureString(text, -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
  return bounds.Width;
}

void DrawLeft(Gdiplus::Graphics* graphics, CUFont* font, const CString& text, const Gdiplus::RectF& band,
              COLORREF colour) {
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush{Gdiplus::Color(GetRValue(colour), GetGValue(colour), GetBValue(colour))};
  graphics->DrawString(text, -1, font->GetGdiPlusFont(), band, &format, &brush);
}

// The sender as shown: outside SITE11 a "#" reads as a blank.
CString ShownSender(const CString& name) {
  const qsizetype hash = name.indexOf(QLatin1Char('#'));
  if (hash < 0) return name;
  if (IsSite11Edition()) return name.left(hash);
  CString shown = name;
  shown.replace(QLatin1Char('#'), QLatin1Char(' '));
  return shown;
}

void SetBodyBackground(CWnd& body, COLORREF colour) {
  QWidget* widget = body.GetWidget();
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  widget->setPalette(palette);
}

}  // namespace

COLORREF CMessageView2::BodyBackground() const {
  const QWidget* widget = body_.GetWidget();
  if (widget == nullptr) return RGB(255, 255, 255);
  const QColor c = widget->palette().color(QPalette::Base);
  return RGB(c.red(), c.green(), c.blue());
}

void CMessageView2::ShowNote() {
  CStringTable rows;
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SelectMessages(rows, 2, record_.noteKey, 0, 0, 1, CString(), CString(), 0, CString());
  if (rows.GetSize() == 0) return;
  shownRow_.clear();
  for (int column = 0; column <= kHidden; ++column) shownRow_ << rows.GetCell(0, column);
  senderId_ = Cell(shownRow_, kSenderId);
  senderName_ = Cell(shownRow_, kSenderName);
  senderPart_ = Cell(shownRow_, kSenderPart);
  noteDate_ = ServerTimeKeyToLocal(Cell(shownRow_, kDate));
  recalled_ = Cell(shownRow_, kDeleted) == QLatin1String("Y");
  FillRecipientsFromStore(Cell(shownRow_, kReceivers), Cell(shownRow_, kHidden));
  FillBody(Cell(shownRow_, kContent));
  markedRead_ = Cell(shownRow_, kRead) == QLatin1String("N") ? 0 : 1;
  SetBodyBackground(body_, markedRead_ != 0 ? RGB(255, 255, 255) : kUnreadYellow);
  if (markedRead_ == 0 && record_.activateOnOpen != 0) ReportRead();
  recallRect_.SetRectEmpty();
  if (record_.mode == 3 && !recalled_ && RecallAllowed() && (!RecallCheckOn() || HasPendingReaders()))
    recallRect_ = CRect(1, 1, 2, 2);  // placed by the next paint
  AskForSender();
  Invalidate();
}

void CMessageView2::FillRecipientsFromStore(const CString& receivers, const CString& hidden) {
  CString list = receivers;
  if (hidden == QLatin1String("Y") && record_.mode == 5) FilterOwnAndGroupEntries(list);
  CStringArray names;
  const CStringArray ids = ListStoredReceivers(recipients_, list, true, &names);
  recipients_.SetWindowText(QStringLiteral(u"수신자 : ") + names.join(QLatin1Char(',')));
  receiverIds_ = ids.join(QLatin1Char(','));
  if (CUSkinButton* removeAll = Button(kRemoveAll))
    removeAll->ShowWindow(!ids.isEmpty() && Reads() ? SW_SHOW : SW_HIDE);
  recipients_.Relayout();
}

void CMessageView2::FillBody(const CString& content) {
  const CString rich = ViewerRichText(body_, content);
  body_.ResetInputFont();
  if (!body_.AppendRtfOrText(rich)) AppendPlainPartOf(body_, content);
  body_.SetSel(0, 0);
  // Pictures of the note show inline once they are here.
  if (body_.IsPreviewMode() == 0) OnPreviewCommand();
}

void CMessageView2::ReportRead() {
  if (record_.mode == 2 || shownRow_.isEmpty() || Cell(shownRow_, kRead) != QLatin1String("N")) return;
  const CString noteId = Cell(shownRow_, kId);
  const CString receivers = Cell(shownRow_, kReceivers);
  CString addressees = senderId_;
  if (Switches().useMobile.load() != 0) addressees += QLatin1Char(',') + GetMyUserId();
  const bool addressed = receivers.contains(GetMyUserId()) ||
                         (record_.mode == 5 && receivers.contains(QLatin1String("{GROUP")));
  if (addressed) ServerNoteReadReports().SendMessageRead(addressees, noteId);
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SetMessageRead(noteId, 1);
  shownRow_[kRead] = QStringLiteral("Y");
  if (Cell(shownRow_, kReadComplete) == QLatin1String("Y")) {
    SendReadReceiptNote(noteId, senderId_, senderName_);
  } else {
    CStringTable readers;
    if (store.GetReadNotifyReceivers(readers, noteId))
      for (int row = 0; row < readers.GetSize(); ++row)
        if (IsSameUserId(readers.GetCell(row, 0), GetMyUserId())) SendReadReceiptNote(noteId, senderId_, senderName_);
  }
  if (Switches().useServerDatabase.load() & SDB_MESSAGE)
    ServerNoteReadReports().RequestBadgeCount(QString::number(store.GetUnreadCount(CString(), false, false, false)));
  markedRead_ = 1;
  SetBodyBackground(body_, RGB(255, 255, 255));
  PostRowRead();
  Invalidate();
}

// The note tab and the notes box mark the row read.
void CMessageView2::PostRowRead() {
  for (const HWND target : {GetNoteTabWindow(), GetNoteBoxWindow()}) {
    if (target != 0) qv::PostOwnedInLParam(target, UM_NOTE_ROW_CHANGED, 1, std::make_unique<CString>(record_.noteKey));
  }
}

bool CMessageView2::HasPendingReaders() const {
  return CDBEmulator::GetInstance().HasPendingReaders(record_.noteKey) != 0;
}

// One request per unknown sender: painting only reads the cache, and the record's
// arrival repaints.
void CMessageView2::AskForSender() {
  if (senderAsked_ || senderId_.isEmpty() || CDBEmulator::GetInstance().FindUser(senderId_) != nullptr) return;
  senderAsked_ = true;
  QueueWindowForKey(senderId_, GetSafeHwnd());
  CProcessor::GetInstance().RequestUserInfo(CStringArray{senderId_});
}

LRESULT CMessageView2::OnUserInfoReady(WPARAM, LPARAM) {
  Invalidate();
  return 0;
}

void CMessageView2::Recall() {
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kRecallBlockedBit) != 0) {
    ShowAlertBox(CResourceMgr::GetInstance().GetString("ST_NO_PERMISSION", QStringLiteral(u"해당 권한이 없습니다.")),
                 GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd());
    return;
  }
  recalled_ = true;
  recallRect_.SetRectEmpty();
  // The server takes the note's reserved time with the recall, so that a note not
  // yet delivered is withdrawn too.
  CProcessor::GetInstance().SendCollectUnread(record_.noteKey, RemoveOwnIdFromList(receiverIds_),
                                              Cell(shownRow_, kReservedDate));
  CDBEmulator::GetInstance().UpdateMessage(record_.noteKey, Cell(shownRow_, kSubject));
  Invalidate();
}

LRESULT CMessageView2::OnNoteReadBy(WPARAM wParam, LPARAM) {
  const CString key = qv::TakePostedValue<CString>(wParam);
  if (key != record_.noteKey || recalled_) return 0;
  if (RecallAllowed() && RecallCheckOn() && !HasPendingReaders()) {
    recallRect_.SetRectEmpty();
    Invalidate();
  }
  return 0;
}

void CMessageView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int top = GetTitleHeight();
  if (markedRead_ == 0 && Reads()) {
    CRect bodyArea;
    body_.GetWindowRect(&bodyArea);
    ScreenToClient(&bodyArea);
    dc->FillSolidRect(&bodyArea, kUnreadYellow);
  }
  DrawBanner(dc, graphics);
  if (!Reads() || shownRow_.isEmpty()) return;
  CUFont* normal = FaceFont(15, FW_NORMAL);
  CUFont* bold = FaceFont(15, FW_BOLD);
  CUFont* small = FaceFont(14, FW_NORMAL);
  const Gdiplus::REAL rowTop = static_cast<Gdiplus::REAL>(top);
  DrawLeft(graphics, normal, QStringLiteral("From : "), Gdiplus::RectF(14, rowTop, 60, kHeaderRow), RGB(0, 0, 0));
  const float fromWidth = TextWidth(graphics, normal, QStringLiteral("From : "));
  const CString sender = ShownSender(senderName_);
  const float senderWidth = std::min<float>(TextWidth(graphics, bold, sender) + 2, client.Width() / 2.0f);
  DrawLeft(graphics, bold, sender, Gdiplus::RectF(14 + fromWidth, rowTop, senderWidth, kHeaderRow), RGB(0, 0, 0));
  for (SENDERINFO* area : senders_) delete area;
  senders_.clear();
  auto* area = new SENDERINFO;
  area->kind = 1;
  area->id = senderId_;
  area->rect = CRect(static_cast<int>(14 + fromWidth), top, static_cast<int>(14 + fromWidth + senderWidth),
                     top + kHeaderRow);
  senders_.push_back(area);
  const CString date = QStringLiteral("[%1]").arg(FormatDisplayDateTime(noteDate_, false, false));
  DrawLeft(graphics, small, date, Gdiplus::RectF(20 + fromWidth + senderWidth, rowTop, 200, kHeaderRow),
           RGB(0x88, 0x88, 0x88));
  if (record_.mode != 3) return;
  const int right = client.Width() - 30;
  if (recalled_) {
    const CString done = QStringLiteral(u"발신취소완료");
    const float width = TextWidth(graphics, bold, done) + kTextSlack;
    DrawLeft(graphics, bold, done, Gdiplus::RectF(right - width, rowTop, width, kHeaderRow), RGB(0, 0, 0));
    return;
  }
  if (recallRect_.IsRectEmpty()) return;
  const CString link = QStringLiteral(u"발신취소");
  const float width = TextWidth(graphics, bold, link) + kTextSlack;
  DrawLeft(graphics, bold, link, Gdiplus::RectF(right - width, rowTop, width, kHeaderRow), RGB(0, 0, 0));
  DrawRecallLink(graphics, right - width, width);
}

void CMessageView2::OnLButtonDown(UINT flags, CPoint point) {
  CUSkinView::OnLButtonDown(flags, point);
  if (markedRead_ == 0 && Reads()) ReportRead();
  if (!recallRect_.IsRectEmpty() && recallRect_.PtInRect(point)) {
    recallState_ = 3;
    Invalidate();
  } else if (faceDropRect_.PtInRect(point)) {
    RunCommand(kFaceDrop);
  } else if (sizeDropRect_.PtInRect(point)) {
    RunCommand(kSizeDrop);
  }
}

void CMessageView2::OnLButtonUp(UINT, CPoint point) {
  if (recallRect_.IsRectEmpty() || !recallRect_.PtInRect(point)) return;
  // Only a press that began on the link recalls; a release after hovering does not.
  if (recallState_ == 3) Recall();
  recallState_ = 1;
  Invalidate();
}

void CMessageView2::OnMouseMove(UINT, CPoint point) {
  const int state = !recallRect_.IsRectEmpty() && recallRect_.PtInRect(point) ? (recallState_ == 3 ? 3 : 1) : 0;
  if (state != recallState_) {
    recallState_ = state;
    Invalidate();
  }
}
