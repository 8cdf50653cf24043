/*
 * Shows the user's meetings as cards, each with a call button and an attendee button, and handles
 * their clicks, pop-ups and right-click menu. AddReservation expands a reply line into cards for
 * the current mode_, and each card adds a list row and an entry in buttons_ under the same index.
 * DrawRow lays out the card and stores the button rectangles there; hover, press and pop-up code
 * read them back, so a button reacts only once it has been painted. Cells keep the received
 * "id\name" text for commands, while a separate display text holds the names.
 */
#include "reservation/my_conference_list.h"

#include <QDateTime>
#include <algorithm>

#include "common/id_list.h"
#include "common/main_window_messages.h"
#include "common/window_factory.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "net/phone_actions.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "reservation/my_conference_view.h"
#include "reservation/reservation_messages.h"
#include "reservation/reserve_grid_list.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kDark = RGB(34, 34, 34);
constexpr COLORREF kLabel = RGB(136, 136, 136);

CUFont* Face(int height, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
}

int ImageWidth(const std::unique_ptr<Gdiplus::Image>& image) {
  // A missing image counts as 0 wide and high.
  return image != nullptr ? static_cast<int>(image->GetWidth()) : 0;
}
int ImageHeight(const std::unique_ptr<Gdiplus::Image>& image) {
  return image != nullptr ? static_cast<int>(image->GetHeight()) : 0;
}

// Text drawn left-aligned in its own width from (x, top); returns the right edge.
int DrawCardText(CDC* dc, CUFont* font, COLORREF colour, const CString& text, int x, int top, int bottom, int extra = 0) {
  CFont* previous = dc->SelectObject(font);
  const int w = text.isEmpty() ? 0 : dc->GetTextExtent(text).cx;
  dc->SetTextColor(colour);
  // extra widens the drawing rectangle but not the returned edge: text 100 wide at x 20 with extra
  // 10 is drawn within 20 to 130 and returns 120.
  CRect rect(x, top, x + w + extra, bottom);
  dc->DrawText(text, &rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
  return x + w;
}

// Piece `index` of the "#" pieces of a user's phone text, when there are more.
CString PhonePiece(const CString& userId, int index) {
  const User* user = CDBEmulator::GetInstance().FindUser(userId);
  // An unknown user gives an empty text, as does an index beyond the last piece: of "a#b#c", index
  // 1 is "b" and index 3 is empty.
  if (user == nullptr) return CString();
  CStringArray pieces;
  SplitByChar(user->info, pieces, QLatin1Char('#'));
  return pieces.size() > index ? pieces[index] : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CMyConferenceList, CUListCtrl)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CMyConferenceList::OnButtonDown)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CMyConferenceList::OnHoverTest)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CMyConferenceList::OnRowMenu)
  ON_MESSAGE(UM_LIST_SCROLL_CHANGED, &CMyConferenceList::OnScrolled)
  ON_MESSAGE(UM_CHILD_CLOSED, &CMyConferenceList::OnPopupClosed)
  ON_MESSAGE(UM_PEER_ANSWER, &CMyConferenceList::OnCancelAnswer)
  ON_WM_SETCURSOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMyConferenceList::CMyConferenceList() = default;
CMyConferenceList::~CMyConferenceList() = default;

BOOL CMyConferenceList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                   const CString& scrollBarImage, BOOL visible) {
  return Create(QStringLiteral(u"내 회의 목록"), rect, parent, id, backColour, scrollBarImage, visible, 0, 0, 0, 16);
}

void CMyConferenceList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  normalFont_ = Face(20, 400);
  titleFont_ = Face(24, 700);
  dateFont_ = Face(22, 400);
  // The painting code tests each image before using it, so one that is missing leaves out its
  // picture and the rest of the card still appears.
  todayBadge_ = qv::LoadSkinImage(QStringLiteral("conference_date_today_blue.png"));
  bellOn_ = qv::LoadSkinImage(QStringLiteral("chat_btn_bel_active.png"));
  bellOff_ = qv::LoadSkinImage(QStringLiteral("chat_btn_bel_nonactive.png"));
  callImage_ = qv::LoadSkinImage(QStringLiteral("search_btn_call.png"));
  attendeesImage_ = qv::LoadSkinImage(QStringLiteral("conference_btn_userlist.png"));
  SetRClickMenuName(QString::fromUtf16(kMenuName));
}

