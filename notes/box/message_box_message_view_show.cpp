// Showing a note or a notification in the reading pane, its header painting (the
// sender's presence icon, name, department line, date and, for a sent note, the
// recall button), the read marking and the sender record asked for once.
#include <QPalette>
#include <QWidget>

#include "common/date_display.h"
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
#include "common/window_handles.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "notes/box/message_box_message_view.h"
#include "notes/box/note_markup.h"
#include "notes/write/note_view_steps.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {

// Columns of a stored note row (SelectMessages).
enum Column {
  // These values are cell positions in a SelectMessages row and index the row copy directly.
  // ShowStoredNote copies cells 0 through kHidden, so a column past 21 also needs a higher loop
  // bound there.
  kId = 0, kSenderId = 1, kSenderName = 2, kSenderPart = 3, kDate = 4, kIsSend = 5, kSubject = 6, kRead = 8,
  kContent = 9, kReceivers = 11, kDeleted = 19, kReservedDate = 20, kHidden = 21
};
// Fields of a stored notification (GetAlarm).
enum AlarmField { kAlarmSender = 2, kAlarmDate = 3, kAlarmTitle = 4, kAlarmContent = 5, kAlarmLink = 6, kAlarmRead = 7 };

constexpr COLORREF kGrey = RGB(0xF3, 0xF3, 0xF3);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A short row yields empty text instead of an out-of-range access. If GetAlarm leaves the fields
// empty, ShowNotification shows blank texts and its "N" test fails, so nothing is marked read.
CString Field(const CStringArray& fields, int index) { return index < fields.size() ? fields[index] : CString(); }


bool MobileServiceOn() {
  return ReadIniCached("CLIENT", "USE_MOBILE", "Client.ini", "FALSE") == QLatin1String("TRUE") ||
         Switches().useMobile.load() != 0;
}

// Anything but an exact Y, a lower-case y included, takes the recall button away.
bool RecallAllowed() {
  return ReadIniCached("MESSAGE", "USE_DELETE_SEND_MESSAGE", "Client.ini", "Y") == QLatin1String("Y");
}

// The reverse of the test in RecallAllowed: anything but N leaves the check on, so a mistyped
// value keeps PaintHeader asking for pending readers.
bool RecallCheckOn() { return ReadIniCached("MESSAGE", "USE_RECALL_CHECK", "Client.ini", "Y") != QLatin1String("N"); }

// A field of a user record's "#"-separated information text.
CString InfoField(const User* user, int index) {
  // A user who is not in the store arrives as null and reads as empty text, so DepartmentLine
  // needs no test of its own.
  if (user == nullptr) return CString();
  const QStringList fields = user->info.split(QLatin1Char('#'));
  // Fields count from 0: for "a#b#c#d" index 3 gives "d" and index 7 gives empty text.
  return index < fields.size() ? fields[index] : CString();
}

// Measures in the font the text will be drawn with, then puts the previous font back. A null font
// measures with whatever is selected.
int TextWidth(CDC& dc, CUFont* font, const CString& text) {
  CFont* previous = font != nullptr ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(text).cx;
  if (previous != nullptr) dc.SelectObject(previous);
  return width;
}

// DT_NOPREFIX keeps an "&" in a name from turning into an underline. The font is restored but the
// text colour stays changed, so callers pass their own colour with each line.
void DrawLine(CDC& dc, CUFont* font, const CString& text, CRect band, COLORREF colour, UINT extra = 0) {
  CFont* previous = font != nullptr ? dc.SelectObject(font) : nullptr;
  dc.SetTextColor(colour);
  dc.DrawText(text, &band, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | extra);
  if (previous != nullptr) dc.SelectObject(previous);
}

}  // namespace

