// CMessageBoxView's creation, layout, drawing and divider.
#include "notes/box/message_box_view.h"

#include <QDate>
#include <algorithm>

#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "net/transfer_done_message.h"
#include "notes/box/message_box_pane.h"
#include "notes/box/sub_message_view2.h"
#include "notes/lists/note_popup_messages.h"
#include "platform/draw/region.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "ui/list/date_picker.h"
#include "ui/list/month_calendar.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

// Routes window messages, button commands and the program's own messages to the view that joins
// folder tree, note lists and reading pane. OnCreate builds the child windows with empty
// rectangles, and OnSize places them around divider_, the x position that layout, drawing and
// mouse handling share. The header, dates, badge and divider are painted by DrawContent and are
// not controls, so their coordinates must agree with those in OnSize. One list is current at a
// time, through current_, while the others stay hidden in the same place.
BEGIN_MESSAGE_MAP(CMessageBoxView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_COPYDATA()
  ON_COMMAND(CMessageBoxView::kEscapeClose, &CMessageBoxView::OnEscapeClose)
  ON_COMMAND(CMessageBoxView::kListTab, &CMessageBoxView::OnListTab)
  ON_COMMAND(CMessageBoxView::kSecondTab, &CMessageBoxView::OnSecondTab)
  ON_COMMAND(CMessageBoxView::kWriteButton, &CMessageBoxView::OnWriteButton)
  ON_COMMAND(CMessageBoxView::kMoreButton, &CMessageBoxView::OnMoreButton)
  ON_COMMAND(CMessageBoxView::kBadgeCommand, &CMessageBoxView::OnBadgeCommand)
  ON_COMMAND(CMessageBoxView::kStartDateButton, &CMessageBoxView::OnStartDateButton)
  ON_COMMAND(CMessageBoxView::kEndDateButton, &CMessageBoxView::OnEndDateButton)
  ON_COMMAND(CMessageBoxView::kCancelSearch, &CMessageBoxView::OnCancelSearch)
  ON_MESSAGE(UM_SPLITTER_MOVED, &CMessageBoxView::OnDividerMoved)
  ON_MESSAGE(UM_MSGBOX_FOLDER_SELECTED, &CMessageBoxView::OnFolderSelectedMessage)
  ON_MESSAGE(UM_MSGBOX_FOLDER_DELETED, &CMessageBoxView::OnFolderDeleted)
  ON_MESSAGE(UM_LIST_LAST_ROW_DRAWN, &CMessageBoxView::OnListReloadRequest)
  ON_MESSAGE(UM_SEARCH_REQUEST, &CMessageBoxView::OnSearchRequest)
  ON_MESSAGE(UM_TAB_SELECTED, &CMessageBoxView::OnSearchTabSelected)
  ON_MESSAGE(UM_COMBO_SELECTED, &CMessageBoxView::OnSearchTypeSelected)
  ON_MESSAGE(UM_CALENDAR_PICKED, &CMessageBoxView::OnDatePicked)
  ON_MESSAGE(UM_TAB_CLOSED, &CMessageBoxView::OnClearSearchRequest)
  ON_MESSAGE(UM_NOTE_ROW_SELECTED, &CMessageBoxView::OnNoteRowSelected)
  ON_MESSAGE(UM_NOTE_UNREAD_COUNTS, &CMessageBoxView::OnUnreadCounts)
  ON_MESSAGE(UM_NOTE_LIST_CHANGED, &CMessageBoxView::OnNoteListChanged)
  ON_MESSAGE(UM_NOTE_ROW_CHANGED, &CMessageBoxView::OnRowReadFlag)
  ON_MESSAGE(UM_SET_NOTE_ROW_FLAG, &CMessageBoxView::OnRowFlag)
  ON_MESSAGE(UM_REFRESH_NOTE_ROWS, &CMessageBoxView::OnNotesMoved)
  ON_MESSAGE(UM_NOTE_ROWS_CHANGED, &CMessageBoxView::OnNotesChanged)
  ON_MESSAGE(UM_FOLDER_COUNTS_CHANGED, &CMessageBoxView::OnTreeRefresh)
  ON_MESSAGE(UM_PEER_ANSWER, &CMessageBoxView::OnConfirmAnswer)
  ON_MESSAGE(UM_NOTE_ROW_MENU, &CMessageBoxView::OnRowMenu)
  ON_MESSAGE(UM_NOTE_LIST_DELETE_KEY, &CMessageBoxView::OnDeleteSelectedRequest)
  ON_MESSAGE(UM_ATTACHMENT_DOWNLOADED, &CMessageBoxView::OnDropDownloadedPath)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageBoxView::OnPaneMessage)
  ON_MESSAGE(UM_DOWNLOADS_COMPLETE, &CMessageBoxView::OnPaneMessage)
  ON_MESSAGE(UM_SLOGAN_CHANGED, &CMessageBoxView::OnSloganChanged)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kDarkLine = RGB(0x65, 0x65, 0x6B);