void CMyConferenceList::OnDestroy() {
  // The pop-ups close first, while the list window they were opened for still exists.
  popups_.CloseAll();
  CUListCtrl::OnDestroy();
  todayBadge_.reset();
  bellOn_.reset();
  bellOff_.reset();
  callImage_.reset();
  attendeesImage_.reset();
}

// ---- cards ----

void CMyConferenceList::AddReservation(const CStringArray& fields) {
  // A line can give no card, one or several, depending on mode_, so the mode has to be set before
  // rows are added.
  for (const CStringArray& card : MyConferenceCards(fields, mode_, GetCurrentServerTime())) AddReservationRow(card);
}

void CMyConferenceList::AddReservationRow(const CStringArray& cells) {
  if (cells.size() < kMyCellCount) return;
  // Keeps buttons_ in step with the rows: entry n belongs to row n, and the press handler passes
  // that index on as the row.
  buttons_.push_back({});
  AddRowCells(-1, cells);
  const int row = GetRowCount() - 1;
  // Only the display text becomes names. The stored text still holds the ids that calling, the
  // pop-up and the menu rights need.
  SetItemDisplayText(row, kMyOrganizers, PersonNames(cells[kMyOrganizers]));
  SetItemDisplayText(row, kMyAttendees, PersonNames(cells[kMyAttendees]));
}

int CMyConferenceList::ClearAllItems(BOOL redrawNow) {
  // Pop-ups are opened by row number, so they go before the rows do. The hand cursor is reset too,
  // as the button under the pointer disappears with its row.
  CloseAllPopups();
  buttons_.clear();
  hand_ = false;
  return CUListCtrl::ClearAllItems(redrawNow);
}

CStringArray CMyConferenceList::RowCells(int row) const {
  CStringArray cells;
  // The cell order is that of MyConferenceCell, so the result can be indexed with its names.
  for (int cell = 0; cell < kMyCellCount; ++cell) cells << GetItemText(row, cell);
  return cells;
}

RESERVE_CONF_PARAM CMyConferenceList::CardParam(const CStringArray& c, int mask) {
  RESERVE_CONF_PARAM p;
  if (c.size() < kMyCellCount) return p;
  // A field whose bit is missing from the mask stays empty, which is how a caller holds back parts
  // of a booking.
  const auto take = [mask](int bit, const CString& text) { return (mask & bit) != 0 ? text : CString(); };
  p.roomId = take(0x1, c[kMyRoomId]);
  p.location = take(0x2, c[kMyLocation]);
  p.roomName = take(0x4, c[kMyRoomName]);
  p.start = take(0x8, c[kMyStart]);
  p.end = take(0x10, c[kMyEnd]);
  p.subject = take(0x20, c[kMySubject]);
  p.organizers = take(0x40, c[kMyOrganizers]);
  p.registrant = take(0x80, c[kMyRegistrant]);
  p.attendees = take(0x100, c[kMyAttendees]);
  p.meetingKind = take(0x200, c[kMyKind]);
  p.meetingKindText = take(0x400, c[kMyKindText]);
  p.options = take(0x800, c[kMyOptions]);
  p.reservationId = take(0x1000, c[kMyReservationId]);
  p.originalTimes = take(0x2000, c[kMyOriginalTimes]);
  return p;
}

// ---- painting ----

void CMyConferenceList::DrawImageFrame(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int frame, int frames,
                                       const CRect& rect) {
  if (graphics == nullptr || image == nullptr) return;
  // The frames stand side by side in one image: 120 pixels with 4 frames gives 30 each, and frame
  // 1 is read from x 30. Only the left and top of rect are used; the size comes from the image.
  const int w = static_cast<int>(image->GetWidth()) / frames;
  graphics->DrawImage(image, Gdiplus::Rect(rect.left, rect.top, w, static_cast<int>(image->GetHeight())), frame * w, 0,
                      w, static_cast<int>(image->GetHeight()), Gdiplus::UnitPixel);
}