// The name and rank of a stored sender name: cut at a "#" after the first
// character, else at the first space; otherwise the whole text is the name.
void SplitSenderNameAndRank(const CString& stored, CString& name, CString& rank) {
  // "Kim#Lead" is cut at 3 into "Kim" and "Lead". In "#Kim Lead" the "#" stands at 0, so the space
  // at 4 is used and the name is "#Kim".
  qsizetype cut = stored.indexOf(QLatin1Char('#'));
  if (cut <= 0) cut = stored.indexOf(QLatin1Char(' '));
  if (cut < 0 || (cut == 0 && stored.startsWith(QLatin1Char('#')))) {
    name = stored;
    rank.clear();
    return;
  }
  name = stored.left(cut);
  rank = stored.mid(cut + 1);
}

// Opens what the key names: a notification for kNotifications, a stored note for the other kinds.
// An empty key instead leaves a blank pane with editable recipients and the focus in the body.
void CMessageBoxMessageView::ShowNote(const CString& key, int folderKind) {
  if (key.isEmpty()) {
    recipients_.SetEditable(TRUE);
    recipients_.RemoveAll();
    recipients_.Relayout();
    body_.SetWindowText(CString());
    body_.SetFocus();
    return;
  }
  senderAsked_ = false;
  // Without this a click that comes before the next paint could still hit the button area of the
  // previous note.
  recallRect_.SetRectEmpty();
  if (folderKind == kNotifications) ShowNotification(key);
  else if (!ShowStoredNote(key, folderKind)) return;
  // ShowStoredNote sets previewMode to 0 for a note it fills in, so the preview command runs again
  // for the newly opened note. Notifications stay out of it.
  if (body_.IsPreviewMode() == 0 && !notification_) OnPreviewCommand();
}

// Fills the pane from a GetAlarm record with the user as the one recipient. senderId_ stays empty,
// which is why PaintHeader also tests notification_ before it draws the icon.
void CMessageBoxMessageView::ShowNotification(const CString& key) {
  notification_ = true;
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringArray fields;
  store.GetAlarm(key, fields);
  noteKey_ = key;
  senderId_.clear();
  senderName_ = Field(fields, kAlarmSender);
  subject_ = Field(fields, kAlarmTitle);
  senderRank_.clear();
  senderPart_.clear();
  noteDate_ = Field(fields, kAlarmDate);
  recalled_ = false;
  recipients_.RemoveAll();
  recipients_.AddEntry(GetMyUserId(), GetMyName(), 1);
  recipients_.SetEditable(FALSE);
  recipients_.Relayout();
  receiverIds_ = GetMyUserId();
  body_.SetWindowText(CString());
  body_.AppendTextWithEmoticons(Field(fields, kAlarmContent));
  body_.SetReadOnly(TRUE);
  body_.SetSel(0, 0);
  linkAddress_ = Field(fields, kAlarmLink);
  // Kept in a local because read_ becomes true right away, which stops OnPaint from drawing the
  // unread background.
  const bool unread = Field(fields, kAlarmRead) == QLatin1String("N");
  read_ = true;
  SetMode(5);
  body_.SetReadOnly(TRUE);
  Show(kOpen, true);
  // A notification has no receivers to hide (a sent note shown before may have shown the box).
  Show(kIndividualSend, false);
  if (!unread) return;
  // Must come before GetUnreadCount, so that the badge number is taken from a store that already
  // has this notification marked.
  store.SetAlarmRead(key, true);
  CProcessor& processor = CProcessor::GetInstance();
  if (IsMobilePushCountOn() && ReadIniCached("NOTIFICATION", "NOTIFY_TOTAL_COUNT", "Client.ini", "ALERT+MESSAGE") ==
                                   QLatin1String("ALERT+MESSAGE"))
    processor.RequestBadgeCount(QString::number(store.GetUnreadCount(CString(), true, true, false)));
  if (MobileServiceOn()) processor.SendAlarmRead(senderName_, key);
}