constexpr COLORREF kCaptionLine = RGB(0xDD, 0xDD, 0xDD);
constexpr COLORREF kSubCaption = RGB(0x00, 0x74, 0xCB);
constexpr COLORREF kBadgeText = RGB(0x00, 0x78, 0xC8);  // GDI 0xC87800
constexpr int kHeaderHeight = 52;
// The first three pieces draw the badge normally, the last three while only unread notes are
// shown. DrawBadge picks index 0 or 3 as the start, so the order left, centre, right must stay.
const char* const kBadgeImageNames[6] = {"rounding2_left.png", "rounding2_center.png", "rounding2_right.png",
                                         "rounding_left.png",  "rounding_center.png",  "rounding_right.png"};
// Indexed by ListSlot in CreateLists, so the names must keep the order of that enumeration.
const char16_t* const kListNames[CMessageBoxView::kListCount] = {
    u"쪽지함 리스트", u"수신함 리스트", u"발신함 리스트", u"(구)쪽지 수신함 리스트", u"(구)쪽지 발신함 리스트",
    u"알림수신함 리스트"};

// Returns a copy of the values, so methods that read several fields usually keep one in a local
// variable.
SiteProfileValues Profile() { return qv::SiteProfile().Get(); }

CUFont* FaceFont(int height, int weight, const CString& face) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
}

int WidthOf(const Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetWidth()) : 0; }
int HeightOf(const Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetHeight()) : 0; }

// The old pen is selected back before returning, so the context does not keep the pen from
// CGdiMgr. LineTo leaves out the end point itself.
void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  CPen* pen = CGdiMgr::GetInstance().GetPen(PS_SOLID, 1, colour);
  CPen* previous = dc.SelectObject(pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  dc.SelectObject(previous);
}

// Without a font the width is 0, and TextIn likewise draws nothing, so a missing font leaves a gap
// and not a crash.
int TextWidth(CDC& dc, CUFont* font, const CString& text) {
  if (font == nullptr) return 0;
  CFont* previous = dc.SelectObject(static_cast<CFont*>(font));
  const int width = dc.GetTextExtent(text).cx;
  dc.SelectObject(previous);
  return width;
}

// DT_NOPREFIX keeps an ampersand in a name or keyword as a plain character. DT_SINGLELINE is added
// for every caller because DT_VCENTER works only with it.
void TextIn(CDC& dc, CUFont* font, const CString& text, CRect box, COLORREF colour, UINT format) {
  if (font == nullptr) return;
  CFont* previous = dc.SelectObject(static_cast<CFont*>(font));
  dc.SetTextColor(colour);
  dc.DrawText(text, &box, format | DT_SINGLELINE | DT_NOPREFIX);
  dc.SelectObject(previous);
}

// "20240315" becomes "2024-03-15". A text shorter than 8 characters comes back as it is, and
// anything after the eighth is dropped.
CString DashedDate(const CString& date) {
  if (date.size() < 8) return date;
  return QStringLiteral("%1-%2-%3").arg(date.left(4), date.mid(4, 2), date.mid(6, 2));
}

// A region leaves out its right and bottom edges, so 1 is added to each size to keep the last
// column and row of pixels visible.
void RoundTheWindow(CWnd& window, int cx, int cy) {
  CRgn region;
  region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
  window.SetWindowRgn(&region, TRUE);
}

}  // namespace

// The list objects exist from here on, though their windows come only in CreateLists. That keeps
// current_ from being null at any time after construction.
CMessageBoxView::CMessageBoxView() {
  for (auto& list : lists_) list = std::make_unique<CMessageBoxList>();
  current_ = lists_[kReceived].get();
}

// Destroying the window here lets OnDestroy run while this class's members still exist.
CMessageBoxView::~CMessageBoxView() { DestroyWindow(); }

int CMessageBoxView::TreeWidth() const { return Profile().noteBoxTreeWidth; }
int CMessageBoxView::HeaderShift() const { return Profile().noteBoxHeaderShift; }