// Works from left to right, each part starting at the right edge the one before it returned.
// Besides painting, it refreshes the button rectangles that the mouse code tests, so a layout
// change here moves the clickable areas with it.
int CMyConferenceList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width,
                               int bottom, BOOL, BOOL, BOOL) {
  const CStringArray c = RowCells(row);
  const int right = left + width;
  const int x0 = left + 20;
  CardButtons none;
  // A row without an entry in buttons_ is still painted; its rectangles then go into a local that
  // is thrown away.
  CardButtons& buttons = row < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(row)] : none;
  // Text goes through dc and pictures through graphics, so the syncs in this method stand where
  // drawing changes from one to the other. New drawing has to keep to that pattern.
  dc->SyncPainter();
  if (graphics != nullptr) {
    Gdiplus::Pen pen(Gdiplus::Color(255, 0xDD, 0xDD, 0xDD), 1.0f);
    // The frame stops 16 pixels short of the right edge and 10 short of the bottom, which leaves
    // the gap between cards.
    FillRectWithEdgesPlusLTRB(graphics, left, top, right - 16, bottom - 10, nullptr, 15, &pen);
  }
  int x = x0;
  const CString today = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString(QStringLiteral("yyyyMMdd"));
  // In the today range every card would carry the badge, so it is left out there. Elsewhere it
  // moves the room name right: a badge 40 wide shifts it by 50.
  if (mode_ != kMyToday && todayBadge_ != nullptr && c[kMyStart].left(8) == today) {
    if (graphics != nullptr) graphics->DrawImage(todayBadge_.get(), x, top + 11, ImageWidth(todayBadge_), ImageHeight(todayBadge_));
    x += ImageWidth(todayBadge_) + 10;
  }
  dc->SyncPainter();
  dc->SetBkMode(TRANSPARENT);
  const int nameRight = DrawCardText(dc, titleFont_, RGB(0, 0, 0), c[kMyRoomName], x, top + 13, top + 38, 10);
  CFont* previous = dc->SelectObject(normalFont_);
  const int locationWidth = dc->GetTextExtent(c[kMyLocation]).cx;
  // Measured before the subject is drawn, because the subject's rectangle ends at its left edge.
  // With right at 700 and a text of 80 it spans 574 to 664.
  CRect location(right - 46 - locationWidth, top + 9, right - 36, top + 34);
  dc->SetTextColor(kDark);
  dc->DrawText(c[kMyLocation], &location, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
  const int dateRight =
      DrawCardText(dc, dateFont_, kDark, CardDateLine(c[kMyStart], c[kMyEnd]), nameRight + 10 + 10, top + 16, top + 41, 10);
  // An empty or non-numeric option text converts to 0 and shows the inactive bell.
  const std::unique_ptr<Gdiplus::Image>& bell = c[kMyOptions].toInt() >= 1 ? bellOn_ : bellOff_;
  dc->SyncPainter();
  DrawImageFrame(graphics, bell.get(), 0, 4, CRect(dateRight + 10, top + 14, dateRight + 10, top + 14));
  dc->SyncPainter();
  // The values stand 2 pixels past the labels' 110-pixel column, or 4 past the label
  // where the face draws it wider than the column, so a label never runs into its value.
  const int labelRight = DrawCardText(dc, normalFont_, kLabel, QStringLiteral(u"회의유형 및 주제"), x0, top + 43, top + 63);
  DrawCardText(dc, normalFont_, kLabel, QStringLiteral(u"참석자"), x0, top + 67, top + 87);
  // With x0 at 20, a label ending at 125 gives max(132, 129) = 132, and one ending at 140 gives
  // max(132, 144) = 144.
  const int valueLeft = std::max(x0 + 112, labelRight + 4);
  previous = dc->SelectObject(normalFont_);
  dc->SetTextColor(kDark);
  CRect subject(valueLeft, top + 43, location.left, top + 63);
  dc->DrawText(MeetingKindLabel(c[kMyKind], c[kMyKindText], kinds_) + c[kMySubject], &subject,
               DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
  // Takes the names from the display text; GetItemText would bring the ids along.
  const CString organizers = GetCell(row, kMyOrganizers) != nullptr ? GetCell(row, kMyOrganizers)->displayText : CString();
  const int xc = DrawCardText(dc, normalFont_, kDark, organizers, valueLeft, top + 67, top + 87) + 2;
  int further = xc;
  if (callImage_ != nullptr) {
    const int cw = ImageWidth(callImage_) / 4;
    // Stored for the mouse handlers, one frame wide, since the image holds four frames.
    buttons.call = CRect(xc, top + 66, xc + cw, top + 66 + ImageHeight(callImage_));
    dc->SyncPainter();
    DrawImageFrame(graphics, callImage_.get(), buttons.callState, 4, buttons.call);
    dc->SyncPainter();
    further = xc + cw;
  }
  const CString attendees = GetCell(row, kMyAttendees) != nullptr ? GetCell(row, kMyAttendees)->displayText : CString();
  const int count = attendees.isEmpty() ? 0 : static_cast<int>(attendees.split(QLatin1Char(',')).size());
  // Counts the attendees beyond the first: three names give "외 2명", while one or none gives no
  // text.
  const CString more = count > 1 ? QStringLiteral(u"외 %1명").arg(count - 1) : CString();
  const int xa = DrawCardText(dc, normalFont_, kDark, more, further + 4, top + 67, top + 87) + 9;
  if (attendeesImage_ != nullptr) {
    buttons.attendees = CRect(xa, top + 65, xa + ImageWidth(attendeesImage_) / 4, top + 65 + ImageHeight(attendeesImage_));
    dc->SyncPainter();
    DrawImageFrame(graphics, attendeesImage_.get(), buttons.attendeesState, 4, buttons.attendees);
    dc->SyncPainter();
  }
  return kRowHeight;
}

// ---- buttons ----

BOOL CMyConferenceList::HitTestButton(int x, int y) {
  const CPoint point(x, y);
  // The point comes without a row, so the buttons of all rows are tested.
  return std::any_of(buttons_.begin(), buttons_.end(), [point](const CardButtons& b) {
    return b.call.PtInRect(point) || b.attendees.PtInRect(point);
  });
}

LRESULT CMyConferenceList::OnHoverTest(WPARAM wParam, LPARAM lParam) {
  CUListCtrl::OnButtonTest(wParam, lParam);
  // Here wParam and lParam each carry a whole coordinate, unlike the row menu message, which packs
  // both into lParam.
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  for (CardButtons& b : buttons_) {
    if (b.call.PtInRect(point)) {
      hand_ = true;
      // A redraw is asked for only when the frame changes, so moving within a button does not
      // repaint the list each time.
      if (b.callState != 3) {
        b.callState = 3;
        RequestRedraw(TRUE);
      }
      return 0;
    }
    if (b.callState != 0) {
      b.callState = 0;
      RequestRedraw(TRUE);
    }
    if (b.attendees.PtInRect(point)) {
      hand_ = true;
      if (b.attendeesState != 1) {
        b.attendeesState = 1;
        RequestRedraw(TRUE);
      }
      return 0;
    }
    if (b.attendeesState != 0) {
      b.attendeesState = 0;
      RequestRedraw(TRUE);
    }
  }
  // Reached only when no button holds the point; OnSetCursor then shows the arrow again.
  hand_ = false;
  return 0;
}

LRESULT CMyConferenceList::OnButtonDown(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  for (std::size_t row = 0; row < buttons_.size(); ++row) {
    if (buttons_[row].call.PtInRect(point)) {
      // The first button that holds the point takes the press and ends the search.
      CallOrganizer(static_cast<int>(row));
      break;
    }
    if (buttons_[row].attendees.PtInRect(point)) {
      OpenAttendeePopup(static_cast<int>(row));
      break;
    }
  }
  // The list takes the focus whether or not a button was hit.
  SetFocus();
  return 0;
}

BOOL CMyConferenceList::OnSetCursor(CWnd*, UINT, UINT) {
  SetCursor(LoadCursor(nullptr, hand_ ? IDC_HAND : IDC_ARROW));
  // TRUE ends the handling here, so the default cursor does not replace the one just set.
  return TRUE;
}

// The first organizer is called from the user's own telephone.
void CMyConferenceList::CallOrganizer(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  const CString organizers = GetItemText(row, kMyOrganizers);
  // In "u1\A,u2\B" the first backslash is at 2, so the id is "u1". A text without one is taken as
  // an id as it stands.
  const int slash = static_cast<int>(organizers.indexOf(QLatin1Char('\\')));
  const CString id = slash > 0 ? organizers.left(slash) : organizers;
  // No call is made when the user's own record is not found, since the calling number comes from
  // it.
  if (CDBEmulator::GetInstance().FindUser(GetMyUserId()) == nullptr) return;
  MakePhoneCall(PhonePiece(id, 5), PhonePiece(GetMyUserId(), 3), true);
}

// ---- the attendee pop-ups ----

void CMyConferenceList::OpenAttendeePopup(int row) {
  if (row < 0 || row >= GetRowCount() || row >= static_cast<int>(buttons_.size())) return;
  // A copy, because ClientToScreen changes it in place and the stored rectangle must stay in the
  // scroll view's coordinates for later hit tests.
  CRect rect = buttons_[static_cast<std::size_t>(row)].attendees;
  GetScrollView()->ClientToScreen(&rect);
  popups_.OpenFor(row, GetItemText(row, kMyAttendees), rect, this);
}

void CMyConferenceList::CloseAllPopups() { popups_.CloseAll(); }

LRESULT CMyConferenceList::OnPopupClosed(WPARAM wParam, LPARAM) {
  // Drops the closed window's handle, so that a later CloseAll does not work with it.
  popups_.Forget(static_cast<HWND>(wParam));
  if (IsWindowVisible()) SetFocus();
  return 0;
}

// The framework sends the same notice after every release and resize: only a move
// of the rows closes the pop-ups.
LRESULT CMyConferenceList::OnScrolled(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CUListCtrl::OnScrollChanged(wParam, lParam);
  // A pop-up is placed by its button's position on the screen, so once the rows move it would
  // stand beside the wrong place. Comparing with lastOffset_ tells a real move from a repeated
  // notice.
  if (GetScrollOffset() != lastOffset_) {
    lastOffset_ = GetScrollOffset();
    CloseAllPopups();
  }
  return result;
}

// ---- the menu ----

HWND CMyConferenceList::MainView() const {
  // The main window is two levels up, the parent of the page that holds the list. If either is
  // missing the result is 0.
  CWnd* view = GetParent();
  CWnd* main = view != nullptr ? view->GetParent() : nullptr;
  return main != nullptr ? main->GetSafeHwnd() : 0;
}

// Bit 1: one card chosen; 2: the user organises or registered a chosen booking; 4: not.
int CMyConferenceList::GetRClickMenuContext() {
  const std::vector<int>& selected = GetSelectedRows();
  if (selected.empty()) return 0;
  const int word = selected.size() == 1 ? 1 : 0;
  const CString me = GetMyUserId();
  // One matching booking is enough for the whole selection: a single own card gives 3, a single
  // foreign one 5, several with an own one among them 2, several without 4.
  for (int row : selected) {
    if (ListContainsEntry(GetItemText(row, kMyOrganizers), me, QLatin1Char(','), QLatin1Char('\\')) ||
        ListContainsEntry(GetItemText(row, kMyRegistrant), me, QLatin1Char(','), QLatin1Char('\\')))
      return word + 2;
  }
  return word + 4;
}

BOOL CMyConferenceList::IsRClickMenuItemAllowed(const RClickMenu* rule, int context) {
  // 7 covers all three context bits, 1, 2 and 4.
  return rule != nullptr && IsRClickRuleAllowed(*rule, context, 7, GetRClickRows());
}

LRESULT CMyConferenceList::OnRowMenu(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount()) return 0;
  // Selected before the menu opens, because the menu context and RunCommand both read the
  // selection and not the clicked row.
  if (!IsRowSelected(row)) SelectSingleRow(row);
  const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  RunCommand(TrackReserveRuleMenu(this, QString::fromUtf16(kMenuName), point));
  return 0;
}

