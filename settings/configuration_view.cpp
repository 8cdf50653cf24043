/*
 * Hosts the settings pages and turns clicks, keys and answers into page switches, saved settings
 * or a restart. The constructor makes the page objects, OnCreate gives them and the buttons their
 * windows, and OnSize places them once they exist. SelectPage keeps the visible page, the Reset
 * button and the painted tab in step through selectedPage_. OnOK and OnReset do not wait for their
 * questions: the answer arrives later as a message, and OnConfirmAnswer tells the questions apart
 * by the reply strings sent along with them. The generation number picks the layout, the painting
 * and the order in which pages are applied.
 */
#include "settings/configuration_view.h"

#include <QFile>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/screen_reader.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "net/signin_values.h"
#include "platform/draw/draw_text.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

const CString kRestartQuestion = QStringLiteral(u"메신저를 재시작해야 적용되는 항목이 있습니다.\n재시작 하시겠습니까?");
const CString kResetQuestion =
    QStringLiteral(u"이 PC를 사용하는 모든 사용자의 환경설정이 초기화됩니다.\r\n그래도 초기화하시겠습니까?");
const CString kRestartReply = QStringLiteral("RESTART");
const CString kCloseReply = QStringLiteral("CLOSE");
const CString kResetReply = QStringLiteral("RESET");
constexpr COLORREF kLine = RGB(0xDB, 0xDB, 0xDB);

CUFont* ViewFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// The site's pop-up title colour; an edition that sets none (magenta) takes its main colour.
COLORREF PopupTitleColour() {
  const COLORREF colour = qv::SiteValues().Get(&SiteEditionValues::style).popupTitleColour;
  return colour == RGB(255, 0, 255) ? qv::SiteProfile().Get(&SiteProfileValues::mainColour) : colour;
}

SiteSettingsWindowValues SiteSettings() { return qv::SiteProfile().Get(&SiteProfileValues::settingsWindow); }

// The end point is exclusive, but at least one pixel is drawn each way: from (0, 34) to (cx, 35)
// gives a single row at y 34.
void Line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  dc->FillSolidRect(x1, y1, std::max(1, x2 - x1), std::max(1, y2 - y1), colour);
}

}  // namespace

// The close button and Cancel share OnClose, so neither applies a page.
BEGIN_MESSAGE_MAP(CConfigurationView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_COMMAND(ID_SETTINGS_CLOSE, &CConfigurationView::OnClose)
  ON_COMMAND(ID_SETTINGS_CANCEL, &CConfigurationView::OnClose)
  ON_COMMAND(ID_SETTINGS_OK, &CConfigurationView::OnOK)
  ON_COMMAND(ID_SETTINGS_RESET, &CConfigurationView::OnReset)
  ON_MESSAGE(UM_PEER_ANSWER, &CConfigurationView::OnConfirmAnswer)
END_MESSAGE_MAP()

CStringArray SettingsResetFiles(int generation) {
  CStringArray names{"Client.ini", "QuickMenu.ini", "Tab.ini"};
  // Generation 2 leaves Setting.ini in place on a reset.
  if (generation != 2) names.append("Setting.ini");
  return names;
}

// Only the page objects are made here; their windows need this view as parent and wait for
// OnCreate. Page numbers start at 1 throughout, so page n sits at index n - 1.
CConfigurationView::CConfigurationView(int generation) : generation_(generation) {
  for (int page = 1; page <= kSettingsPageCount; ++page) pages_[page - 1] = MakeSettingsPage(page, generation_);
  // Only an exact "N" hides the advanced page. The value is read once per view, so tab count,
  // painting and hit testing agree for the view's whole life.
  advancedPageShown_ = ReadIniCached("CLIENT", "USE_CIBFUG_DETAIL_OPTION", "Client.ini", "Y") != QLatin1String("N");
}

// Page windows are destroyed while their objects are still alive, before the array releases them.
// Pages that never got a window are skipped.
CConfigurationView::~CConfigurationView() {
  for (auto& page : pages_)
    if (page && page->GetSafeHwnd() != 0) page->DestroyWindow();
}

CSettingsPage* CConfigurationView::Page(int page) const {
  return page >= 1 && page <= kSettingsPageCount ? pages_[page - 1].get() : nullptr;
}

std::array<CString, kSettingsPageCount> CConfigurationView::TabCaptions() const {
  return SettingsTabCaptions(GETSINGLE(CMessengerMgr).GetMainFunctionBits());
}

CString CConfigurationView::PageKeyText() const { return PageKeyAnnouncement(TabCaptions(), advancedPageShown_); }

// Both generations end the page area 51 pixels above the bottom, leaving that strip for the
// buttons. For generation 1 with cy 649 the area is 525 high, from y 73 to 598; for generation 2
// with cy 623 it is 497 high, from 75 to 572.
CRect CConfigurationView::PageArea(int cx, int cy) const {
  if (generation_ == 2) return CRect(0, 75, cx, 75 + cy - 126);
  return CRect(0, 73, cx, 73 + cy - 124);
}

int CConfigurationView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  const bool second = generation_ == 2;
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 17), this, ID_SETTINGS_CLOSE);
  if (second) {
    closeButton_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), PopupTitleColour(), 0, 16, TRUE);
  } else {
    closeButton_.SetSkin(GetSkinImagePath("btn_top_close.png"), RGB(255, 255, 255), 0, 16, TRUE);
    SetToolTipText(&closeButton_, GETSINGLE(CResourceMgr).GetString("ST_TOOLTIP_CLOSE", QStringLiteral(u"닫기")));
  }
  titleFont_ = ViewFont(16, second ? 700 : 400);
  captionFont_ = ViewFont(second ? 16 : 15, 400);
  // The pages start with an empty rectangle; OnSize gives them their real place.
  for (auto& page : pages_) page->CreateView(CRect(), this, RGB(255, 255, 255), 0, 0);
  CreateButtons();
  // This follows CreateButtons because SelectPage may also show or hide the Reset button, and it
  // skips a button that has no window yet.
  SelectPage(1);
  SetTimer(kPageKeyTimer, 1000, nullptr);
  return 0;
}