// A row that is gone (deleted after the list was drawn) leaves an empty read-only
// pane rather than the previous note.
void CMessageBoxMessageView::ShowMissingNote(const CString& key) {
  // The key is kept although the row is gone. The sender, date, subject and receiver fields are
  // emptied because painting and commands read them, and read_ is true so that no unread
  // background appears.
  noteKey_ = key;
  senderId_.clear();
  senderName_.clear();
  senderRank_.clear();
  senderPart_.clear();
  noteDate_.clear();
  subject_.clear();
  receiverList_.clear();
  receiverIds_.clear();
  recalled_ = false;
  read_ = true;
  recipients_.RemoveAll();
  recipients_.Relayout();
  body_.SetWindowText(CString());
  SetMode(5);
  body_.SetReadOnly(TRUE);
  Show(kIndividualSend, false);
}

// Returns false when it has hidden the pane. A missing row still returns true, since
// ShowMissingNote has put an empty pane in place.
bool CMessageBoxMessageView::ShowStoredNote(const CString& key, int folderKind) {
  notification_ = false;
  CStringTable rows;
  CDBEmulator::GetInstance().SelectMessages(rows, 2, key, 0, 0, 1, CString(), CString(), 0, CString());
  if (rows.GetSize() == 0) {
    ShowMissingNote(key);
    return true;
  }
  CStringArray row;
  // Copies the cells in order, including those Column does not name, so that the enum values fit
  // as indexes.
  for (int column = 0; column <= kHidden; ++column) row << rows.GetCell(0, column);
  const bool sent = row[kIsSend] == QLatin1String("Y");
  const bool addressed = ListContainsEntry(row[kReceivers], GetMyUserId(), QLatin1Char('/'), QLatin1Char('\\'));
  recalled_ = row[kDeleted] == QLatin1String("Y");
  // A recalled note is still shown when it is the sent copy or lists this user as a receiver.
  // Otherwise the pane hides and the note's texts are not loaded.
  if (recalled_ && !sent && !addressed) {
    ShowWindow(SW_HIDE);
    return false;
  }
  body_.previewMode = 0;
  noteKey_ = row[kId];
  senderId_ = row[kSenderId];
  subject_ = StripSizeInfoPrefix(row[kSubject]);
  const qsizetype marker = row[kContent].indexOf(QLatin1String(kRtfMarker));
  // Without a stored subject the text in front of the rich text marker serves: a marker at 12
  // makes the first 12 characters the subject, one at 0 leaves it empty. This precedes
  // ExtractCoEditFileLinks so that either kind of subject passes through it.
  if (subject_.isEmpty() && marker > 0) subject_ = row[kContent].left(marker);
  subject_ = ExtractCoEditFileLinks(subject_);
  SplitSenderNameAndRank(row[kSenderName], senderName_, senderRank_);
  senderPart_ = row[kSenderPart];
  noteDate_ = row[kDate];
  CString receivers = row[kReceivers];
  // The filter runs before receiverList_ and FillRecipients take the text, so neither of them
  // holds the entries it removes.
  if (row[kHidden] == QLatin1String("Y") && folderKind == kReceived) FilterOwnAndGroupEntries(receivers);
  receiverList_ = receivers;
  FillRecipients(receivers);
  FillBody(row[kContent]);
  read_ = row[kRead] == QLatin1String("Y");
  const bool sentFolder = folderKind == kSent || folderKind == kOldSent;
  SetMode(sentFolder ? 3 : 5);
  // FillBody has just made the body read-only, so a note from a sent folder has to be made
  // editable here, after the fill and the mode change.
  body_.SetReadOnly(sentFolder ? FALSE : TRUE);
  CUSkinCheckBox* individual = CheckBox(kIndividualSend);
  const bool individualShown =
      sentFolder && ReadIniCached("MESSAGE", "USE_HIDE_RECEIVERS", "Client.ini", "Y") == QLatin1String("Y");
  if (individual != nullptr) {
    // A box about to be hidden is also unchecked and its flag zeroed. Otherwise a choice made for
    // a sent note would carry over to a note where the user cannot see it.
    if (!individualShown) {
      individual->SetCheck(BST_UNCHECKED);
      individualSend_ = 0;
    }
    individual->ShowWindow(individualShown ? SW_SHOW : SW_HIDE);
  }
  AskForSender();
  Invalidate();
  return true;
}