// 999 is still shown as a number; from 1000 on a fixed text replaces it. A translated text must
// keep the [COUNT] mark, or the number does not appear.
CString CMessageBoxView::BadgeTextFor(int count) {
  if (count >= 1000) return GETSINGLE(CResourceMgr).GetString("ST_UNREAD_COUNT_MAX", QStringLiteral(u"안읽음 999+ >"));
  CString text = GETSINGLE(CResourceMgr).GetString("ST_UNREAD_COUNT", QStringLiteral(u"안읽음 [COUNT] >"));
  return text.replace(QLatin1String("[COUNT]"), QString::number(count));
}

// Months 1 to 6 fall into the previous year. The day is then cut to fit the new month: 31 March
// 2025 gives "20240930". February is cut to 28 in every year, so 31 August 2024 gives "20240228".
CString CMessageBoxView::SixMonthsBefore(int year, int month, int day) {
  if (month >= 7) {
    month -= 6;
  } else {
    month += 6;
    --year;
  }
  if (month == 2 && day > 28) day = 28;
  if (day == 31 && (month == 4 || month == 6 || month == 9 || month == 11)) day = 30;
  return QString::asprintf("%04d%02d%02d", year, month, day);
}

// Finds the slot by comparing pointers, so current_ stays the one record of which list is shown. A
// pointer that matches no list counts as the received list.
CMessageBoxView::ListSlot CMessageBoxView::CurrentSlot() const {
  for (int slot = 0; slot < kListCount; ++slot)
    if (lists_[slot].get() == current_) return static_cast<ListSlot>(slot);
  return kReceived;
}

BOOL CMessageBoxView::CreateViewWindow(const RECT& rect, CWnd* parent, COLORREF backColour) {
  return CreateView(rect, parent, backColour, 1, 1);
}

// ---- creation ----

int CMessageBoxView::OnCreate(LPCREATESTRUCT cs) {
  SetTitleButtonsWanted(TRUE);
  SetTitleAlignment(0);
  SetTitleTextColour(RGB(255, 255, 255));
  SetTitleButtonImages(QStringLiteral("btn_top_min.png"), QStringLiteral("btn_top_max.png"),
                       QStringLiteral("btn_top_org.png"), QStringLiteral("btn_top_close.png"));
  SetFirstIconName(QStringLiteral("img_toplogo.png"));
  SetTitleImageName(QStringLiteral("img_title_bg.png"));
  SetTitleHeight(IsSite11Edition() ? 31 : 34);
  // The title settings above are made before the base class creates its part. If that fails,
  // creation ends here with no child window made.
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // Makes this window known as the note box to the rest of the program; OnDestroy takes it back.
  SetNoteBoxWindow(GetSafeHwnd());
  SetDragHeight(42);  // the frame's caption strip; the header below it takes its own clicks
  caption_ = QStringLiteral(u"쪽지관리함");
  slogan_.RegisterSlogan(this);
  splitter_.Create(this, FALSE);
  dividerBack_ = qv::LoadSkinImage(QStringLiteral("img_adjust_vertical_bg.png"));
  dividerGrip_ = qv::LoadSkinImage(QStringLiteral("img_adjust_vertical.png"));
  CreateButtons();
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  captionFont_ = FaceFont(26, FW_BOLD, QStringLiteral(u"나눔스퀘어_ac"));
  subCaptionFont_ = FaceFont(24, FW_BOLD, QStringLiteral(u"나눔스퀘어_ac"));
  badgeFont_ = FaceFont(15, FW_BOLD, face);
  dateFont_ = FaceFont(15, FW_NORMAL, face);
  // The tree and the controls after it start with empty rectangles; OnSize gives them their real
  // places.
  tree_.Create(CRect(0, 0, 0, 0), this, startKey_);
  CreateLists();
  CreateSearchControls();
  // The pane may be null, which is why each use of pane_ tests it first. It starts hidden, so the
  // empty-content text painted by DrawContent shows in its place.
  pane_ = CreateNoteBoxPane(this);
  if (pane_) pane_->ShowWindow(SW_HIDE);
  moreButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kMoreButton);
  moreButton_.SetSkin(GetSkinImagePath("msgbox_btn_more.png"), RGB(255, 255, 255), 0, 15, TRUE);
  badgeText_ = BadgeTextFor(CDBEmulator::GetInstance().CountAllUnread());
  for (size_t i = 0; i < badgeImages_.size(); ++i) badgeImages_[i] = qv::LoadSkinImage(QLatin1String(kBadgeImageNames[i]));
  // Focus can be set only now, after CreateLists has given the current list a window.
  current_->SetFocus();
  return 0;
}