void CConfigurationView::CreateButtons() {
  const bool second = generation_ == 2;
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  const CString ok = GETSINGLE(CResourceMgr).GetString("ST_OK", QStringLiteral(u"확인"));
  okButton_.Create(ok, WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, ID_SETTINGS_OK);
  okButton_.SetSkin(GetSkinImagePath(second ? "pop_btn_blue.png" : "form_btn_blue.png"), RGB(255, 255, 255),
                    buttonText, 16, TRUE, CString(), second);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, ID_SETTINGS_CANCEL);
  cancelButton_.SetSkin(GetSkinImagePath(second ? "pop_btn_gray.png" : "form_btn_white.png"), RGB(255, 255, 255),
                        second ? RGB(255, 255, 255) : RGB(0x33, 0x33, 0x33), 16, TRUE, CString(), second);
  // Generation 2's Reset button has no caption and relies on its picture alone.
  resetButton_.Create(second ? CString() : QStringLiteral(u"초기화"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this,
                      ID_SETTINGS_RESET);
  resetButton_.SetSkin(GetSkinImagePath(second ? "pop_btn_refresh.png" : "form_btn_blue.png"), RGB(255, 255, 255),
                       buttonText, 16, TRUE);
}

void CConfigurationView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A size message can come before OnCreate has finished. The OK button is created after the
  // pages, so once it has a window theirs can be moved too.
  if (okButton_.GetSafeHwnd() == 0) return;
  const CRect area = PageArea(cx, cy);
  for (auto& page : pages_) page->MoveWindow(area.left, area.top, area.Width(), area.Height(), TRUE);
  LayoutButtons(cx, cy);
}