void CMessageBoxMessageView::FillRecipients(const CString& receivers) {
  // Besides filling the list this returns the ids, which are kept comma-joined, such as "kim,lee".
  const CStringArray ids = ListStoredReceivers(recipients_, receivers, false, nullptr);
  receiverIds_ = ids.join(QLatin1Char(','));
  if (!ids.isEmpty()) Show(kRemoveAll, Composing());
  recipients_.SetEditable(FALSE);
  recipients_.Relayout();
}

void CMessageBoxMessageView::FillBody(const CString& content) {
  const CString rich = ViewerRichText(body_, content);
  // When the rich form cannot be appended, the plain part of the original content takes its place,
  // so the note can still be read.
  if (!body_.AppendRtfOrText(rich)) AppendPlainPartOf(body_, content);
  body_.SetReadOnly(TRUE);
  body_.SetSel(0, 0);
}

// Returns the start position of the first match, or -1 for empty text or no match. Word and case
// must both fit: "note" finds neither "Note" nor "notes".
int CMessageBoxMessageView::SelectText(const CString& text) {
  if (text.isEmpty()) return -1;
  FINDTEXTEX find;
  find.chrg.cpMin = 0;
  // With cpMin 0, a cpMax of -1 makes the rich edit search cover the whole text.
  find.chrg.cpMax = -1;
  find.lpstrText = text;
  const LONG found = body_.FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, &find);
  if (found >= 0) body_.SetSel(find.chrgText.cpMin, find.chrgText.cpMax);
  return static_cast<int>(found);
}

// One request per unknown sender; the answer repaints. Painting only reads the cache,
// so a missing record never holds the paint up.
void CMessageBoxMessageView::AskForSender() {
  if (senderAsked_ || senderId_.isEmpty() || CDBEmulator::GetInstance().FindUser(senderId_) != nullptr) return;
  // ShowNote clears this flag, so each opened note causes one request at most.
  senderAsked_ = true;
  // The window is queued under the sender id before the request goes out, so that a quick answer
  // already finds it waiting.
  QueueWindowForKey(senderId_, GetSafeHwnd());
  CProcessor::GetInstance().RequestUserInfo(CStringArray{senderId_});
}

// Does not look at which user the answer is for: the repaint makes PresenceIcon and DepartmentLine
// look the record up afresh.
LRESULT CMessageBoxMessageView::OnUserInfoReady(WPARAM, LPARAM) {
  Invalidate();
  return 0;
}

LRESULT CMessageBoxMessageView::OnMarkNoteRead(WPARAM, LPARAM) {
  // Stops a repeated message from telling the tab twice. Notifications and missing notes have
  // read_ set already and end here too.
  if (read_) return 0;
  read_ = true;
  ApplyBodyColours();
  Invalidate();
  // The tab gets its own copy of the key, which stays valid if the pane has moved on to another
  // note by then.
  if (const HWND tab = GetNoteTabWindow()) qv::PostOwnedInLParam(tab, UM_NOTE_ROW_CHANGED, 1, std::make_unique<CString>(noteKey_));
  return 0;
}

// Returns a pointer that presenceIcons_ goes on owning, or null when no icon is stored under the
// code, in which case PaintHeader draws none.
Gdiplus::Image* CMessageBoxMessageView::PresenceIcon() {
  const User* user = CDBEmulator::GetInstance().FindUser(senderId_);
  CString code = QStringLiteral("1");
  if (user != nullptr) {
    code = user->status;
    if (qv::SiteProfile().Get(&SiteProfileValues::noteBoxMobilePresence) != 0) {
      // With the mobile setting on, a positive mobile status wins: status "1" with mobile "3"
      // gives "3". Without one, a status of zero or below becomes "0", as does text that is no
      // number, because toInt then yields 0.
      if (user->mobileStatus.toInt() > 0) code = user->mobileStatus;
      else if (user->status.toInt() <= 0) code = QStringLiteral("0");
    }
  }
  const auto found = presenceIcons_.find(code);
  return found == presenceIcons_.end() ? nullptr : found->second.get();
}