// Only the first tab button is created visible, and it starts as the selected one. OnSize still
// places both, using their image sizes.
void CMessageBoxView::CreateButtons() {
  const char* const images[2] = {"msgbox_tab1.png", "msgbox_tab2.png"};
  for (int i = 0; i < 2; ++i) {
    tabButtons_[i].Create(CString(), WS_CHILD | (i == 0 ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this,
                          i == 0 ? kListTab : kSecondTab);
    tabButtons_[i].SetSkin(GetSkinImagePath(images[i]), RGB(255, 255, 255), 0, 15, TRUE);
  }
  tabButtons_[0].SetSelected(TRUE);
  writeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kWriteButton);
  writeButton_.SetSkin(GetSkinImagePath("msgbox_btn_write.png"), RGB(255, 255, 255), 0, 15, TRUE);
}

// All the lists get their windows at once, though only the received list is shown. Change records
// can therefore patch a hidden list, and switching needs no new window.
void CMessageBoxView::CreateLists() {
  const bool wide = Profile().noteBoxWideColumns != 0;
  for (int slot = 0; slot < kListCount; ++slot) {
    CMessageBoxList& list = *lists_[slot];
    if (wide) list.SetTooltipPlacement(500, 250, 115, 8, 15);
    list.Create(QString::fromUtf16(kListNames[slot]), CRect(0, 0, 0, 0), this, kListTab, RGB(255, 255, 255),
                QStringLiteral("scrollbar_alpha.png"), TRUE, FALSE, FALSE, FALSE, 16);
    list.OnInitialUpdate();
    // A double click opens no note window here: the reading pane shows the note.
    list.SetOpenEnabled(false);
    list.ShowWindow(slot == kReceived ? SW_SHOW : SW_HIDE);
  }
  current_ = lists_[kReceived].get();
}

// Builds one of two search forms, as the site profile says: a type box with a cancel button, or a
// tab bar shared by all the lists. Date buttons come separately. Controls that are not created
// keep a null window handle, which OnSize tests before moving them.
void CMessageBoxView::CreateSearchControls() {
  const SiteProfileValues profile = Profile();
  if (profile.noteBoxDateRange != 0) {
    startDateButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kStartDateButton);
    startDateButton_.SetSkin(GetSkinImagePath("btn_inside_input_diary_start.png"), RGB(255, 255, 255), 0, 15, TRUE);
    endDateButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kEndDateButton);
    endDateButton_.SetSkin(GetSkinImagePath("btn_inside_input_diary_end.png"), RGB(255, 255, 255), 0, 15, TRUE);
    // The default range ends today and starts six months earlier, both as yyyyMMdd texts. On 31
    // August 2024 it runs from "20240228" to "20240831".
    const QDate today = QDate::currentDate();
    startDate_ = SixMonthsBefore(today.year(), today.month(), today.day());
    endDate_ = today.toString(QStringLiteral("yyyyMMdd"));
  }
  if (profile.noteBoxSearchTypeBox != 0) {
    // Created without WS_VISIBLE, unlike the controls around it, because it belongs to the result
    // bar and is placed only in result mode.
    cancelButton_.Create(CString(), WS_CHILD, CRect(0, 0, 0, 0), this, kCancelSearch);
    cancelButton_.SetSkin(GetSkinImagePath("msg_btn_send_cancel.png"), RGB(0x88, 0x88, 0x88), 0, 16, TRUE);
    searchTypeBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchTypeBox);
    searchTypeBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"),
                               GetSkinImagePath("form_select_box_over.png"),
                               GetSkinImagePath("form_select_box_disable.png"), RGB(255, 255, 255),
                               RGB(0x33, 0x33, 0x33), 15, 0, CString(), RGB(0x99, 0x99, 0x99), 100, 1,
                               RGB(255, 255, 255));
    searchTypeBox_.SetEditable(FALSE);
    RebuildSearchTypeItems();
    // The alarm list has its own mask of searchable fields; the other lists all share the received
    // one.
    for (int slot = 0; slot < kListCount; ++slot)
      lists_[slot]->searchFields = slot == kAlarms ? profile.noteBoxAlarmMask : profile.noteBoxReceivedMask;
  } else {
    searchTabs_.Create(CRect(0, 0, 0, 0), this, TRUE, TRUE, nullptr);
    for (auto& list : lists_) list->SetSearchTabBar(&searchTabs_);
  }
  searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchBox);
  searchBox_.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 16, 0, FALSE, 255, 1, FALSE, RGB(255, 255, 255),
                        FALSE);
  searchBox_.SetHint(QStringLiteral(u"검색어를 입력하세요"), RGB(0x88, 0x88, 0x88), RGB(0xDE, 0xDE, 0xDE));
  searchBox_.SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 4);
  searchBox_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), -2);
  searchBox_.SetLeftMargin(15);
  if (!IsSite11Edition()) searchBox_.SetNotifyOnClick(TRUE);
}