// Generation 1 uses fixed sizes. Generation 2 takes each button's size from its skin image, so a
// site's differently sized images still line up with the edges.
void CConfigurationView::LayoutButtons(int cx, int cy) {
  if (generation_ != 2) {
    closeButton_.MoveWindow(cx - 27, 8, 17, 17);
    okButton_.MoveWindow(cx - 135, cy - 40, 60, 30);
    cancelButton_.MoveWindow(cx - 70, cy - 40, 60, 30);
    resetButton_.MoveWindow(10, cy - 40, 60, 30);
    return;
  }
  // An image dimension that is not positive falls back to the given default, width and height
  // separately.
  const auto size = [](CUSkinButton& b, int w, int h) {
    return CSize(b.GetImageWidth() > 0 ? b.GetImageWidth() : w, b.GetImageHeight() > 0 ? b.GetImageHeight() : h);
  };
  const CSize close = size(closeButton_, 17, 17);
  closeButton_.MoveWindow(cx - 11 - close.cx, (31 - close.cy) / 2, close.cx, close.cy);
  const CSize cancel = size(cancelButton_, 60, 30);
  cancelButton_.MoveWindow(cx - 20 - cancel.cx, cy - 20 - cancel.cy, cancel.cx, cancel.cy);
  const CSize ok = size(okButton_, 60, 30);
  // OK is placed from Cancel's measured width plus a 5-pixel gap. With cx 398 and both buttons 60
  // wide, Cancel starts at 318 and OK at 253.
  okButton_.MoveWindow(cx - 20 - cancel.cx - 5 - ok.cx, cy - 20 - ok.cy, ok.cx, ok.cy);
  const CSize reset = size(resetButton_, 30, 30);
  resetButton_.MoveWindow(20, cy - 26 - reset.cy, reset.cx, reset.cy);
}

// Page numbers outside the range are ignored and the current page stays. Whether the advanced tab
// is shown is not checked here; the F5 handling in the frame does that itself.
void CConfigurationView::SelectPage(int page) {
  if (page < 1 || page > kSettingsPageCount) return;
  if (auto* frame = dynamic_cast<CTabFocusingWnd*>(GetParent())) frame->ShowFocusFrame(0);
  for (int k = 1; k <= kSettingsPageCount; ++k)
    if (pages_[k - 1]->GetSafeHwnd() != 0) pages_[k - 1]->ShowWindow(k == page ? SW_SHOW : SW_HIDE);
  // With the site switch on, Reset appears only beside page 5. With it off, the button keeps the
  // visibility it was created with.
  if (SiteSettings().resetOnAdvancedPageOnly != 0 && resetButton_.GetSafeHwnd() != 0)
    resetButton_.ShowWindow(page == 5 ? SW_SHOW : SW_HIDE);
  // Focus moves after the loop, when the chosen page is already the visible one.
  if (pages_[page - 1]->GetSafeHwnd() != 0) pages_[page - 1]->SetFocus();
  selectedPage_ = page;
  // The tab highlight is painted from selectedPage_, so the view must be redrawn after it changes.
  Invalidate();
}

// Both ends count, so the strip is 39 rows high, and the same rows serve both generations.
bool CConfigurationView::InTabStrip(CPoint point) const { return point.y >= 34 && point.y <= 72; }

// Only the horizontal position is looked up; callers check InTabStrip first. The shown-page flag
// goes along because four or five tabs share the width.
int CConfigurationView::TabUnder(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  return SettingsTabAt(point.x, client.Width(), advancedPageShown_);
}

void CConfigurationView::OnMouseMove(UINT flags, CPoint point) {
  CUSkinView::OnMouseMove(flags, point);
  if (InTabStrip(point)) SetCursor(LoadCursor(nullptr, IDC_HAND));
}

void CConfigurationView::OnLButtonDown(UINT flags, CPoint point) {
  CUSkinView::OnLButtonDown(flags, point);
  if (InTabStrip(point)) pressedTab_ = TabUnder(point);
}

void CConfigurationView::OnLButtonUp(UINT, CPoint point) {
  if (!InTabStrip(point)) return;
  const int tab = TabUnder(point);
  // A press on tab 2 released over tab 3 changes nothing, and 0 stands for no tab.
  if (tab != 0 && tab == pressedTab_) SelectPage(tab);
}

void CConfigurationView::OnTimer(UINT_PTR id) {
  if (id == kPageKeyTimer) {
    qv::SpeakText(PageKeyText());
    // The timer would repeat every second; killing it at its first tick makes the announcement
    // happen once.
    KillTimer(kPageKeyTimer);
  }
  CUSkinView::OnTimer(id);
}

// The close is posted, not sent, so the handler that asked for it returns before the frame starts
// closing and taking this view with it.
void CConfigurationView::PostCloseToFrame() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

void CConfigurationView::OnClose() { PostCloseToFrame(); }