CString CMessageBoxMessageView::DepartmentLine() {
  const User* user = CDBEmulator::GetInstance().FindUser(senderId_);
  // Bit 1 admits the stored part, bit 2 information field 3 and bit 4 field 7, in that order. A
  // value of 3 with "Sales" and "Lead" gives "[Sales, Lead]". Empty parts drop out, and with none
  // left the result is empty text without brackets.
  const int bits = qv::SiteProfile().Get(&SiteProfileValues::noteBoxSenderInfo);
  CStringArray parts;
  if ((bits & 1) != 0 && !senderPart_.isEmpty()) parts << senderPart_;
  if ((bits & 2) != 0 && !InfoField(user, 3).isEmpty()) parts << InfoField(user, 3);
  if ((bits & 4) != 0 && !InfoField(user, 7).isEmpty()) parts << InfoField(user, 7);
  return parts.isEmpty() ? CString() : QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
}

void CMessageBoxMessageView::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  // Drawing goes to a memory picture that CopyToTarget puts on the window in one go, which avoids
  // flicker, so new drawing belongs before that call.
  CUMemDC dc(&paint, &client);
  const int W = client.Width(), H = client.Height();
  const int top = Reading() ? 51 : 0;
  const int headerBottom = Composing() ? top + 85 : top + 52;
  // PaintHeader sets this again when it draws the button, so a pane painted without one has
  // nothing to click.
  recallRect_.SetRectEmpty();
  dc.FillSolidRect(0, 0, W, headerBottom, kGrey);
  if (Composing()) dc.FillSolidRect(0, 0, W, top + 52, kWhite);
  dc.SetBkMode(TRANSPARENT);
  if (Reading()) {
    // The graphics end before the picture goes to the screen.
    Gdiplus::Graphics graphics(&dc);
    PaintHeader(dc, graphics, W, top);
  }
  if (mode_ == 5) {
    dc.FillSolidRect(0, top + 52, W, 1, RGB(0xE4, 0xE4, 0xE4));
    DrawLine(dc, dateFont_, QStringLiteral(u"수신"), CRect(19, top, 58, top + 30), RGB(0x88, 0x88, 0x88));
  }
  if (Composing()) {
    dc.FillSolidRect(0, top + 52, W, 1, RGB(0xE4, 0xE4, 0xE4));
    dc.FillSolidRect(0, headerBottom, W, 1, RGB(0xE4, 0xE4, 0xE4));
    // GetWindowRect gives screen coordinates, hence the conversion before drawing. The line stands
    // gap pixels right of the control and is 33 high, 85 less 52. An absent control gets no line.
    auto separatorAfter = [&](UINT id, int gap) {
      CWnd* control = Control(id);
      if (control == nullptr) return;
      CRect r;
      control->GetWindowRect(&r);
      ScreenToClient(&r);
      dc.FillSolidRect(r.right + gap, top + 52, 1, headerBottom - top - 52, RGB(0xDA, 0xDA, 0xDA));
    };
    separatorAfter(kFaceDrop, 5);
    separatorAfter(kSizeDrop, 5);
    separatorAfter(kEmoticon, 12);
    separatorAfter(kAttachFile, 12);
    if (Exists(kReserved)) dc.FillSolidRect(captureEndX_ + 10, top + 52, 1, headerBottom - top - 52, RGB(0xDA, 0xDA, 0xDA));
    const bool site11 = IsSite11Edition();
    if (CWnd* face = Control(kFaceDrop)) {
      CRect arrow;
      face->GetWindowRect(&arrow);
      ScreenToClient(&arrow);
      DrawLine(dc, toolbarFont_, fontFace_, CRect(10, arrow.top, arrow.left + (site11 ? 0 : 15), arrow.bottom),
               RGB(0, 0, 0), DT_VCENTER);
      if (CWnd* size = Control(kSizeDrop)) {
        CRect sizeArrow;
        size->GetWindowRect(&sizeArrow);
        ScreenToClient(&sizeArrow);
        DrawLine(dc, toolbarFont_, fontSize_,
                 CRect(arrow.right + (site11 ? 15 : 17), sizeArrow.top, sizeArrow.left + (site11 ? 0 : 17),
                       sizeArrow.bottom),
                 RGB(0, 0, 0), DT_VCENTER);
      }
    }
  }
  dc.FillSolidRect(0, H - 46, W, 1, RGB(0xDA, 0xDA, 0xDA));
  dc.FillSolidRect(0, H - 45, W, 45, kGrey);
  // Reaches down to the grey strip: with H 600 and top 51 it starts at 103 and is 452 high, ending
  // at 555, which is H - 45. The max keeps a very low window from giving a negative height.
  if (!read_) dc.FillSolidRect(0, top + 52, W, std::max(0, H - top - 97), RGB(0xFE, 0xFF, 0xC7));
  dc.CopyToTarget();
}