void CMessageBoxView::OnDestroy() {
  // Cleared only if the handle is still this window's, so a note box registered since then is not
  // wiped out.
  if (GetNoteBoxWindow() == GetSafeHwnd()) SetNoteBoxWindow(0);
  CUSkinView::OnDestroy();
  dividerBack_.reset();
  dividerGrip_.reset();
  for (auto& image : badgeImages_) image.reset();
  slogan_.UnregisterSlogan();
  // With both pointers null, FolderStillStored answers false without reading a tree item.
  folder_ = parentFolder_ = nullptr;
}

// ---- layout ----

void CMessageBoxView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (Profile().noteBoxRoundedWindows != 0) RoundTheWindow(*this, cx, cy);
  // A negative divider_ means not placed yet. The first real width puts it in the middle, 500 for
  // a width of 1000, and later sizes leave it where it is.
  if (divider_ < 0 && cx > 0) divider_ = cx / 2;
  // Size messages can come before the child windows exist, and a window can be sized to nothing;
  // in both cases there is nothing to lay out.
  if (tree_.GetSafeHwnd() == 0 || cx <= 0) return;
  const int T = GetTitleHeight();
  const int W = TreeWidth();
  const int D = divider_;
  const int S = SloganHeight();
  const int n = HeaderShift();
  dividerBar_ = D - 3;
  // The range is relative to the divider's present place, so it must be set again at each layout.
  // With D at 500 and a width of 1000 the divider may travel from -490 to 484.
  splitter_.SetRange(10 - D, cx - D - 16);
  const int treeTop = IsSite11Edition() ? T + 127 : T + 77;
  // Heights and widths worked out by subtraction are held at 0, since a small window would
  // otherwise make them negative.
  tree_.MoveWindow(0, treeTop, W, std::max(cy - S - 40 - treeTop, 0));
  LayOutLists(cx, cy);
  if (pane_)
    pane_->MoveWindow(D, T + kHeaderHeight, std::max(cx - D, 0),
                      std::max(cy - (T + kHeaderHeight) - (Profile().noteBoxSloganFullWidth != 0 ? S : 0), 0));
  if (searchTabs_.GetSafeHwnd() != 0) searchTabs_.MoveWindow(D, T, std::max(cx - 7 * n - 225 - D, 0), kHeaderHeight);
  if (startDateButton_.GetSafeHwnd() != 0 && endDateButton_.GetSafeHwnd() != 0) {
    const int w = endDateButton_.GetImageWidth(), h = endDateButton_.GetImageHeight();
    // The button's right edge falls at R - 301 in the terms of DrawDates, one pixel inside the end
    // date's frame. The start button sits 140 further left, the distance between the two frames,
    // so a change here needs the same change there.
    const int endX = cx - w - 7 * n - 301;
    endDateButton_.MoveWindow(endX, T + 10 + (30 - h) / 2, w, h);
    startDateButton_.MoveWindow(endX - 140, T + 10 + (30 - h) / 2, startDateButton_.GetImageWidth(),
                                startDateButton_.GetImageHeight());
  }
  const int tabWidth = tabButtons_[0].GetImageWidth(), tabHeight = tabButtons_[0].GetImageHeight();
  tabButtons_[0].MoveWindow(10, T, tabWidth, tabHeight);
  tabButtons_[1].MoveWindow(10 + tabWidth, T, tabButtons_[1].GetImageWidth(), tabButtons_[1].GetImageHeight());
  writeButton_.MoveWindow(10, T + tabHeight - n / 2 + 20, writeButton_.GetImageWidth(), writeButton_.GetImageHeight());
  if (searchTypeBox_.GetSafeHwnd() != 0) {
    if (startDateButton_.GetSafeHwnd() != 0) searchTypeBox_.MoveWindow(cx - 7 * n - 290, T + 13, 110, 30);
    else searchTypeBox_.MoveWindow(cx - 7 * n - 480, T + 10, 110, 26);
  }
  PlaceSearchBox(cx);
  // The button ends at D - 120, exactly where DrawBadge starts the unread badge.
  moreButton_.MoveWindow(D - moreButton_.GetImageWidth() - 120, T + 13, moreButton_.GetImageWidth(),
                         moreButton_.GetImageHeight());
  // The painted parts depend on the same positions, so the whole window is drawn again.
  Invalidate();
}