// Pages are applied before any restart question, so answering that question decides only between
// restarting and closing; it does not undo what was saved.
void CConfigurationView::OnOK() {
  PageResults results{};
  if (generation_ == 2) {
    for (int page = 1; page <= 3; ++page) results[page - 1] = pages_[page - 1]->Apply();
    results[3] = pages_[3]->Apply();
    // The reload sits between pages 4 and 5: it runs only when page 4 reports a nonzero result,
    // and page 5 is applied after it.
    if (results[3] != 0) GETSINGLE(CMessengerMgr).ReloadTabAndMenuConfig();
    results[4] = pages_[4]->Apply();
  } else {
    // Page 2 goes first because it can refuse. A refusal returns before pages 1, 3, 4 and 5 are
    // applied and leaves the window open for a correction.
    results[1] = pages_[1]->Apply();
    if (results[1] == kApplyRefused) return;
    for (int page : {1, 3, 4, 5}) results[page - 1] = pages_[page - 1]->Apply();
  }
  if (!RestartNeeded(generation_, results)) {
    PostCloseToFrame();
    return;
  }
  CWnd* frame = GetParent();
  // This view's handle is passed as the receiver of the answer, and the two reply strings come
  // back to OnConfirmAnswer to identify the question.
  promptWindow_ = ShowConfirmBox(kRestartQuestion, frame != nullptr ? frame->GetSafeHwnd() : 0,
                                 {kRestartReply, kCloseReply}, GetSafeHwnd(), CString(), CString());
  // The flag is set only when a box really opened; with handle 0 the settings window goes on
  // taking input.
  if (promptWindow_ != 0) restartPromptShown_ = true;
}

// Nothing is deleted here; that waits for a confirmed answer. Unlike the restart question, this
// one does not set restartPromptShown_, so PreTranslateMessage does not hold input back for it.
void CConfigurationView::OnReset() {
  CWnd* frame = GetParent();
  promptWindow_ = ShowConfirmBox(kResetQuestion, frame != nullptr ? frame->GetSafeHwnd() : 0, {kResetReply},
                                 GetSafeHwnd(), CString(), CString());
}

LRESULT CConfigurationView::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // The posted list becomes owned here and is freed on every return path. A message without a list
  // is ignored.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (!replies) return 0;
  const bool confirmed = wParam == 1;
  // Both the number of replies and their order must match what OnOK sent; a list that fits neither
  // question has no effect.
  if (replies->size() == 2 && replies->at(0) == kRestartReply && replies->at(1) == kCloseReply) {
    restartPromptShown_ = false;
    promptWindow_ = 0;
    // Declining the restart still closes the window, since the pages have already been applied.
    if (confirmed) Restart();
    else PostCloseToFrame();
  } else if (replies->size() == 1 && replies->at(0) == kResetReply) {
    promptWindow_ = 0;
    // Declining the reset leaves the settings window open and the files untouched.
    if (confirmed) {
      ResetAllSettings();
      Restart();
    }
  }
  return 0;
}

// For generation 1 with automatic sign-in turned off, the signed-in flag is cleared before the
// restart is requested. Generation 2 skips that step.
void CConfigurationView::Restart() {
  if (generation_ != 2 && ReadSetting("CLIENT", "NO_AUTO_LOGIN", "Client.ini", "N") == QLatin1String("Y"))
    SetSignedInFlag(false);
  RequestProgramRestart();
}

void CConfigurationView::ResetAllSettings() {
  for (const CString& name : SettingsResetFiles(generation_)) {
    const CString path = GetUserDataFilePath(name);
    // A file the user never had is simply passed over, and a failed removal does not stop the rest
    // of the reset.
    if (QFile::exists(path)) QFile::remove(path);
  }
  // Generation 2's reset ends with the files; the folder calls and the clearing of the config
  // table belong to generation 1.
  if (generation_ == 2) return;
  GetDefaultTeamTalkDownloadFolder();
  GetDefaultMessageDownloadFolder();
  CDBEmulator::GetInstance().ClearConfigTable();
}

// While the restart question is open, messages reaching this point are swallowed by returning
// TRUE, and each one restores the question's window in case it was minimised.
BOOL CConfigurationView::PreTranslateMessage(MSG* msg) {
  if (restartPromptShown_) {
    if (IsWindow(promptWindow_)) {
      ::ShowWindow(promptWindow_, SW_RESTORE);
      return TRUE;
    }
    // If the question's window has gone without an answer arriving, dropping the flag lets input
    // through again.
    restartPromptShown_ = false;
  }
  return CUSkinView::PreTranslateMessage(msg);
}