void CMessageBoxMessageView::PaintHeader(CDC& dc, Gdiplus::Graphics& graphics, int W, int) {
  // The "1" icon sets the size for whichever icon is drawn, so the name does not shift when the
  // presence changes. The count test comes first because [] on a missing key would add a null
  // entry.
  Gdiplus::Image* online = presenceIcons_.count("1") != 0 ? presenceIcons_["1"].get() : nullptr;
  const int iconWidth = online != nullptr ? static_cast<int>(online->GetWidth()) : 0;
  const int iconHeight = online != nullptr ? static_cast<int>(online->GetHeight()) : 0;
  if (!senderId_.isEmpty() || notification_) {
    if (Gdiplus::Image* icon = PresenceIcon(); icon != nullptr && icon->GetWidth() > 0)
      graphics.DrawImage(icon, 10, 16, iconWidth, iconHeight);
  }
  const int nameX = iconWidth + 14;
  const int nameWidth = TextWidth(dc, nameFont_, senderName_);
  DrawLine(dc, nameFont_, senderName_, CRect(nameX, 12, nameX + nameWidth + 2, 30), RGB(0, 0, 0), DT_VCENTER);
  // Left edge of what follows the name: an icon 16 wide and a name 40 wide give nameX 30 and D 75.
  const int D = nameX + nameWidth + 5;
  const CString department = DepartmentLine();
  const CString date = FormatDisplayDateTime(noteDate_, true, true);
  const int dateWidth = TextWidth(dc, departmentFont_, date);
  const bool allThree = Exists(kTalk) && Exists(kSaveAll) && Exists(kPreview);
  const int R = mode_ == 5 ? (allThree ? WidthOf(kTalk) + WidthOf(kSaveAll) + WidthOf(kPreview) + WidthOf(kMore) + 58 : 0)
                           : WidthOf(kMore);
  int departmentRight = D;
  if (!department.isEmpty()) {
    const bool site11 = IsSite11Edition();
    // Outside edition 11 the department gets the room that remains: W 800, a date of 120 and R 258
    // leave 307 pixels, and longer text ends in an ellipsis.
    const int width = site11 ? TextWidth(dc, departmentFont_, department) : std::max(0, W - dateWidth - R - 115);
    DrawLine(dc, departmentFont_, department, CRect(D, 12, D + width, 30), RGB(0, 0, 0),
             DT_VCENTER | (site11 ? 0 : DT_END_ELLIPSIS));
    // Marks the end of the text as drawn, not of its band, so that the date is placed by what is
    // really there.
    departmentRight = D + std::min(width, TextWidth(dc, departmentFont_, department));
  }
  int dateX = D;
  if (!department.isEmpty()) {
    if (IsSite11Edition()) dateX = departmentRight + 12;
    else if (mode_ == 5) dateX = W - dateWidth - 10 - R;
    else if (mode_ == 3)
      dateX = W - dateWidth - WidthOf(kMore) - TextWidth(dc, departmentFont_, QStringLiteral(u"발신취소")) - D;
    // Keeps the date 5 pixels clear of the department. With the numbers above, mode 5 puts the
    // date at 412. A department filling its 307 pixels from D 75 ends at 382 and changes nothing,
    // but from D 120 it ends at 427 and moves the date to 432.
    dateX = std::max(dateX, departmentRight + 5);
  }
  DrawLine(dc, dateFont_, date, CRect(dateX, 13, dateX + dateWidth, 31), RGB(0x88, 0x88, 0x88),
           DT_VCENTER | DT_END_ELLIPSIS);
  if (mode_ != 3) return;
  int X = dateX + dateWidth + 2;
  if (separator_ && separator_->GetWidth() > 0) {
    graphics.DrawImage(separator_.get(), X, 14, static_cast<int>(separator_->GetWidth()),
                       static_cast<int>(separator_->GetHeight()));
    X += static_cast<int>(separator_->GetWidth());
  }
  X += 5;
  // This path returns with recallRect_ still empty, so the notice cannot be clicked.
  if (recalled_) {
    const CString done = QStringLiteral(u"발신취소완료");
    DrawLine(dc, nameFont_, done, CRect(X, 15, X + TextWidth(dc, nameFont_, done) + 2, 30), RGB(0, 0, 0));
    return;
  }
  if (!RecallAllowed()) return;
  if (RecallCheckOn() && CDBEmulator::GetInstance().HasPendingReaders(noteKey_) == 0) return;
  const CString text = CResourceMgr::GetInstance().GetString("ST_MESSAGE_SEND_CANCEL", QStringLiteral(u"발신취소"));
  const int textWidth = TextWidth(dc, nameFont_, text);
  if (recallStrip_ && recallStrip_->GetWidth() > 0) {
    // The strip holds four frames side by side, and state 3, the press, uses frame 2: a strip 80
    // wide gives frames of 20 and a source offset of 40.
    const int frameWidth = static_cast<int>(recallStrip_->GetWidth()) / 4;
    const int frame = recallState_ == 3 ? 2 : recallState_;
    graphics.DrawImage(recallStrip_.get(), Gdiplus::Rect(X, 10, frameWidth, static_cast<int>(recallStrip_->GetHeight())),
                       frame * frameWidth, 0, frameWidth, static_cast<int>(recallStrip_->GetHeight()),
                       Gdiplus::UnitPixel);
  }
  DrawLine(dc, nameFont_, text, CRect(X + 20, 15, X + 20 + textWidth + 2, 30), RGB(0, 0, 0));
  // Set last, once the button is really drawn. The area spans frame and text, in the client
  // coordinates the mouse handlers test against.
  recallRect_ = CRect(X, 10, X + 20 + textWidth, 30);
}