void CMyConferenceList::RunCommand(UINT command) {
  const std::vector<int>& selected = GetSelectedRows();
  // An empty selection or a row that no longer exists ends the command before any cell is read.
  if (selected.empty() || selected.front() < 0 || selected.front() >= GetRowCount()) return;
  const CStringArray cells = RowCells(selected.front());
  switch (command) {
    case kCommandEdit:
      SendReserveRecord(GetSafeHwnd(), MainView(), CardParam(cells, kReserveParamWhole), RESERVE_COPYDATA_EDIT);
      break;
    // This only asks; the answer comes back as a message to OnCancelAnswer.
    case kCommandCancel: AskReserveCancel(this, cells[kMyReservationId]); break;
    // 0xFE7 leaves out bits 0x8, 0x10, 0x1000 and 0x2000, so the new booking copies the room,
    // subject and people but not the start, end, reservation id or original times.
    case 2002: SendReserveRecord(GetSafeHwnd(), MainView(), CardParam(cells, 0xFE7), RESERVE_COPYDATA_NEW); break;
    // The room id travels in its own heap string, since the message is handled after this method
    // and its cells are gone.
    case 2003: qv::PostOwned(MainView(), UM_RESERVE_SHOW_ROOM, std::make_unique<CString>(cells[kMyRoomId]), 4); break;
    default: break;
  }
}

// A cancelled meeting's card would stay until another range was pressed: the page
// asks again for the pressed range.
LRESULT CMyConferenceList::OnCancelAnswer(WPARAM wParam, LPARAM lParam) {
  if (!AnswerReserveCancel(this, wParam, lParam)) return 0;
  // The cast gives null when the list sits in another kind of parent, and then nothing is
  // requested again.
  if (auto* page = dynamic_cast<CMyConferenceView*>(GetParent())) page->RequestPressedRange();
  return 0;
}