void CConfigurationView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // Transparent text background keeps the strip fills visible behind the captions.
  dc->SetBkMode(TRANSPARENT);
  if (generation_ == 2) PaintSecondGeneration(dc, client);
  else PaintFirstGeneration(dc, client);
}

void CConfigurationView::PaintFirstGeneration(CDC* dc, const CRect& client) {
  const int cx = client.Width();
  const bool gdiText = qv::SiteProfile().Get(&SiteProfileValues::gdiTextMode) != 0;
  dc->FillSolidRect(0, 0, cx, 34, RGB(255, 255, 255));
  Line(dc, 0, 34, cx, 35, kLine);
  dc->SelectObject(titleFont_);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect title(0, 0, cx, 34);
  dc->DrawText(QStringLiteral(u"환경설정"), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The last two numbers are width and height, so this covers y 35 to 71 and the line below it
  // takes row 72.
  dc->FillSolidRect(0, 35, cx, 37, RGB(0xF2, 0xF2, 0xF2));
  Line(dc, 0, 72, cx, 73, kLine);
  const int tabs = advancedPageShown_ ? 5 : 4;
  // Integer division may leave a few pixels over at the right: 498 across five tabs gives 99 each
  // and 3 unused.
  const int w = cx / tabs;
  const int margin = gdiText ? SiteSettings().tabMargin : 0;
  // The extra margin widens tab 4 and shifts tab 5 by the same amount, so they still meet. With cx
  // 608, five tabs and a margin of 1, w is 121: tab 4 runs from 363 to 486 and tab 5 from 486 to
  // 607.
  const auto tabRect = [&](int k) {
    int left = (k - 1) * w, right = k * w;
    if (k == 4) right += 2 * margin;
    if (k == 5) left += 2 * margin, right += 2 * margin;
    return CRect(left, 35, right, 72);
  };
  const CRect selected = tabRect(selectedPage_);
  // Page 5 can be selected while its tab is hidden; then no tab is highlighted.
  if (selectedPage_ <= tabs) {
    dc->FillSolidRect(&selected, RGB(255, 255, 255));
    // Tab 1 touches the window's left edge and needs no line there.
    if (selectedPage_ != 1) Line(dc, selected.left, 35, selected.left + 1, 72, kLine);
    Line(dc, selected.right, 35, selected.right + 1, 72, kLine);
  }
  dc->SelectObject(gdiText ? titleFont_ : captionFont_);
  const auto captions = TabCaptions();
  for (int k = 1; k <= tabs; ++k) {
    CRect r = tabRect(k);
    const bool isSelected = k == selectedPage_;
    dc->SetTextColor(isSelected ? (gdiText ? RGB(0, 0, 0) : RGB(0x33, 0x33, 0x33)) : RGB(0x99, 0x99, 0x99));
    dc->DrawText(captions[k - 1], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  Line(dc, 0, client.Height() - 50, cx, client.Height() - 49, kLine);
}

void CConfigurationView::PaintSecondGeneration(CDC* dc, const CRect& client) {
  const int cx = client.Width();
  dc->FillSolidRect(0, 0, cx, 32, PopupTitleColour());
  dc->SelectObject(titleFont_);
  dc->SetTextColor(RGB(255, 255, 255));
  CRect title(15, 0, cx, 32);
  dc->DrawText(QStringLiteral(u"환경설정"), &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc->FillSolidRect(0, 35, cx, 37, RGB(255, 255, 255));
  Line(dc, 0, 74, cx, 75, kLine);
  const int tabs = advancedPageShown_ ? 5 : 4;
  const int w = cx / tabs;
  const auto captions = TabCaptions();
  for (int k = 1; k <= tabs; ++k) {
    CRect r((k - 1) * w, 35, k * w, 73);
    const bool isSelected = k == selectedPage_;
    dc->SelectObject(isSelected ? titleFont_ : captionFont_);
    dc->SetTextColor(isSelected ? RGB(0x00, 0x75, 0xCB) : RGB(0x88, 0x88, 0x88));
    dc->DrawText(captions[k - 1], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    // The underline fills rows 73 and 74, covering the grey line at 74 beneath the selected tab,
    // so it has to be drawn after that line.
    if (isSelected) dc->FillSolidRect(r.left, 73, r.Width(), 2, RGB(0x00, 0x75, 0xCB));
  }
}