// Three layouts, one for each search form. HeaderShift moves the left edge and widens the box by
// the same 7 * n, so the right edge stays put: 10 pixels from the window's edge in the first two,
// 160 in the last.
void CMessageBoxView::PlaceSearchBox(int cx) {
  if (searchBox_.GetSafeHwnd() == 0) return;
  const int T = GetTitleHeight();
  const int n = HeaderShift();
  const SiteProfileValues profile = Profile();
  if (profile.noteBoxSearchTypeBox == 0) searchBox_.MoveWindow(cx - 7 * n - 200, T + 10, 190 + 7 * n, 30);
  else if (profile.noteBoxDateRange != 0) searchBox_.MoveWindow(cx - 7 * n - 170, T + 13, 160 + 7 * n, 30);
  else searchBox_.MoveWindow(cx - 7 * n - 360, T + 10, 200 + 7 * n, 26);
}

// All six lists take the same rectangle; the result bar takes 30 pixels of its top.
void CMessageBoxView::LayOutLists(int cx, int cy) {
  // Tested on the first list only, as CreateLists makes all their windows together.
  if (!lists_[kAllNotes] || lists_[kAllNotes]->GetSafeHwnd() == 0) return;
  const SiteProfileValues profile = Profile();
  const int T = GetTitleHeight();
  const int W = TreeWidth();
  // The list starts one pixel right of the tree's line and ends where the divider strip begins.
  // With W at 200 and the divider at 500 it is 293 wide and covers 201 to 493.
  const int width = std::max(divider_ - W - 7, 0);
  int top = T + kHeaderHeight;
  int height = cy - T - kHeaderHeight - (profile.noteBoxSloganFullWidth != 0 ? SloganHeight() : 0);
  // The 30 pixels match the bar that DrawResultBar paints. The cancel button is centred in that
  // height, 10 pixels from the list's right edge.
  if (profile.noteBoxSearchTypeBox != 0 && resultMode_) {
    const int bw = cancelButton_.GetImageWidth(), bh = cancelButton_.GetImageHeight();
    cancelButton_.MoveWindow(W + 1 + width - bw - 10, T + kHeaderHeight + (30 - bh) / 2, bw, bh);
    top += 30;
    height -= 30;
  }
  for (auto& list : lists_) list->MoveWindow(W + 1, top, width, std::max(height, 0));
  (void)cx;
}

// ---- the divider ----

bool CMessageBoxView::InDividerStrip(CPoint point) const {
  // The same six columns as the painted divider, 494 to 499 for a divider at 500. The header above
  // is left out, so clicks there never start a drag.
  return point.x >= divider_ - 6 && point.x < divider_ && point.y > GetTitleHeight() + kHeaderHeight - 1;
}

void CMessageBoxView::OnMouseMove(UINT flags, CPoint point) {
  CUSkinView::OnMouseMove(flags, point);
  if (InDividerStrip(point)) SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
}

void CMessageBoxView::OnLButtonDown(UINT flags, CPoint point) {
  // The badge is painted, not a control, so its click is found through the rectangle that
  // DrawBadge stored at the last painting. It is handled before the base class sees the click.
  if (badgeRect_.PtInRect(point)) {
    ToggleUnreadOnly();
    return;
  }
  CUSkinView::OnLButtonDown(flags, point);
  if (!InDividerStrip(point)) return;
  SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
  dividerBar_ = divider_ - 3;
  CRect window;
  // The drag bar is placed in screen coordinates, hence the window rectangle. Its left edge is
  // dividerBar_ - 3, which is divider_ - 6, so it covers the painted strip exactly.
  GetWindowRect(&window);
  const int top = window.top + GetTitleHeight() + 51;
  splitter_.MoveWindow(window.left + dividerBar_ - 3, top, 6, std::max(static_cast<int>(window.bottom) - top, 0));
  splitter_.BeginDrag();
}

LRESULT CMessageBoxView::OnDividerMoved(WPARAM wParam, LPARAM) {
  CRect client;
  GetClientRect(&client);
  // The distance is signed, and the cast through intptr_t keeps a move to the left negative. From
  // 500, a move of -50 gives 453, before the limits are applied.
  const int moved = static_cast<int>(static_cast<intptr_t>(wParam));
  int position = divider_ + moved + 3;
  if (position <= kDividerMinimum) position = kDividerMinimum;
  else position = std::min(position, static_cast<int>(client.Width()) - kDividerRightMargin);
  divider_ = position;
  // Sent, not posted, so OnSize has placed everything around the new divider before this returns.
  // The size is unchanged; only divider_ differs.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return 0;
}