void CMessageBoxMessageView::OnLButtonDown(UINT, CPoint point) {
  if (recallRect_.IsRectEmpty() || !recallRect_.PtInRect(point)) return;
  SetCursor(LoadCursor(nullptr, IDC_HAND));
  // The press is just recorded and repainted here; the recall waits for the release in
  // OnLButtonUp.
  recallState_ = 3;
  InvalidateRect(&recallRect_);
}

void CMessageBoxMessageView::OnMouseMove(UINT, CPoint point) {
  if (recallRect_.IsRectEmpty()) return;
  const bool inside = recallRect_.PtInRect(point) != FALSE;
  if (inside) SetCursor(LoadCursor(nullptr, IDC_HAND));
  const int state = inside ? 1 : 0;
  // Repaints when the state changes, not on each movement over the button.
  if (state != recallState_) {
    recallState_ = state;
    InvalidateRect(&recallRect_);
  }
}

// A press that left the button before its release cancels the click.
void CMessageBoxMessageView::OnLButtonUp(UINT, CPoint point) {
  if (recallRect_.IsRectEmpty() || !recallRect_.PtInRect(point)) return;
  SetCursor(LoadCursor(nullptr, IDC_HAND));
  if (recallState_ != 1) RecallNote();
  recallState_ = 1;
}