// ---- drawing ----

void CMessageBoxView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  if (dc == nullptr || graphics == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int T = GetTitleHeight();
  const int W = TreeWidth();
  const int D = divider_;
  DrawTitleBar(dc, graphics);
  // Text is drawn after this without a background box, so the skin behind it stays visible.
  dc->SetBkMode(TRANSPARENT);
  Line(*dc, W, T, W, client.bottom, kDarkLine);
  DrawSloganBand(*dc, *graphics);
  // The height of the strip below the header, less the slogan band where that spans the full
  // width. The grip is centred in it: a height of 600 and a grip of 40 put it 280 pixels down.
  const int H = client.Height() - T - 51 - (Profile().noteBoxSloganFullWidth != 0 ? SloganHeight() : 0);
  if (dividerBack_) graphics->DrawImage(dividerBack_.get(), D - 6, T + 51, 6, std::max(H, 0));
  if (dividerGrip_)
    graphics->DrawImage(dividerGrip_.get(), D - 6, T + 51 + (H - HeightOf(dividerGrip_.get())) / 2, 6,
                        HeightOf(dividerGrip_.get()));
  Line(*dc, W, T + 51, client.right, T + 51, kDarkLine);
  DrawHeader(*dc);
  DrawBadge(*dc, *graphics);
  // Painted whether or not a note is open; the pane covers the same area below the header and
  // hides the text when it is shown.
  TextIn(*dc, subCaptionFont_, QStringLiteral(u"이곳에 표시할 내용이 없습니다."),
         CRect(D, T + 53, client.right, client.bottom), RGB(0x88, 0x88, 0x88), DT_CENTER | DT_VCENTER);
  if (Profile().noteBoxSearchTypeBox != 0) {
    if (Profile().noteBoxDateRange != 0) DrawDates(*dc);
    if (resultMode_) DrawResultBar(*dc);
  }
}

void CMessageBoxView::DrawSloganBand(CDC& dc, Gdiplus::Graphics& graphics) {
  CRect client;
  GetClientRect(&client);
  CRect band = client;
  // Either the whole width or only the part under the tree. OnSize and LayOutLists test the same
  // profile value to keep the pane and lists clear of a full-width band.
  if (Profile().noteBoxSloganFullWidth == 0) band.right = band.left + TreeWidth();
  slogan_.DrawSlogan(&dc, &graphics, band);
}

void CMessageBoxView::DrawHeader(CDC& dc) {
  const int T = GetTitleHeight();
  const int W = TreeWidth();
  const int gdi = Profile().noteBoxGdiCaption;
  // Measured even with mode 2, which does not draw the caption, because the separator and the
  // sub-caption are placed from this width.
  const int captionWidth = TextWidth(dc, captionFont_, caption_);
  const int captionTop = gdi != 0 ? T + 17 : T + 20;
  if (gdi != 2) TextIn(dc, captionFont_, caption_, CRect(W + 10, captionTop, W + 10 + captionWidth + 1, T + 50),
                       RGB(0, 0, 0), DT_LEFT);
  // In the non-zero modes an empty sub-caption also drops the separator; in mode 0 the line is
  // drawn all the same.
  if (gdi != 0 && subCaption_.isEmpty()) return;
  const int lineX = W + captionWidth + (gdi != 0 ? 29 : 21);
  Line(dc, lineX, T + 20, lineX, T + 41, kCaptionLine);
  // Leaves 10 pixels before the badge, and in the non-zero modes also room for the more button.
  // The maximum below keeps the box from turning inside out when the divider is far to the left.
  const int right = gdi != 0 ? divider_ - moreButton_.GetImageWidth() - 130 : divider_ - 130;
  TextIn(dc, subCaptionFont_, subCaption_, CRect(lineX + 11, captionTop, std::max(right, lineX + 11), T + 50),
         kSubCaption, DT_LEFT | DT_END_ELLIPSIS);
}

// The centre image is stretched to the text's width between two fixed ends. A missing image counts
// as width 0, so the rest closes up and the text is still drawn.
void CMessageBoxView::DrawBadge(CDC& dc, Gdiplus::Graphics& graphics) {
  const int T = GetTitleHeight();
  const size_t first = unreadOnly_ ? 3 : 0;
  Gdiplus::Image* left = badgeImages_[first].get();
  Gdiplus::Image* centre = badgeImages_[first + 1].get();
  Gdiplus::Image* right = badgeImages_[first + 2].get();
  const int textWidth = TextWidth(dc, badgeFont_, badgeText_);
  const int height = std::max(HeightOf(centre), 20);
  int x = divider_ - 120;
  const int y = T + 14;
  const int start = x;
  if (left) graphics.DrawImage(left, x, y, WidthOf(left), HeightOf(left));
  x += WidthOf(left);
  if (centre) graphics.DrawImage(centre, x, y, textWidth, HeightOf(centre));
  const CRect textBox(x, y, x + textWidth, y + height);
  x += textWidth;
  if (right) graphics.DrawImage(right, x, y, WidthOf(right), HeightOf(right));
  x += WidthOf(right);
  TextIn(dc, badgeFont_, badgeText_, textBox, unreadOnly_ ? RGB(255, 255, 255) : kBadgeText, DT_CENTER | DT_VCENTER);
  // The clickable area is what was just painted. With ends of 10 pixels each and a text of 80 it
  // runs from divider_ - 120 to divider_ - 20.
  badgeRect_.SetRect(start, y, x, y + height);
}

void CMessageBoxView::DrawDates(CDC& dc) {
  CRect client;
  GetClientRect(&client);
  const int T = GetTitleHeight();
  const int R = client.right - 7 * HeaderShift();
  CBrush border;
  border.CreateSolidBrush(RGB(0xDD, 0xDD, 0xDD));
  // Two frames of 130 by 30 pixels with a gap of 10, in which the short dash is drawn. They are
  // measured from the right edge, like the date buttons that OnSize places inside them.
  const CRect boxes[2] = {CRect(R - 570, T + 10, R - 440, T + 40), CRect(R - 430, T + 10, R - 300, T + 40)};
  const CString dates[2] = {startDate_, endDate_};
  for (int i = 0; i < 2; ++i) {
    dc.FrameRect(&boxes[i], &border);
    CRect inside = boxes[i];
    inside.left += 10;
    TextIn(dc, dateFont_, DashedDate(dates[i]), inside, RGB(0x33, 0x33, 0x33), DT_LEFT | DT_VCENTER);
  }
  Line(dc, R - 438, T + 25, R - 432, T + 25, RGB(0x33, 0x33, 0x33));
}

void CMessageBoxView::DrawResultBar(CDC& dc) {
  const int T = GetTitleHeight();
  const int W = TreeWidth();
  // From T + 52 to T + 82, the 30 pixels by which LayOutLists lowers the lists in result mode.
  const CRect bar(W + 1, T + kHeaderHeight, divider_ - 6, T + 82);
  dc.FillSolidRect(&bar, RGB(0x88, 0x88, 0x88));
  // The three texts go in through a single arg call, which replaces all the marks in one pass, so
  // a keyword that itself contains %1 is shown as typed.
  const CString text =
      Profile().noteBoxDateRange != 0
          ? QStringLiteral(u"[%1] ~ [%2] '%3' 검색 결과").arg(DashedDate(startDate_), DashedDate(endDate_), keyword_)
          : QStringLiteral(u"'%1' 검색 결과").arg(keyword_);
  TextIn(dc, dateFont_, text, CRect(bar.left + 15, bar.top, bar.right - 25, bar.bottom), RGB(255, 255, 255),
         DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
}

LRESULT CMessageBoxView::OnSloganChanged(WPARAM, LPARAM) {
  Invalidate();
  return 0;
}

// ---- the pane and small messages ----

void CMessageBoxView::HidePane() {
  if (pane_) pane_->ShowWindow(SW_HIDE);
  paneKey_.clear();
}

void CMessageBoxView::ShowPane() {
  if (pane_) pane_->ShowWindow(SW_SHOW);
}

// Without a pane the message ends in the default procedure, which frees its payload.
LRESULT CMessageBoxView::OnPaneMessage(WPARAM wParam, LPARAM lParam) {
  // Two messages of the map share this handler, so the number to pass on is read from the current
  // message.
  const MSG* current = GetCurrentMessage();
  if (pane_ && current != nullptr) return pane_->SendMessage(current->message, wParam, lParam);
  return Default();
}

LRESULT CMessageBoxView::OnDropDownloadedPath(WPARAM, LPARAM lParam) {
  // The path is not used here; the payload is taken only so that it is released.
  qv::TakePosted<CString>(lParam);
  return 0;
}

void CMessageBoxView::OnEscapeClose() {
  // Posted, so this command handler has returned before the frame begins to close and takes the
  // view with it.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}

BOOL CMessageBoxView::PreTranslateMessage(MSG* msg) { return CUSkinView::PreTranslateMessage(msg); }
