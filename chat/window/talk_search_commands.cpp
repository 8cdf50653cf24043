// The conversation search of the chat view: the keyword is highlighted in the
// transcript's texts; stepping up goes to the next older match among the loaded rows
// and, when there is none, asks the store how many older lines reach the next match
// and loads exactly those; stepping down goes only through the loaded rows. The
// transcript's loading animation shows while a step or the count runs; the SITE11 look
// shows the step count and the total in the search box.
#include "chat/window/talk_search_commands.h"

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_view.h"
#include "common/alert_box.h"
#include "common/site_code.h"
#include "common/string_table.h"
#include "storage/db_emulator.h"
#include "ui/skin/search_box.h"

namespace {

const QString kNoResult = QStringLiteral(u"검색 결과가 없습니다.");

}  // namespace

void TalkSearchCommands::OnSearchToggle() {
  search_.steps = 0;
  if (search_.barShown) {
    OnSearchClose();
    return;
  }
  search_.resultsMode = false;
  ToggleSearchBar();
}

void TalkSearchCommands::OnSearchGo() {
  if (!children_.transcript || !children_.searchBox) return;
  const CString keyword = children_.searchBox->GetText();
  if (keyword.isEmpty()) return;
  if (search_.TakeKeyword(keyword)) search_.ShowPosition(children_.searchBox.get(), -1);
  if (children_.transcript->GetHighlightKeyword() != keyword)
    children_.transcript->SetHighlightKeyword(keyword, kTalkContent);
  search_.resultsMode = true;
  children_.transcript->ShowLoading();
  if (IsSite11Edition() && search_.total < 0) {
    // The SITE11 look tells how many of every stored line match.
    CStringTable stored;
    CDBEmulator& store = CDBEmulator::GetInstance();
    if (room_.conference) {
      store.SelectConferenceContents(room_.id, stored, 0, 0, CString(), CString(), false);
    } else {
      store.SelectChatContents(room_.id, stored, 0, 0, CString(), CString(), false, true);
    }
    search_.total = children_.transcript->CountKeywordMatches(kTalkContent, stored);
    if (search_.total == 0) search_.resultsMode = false;
  }
  view_.Relayout();
  search_.lastKeyword = keyword;
  OnSearchUp();
  children_.transcript->HideLoading();
}

void TalkSearchCommands::OnSearchUp() {
  if (!children_.transcript) return;
  const int found = children_.transcript->FindPrevMatch(kTalkContent);
  if (found >= 0) {
    ++search_.steps;
    children_.transcript->ScrollToRow(found, FALSE);
  } else {
    children_.transcript->ShowLoading();
    const bool reached = search_.StepToOlderStoredMatch(*children_.transcript, room_.id, room_.conference != FALSE);
    children_.transcript->HideLoading();
    if (!reached) ShowAlertBox(kNoResult, view_.m_hWnd);
  }
  search_.ShowPosition(children_.searchBox.get(), search_.steps);
  if (children_.searchBox && children_.searchBox->m_hWnd != 0) children_.searchBox->SetFocus();
  view_.Invalidate(FALSE);
}

void TalkSearchCommands::OnSearchDown() {
  if (!children_.transcript) return;
  const int found = children_.transcript->FindNextMatch(kTalkContent);
  if (found < 0) {
    ShowAlertBox(kNoResult, view_.m_hWnd);
  } else {
    --search_.steps;
    children_.transcript->ScrollToRow(found, FALSE);
  }
  search_.ShowPosition(children_.searchBox.get(), search_.steps);
  if (children_.searchBox && children_.searchBox->m_hWnd != 0) children_.searchBox->SetFocus();
  view_.Invalidate(FALSE);
}

void TalkSearchCommands::OnSearchClose() {
  search_.resultsMode = false;
  if (children_.transcript) children_.transcript->SetHighlightKeyword(CString(), kTalkContent);
  if (children_.searchBox && children_.searchBox->m_hWnd != 0) children_.searchBox->SetText(CString());
  if (search_.barShown) ToggleSearchBar();
  search_.ResetCount();
  search_.ShowPosition(children_.searchBox.get(), -1);
}

LRESULT TalkSearchCommands::OnSearchFocus(WPARAM wParam, LPARAM) {
  search_.focused = wParam == 1;
  view_.Invalidate(FALSE);
  return 0;
}

// wParam: the search box whose Enter was pressed.
LRESULT TalkSearchCommands::OnSearchEnter(WPARAM wParam, LPARAM) {
  if (children_.searchBox && reinterpret_cast<CUSearchTextInput*>(wParam) == children_.searchBox.get()) OnSearchGo();
  return 0;
}

// The search box was emptied: the results mode ends and the transcript has the focus.
LRESULT TalkSearchCommands::OnSearchCleared(WPARAM, LPARAM) {
  search_.resultsMode = false;
  search_.ResetCount();
  search_.lastKeyword.clear();
  if (children_.searchBox && children_.searchBox->m_hWnd != 0) children_.searchBox->SetWindowText(CString());
  if (children_.transcript && children_.transcript->GetSafeHwnd() != 0) children_.transcript->SetFocus();
  for (CUSkinButton* arrow : {&tools_.searchUp, &tools_.searchDown})
    if (arrow->m_hWnd != 0) arrow->ShowWindow(SW_HIDE);
  view_.PostMessage(WM_SIZE, 0, 0);
  view_.PostMessage(UM_RELAYOUT_OVERLAYS, 0, 0);
  view_.Invalidate(FALSE);
  return 0;
}

// The bar opens and closes here; the search itself comes with the conversation search.
void TalkSearchCommands::ToggleSearchBar() {
  search_.barShown = !search_.barShown;
  if (search_.barShown) setup_.EnsureSearchRow();
  if (!search_.barShown) search_.resultsMode = false;
  view_.Relayout();
  if (search_.barShown && children_.searchBox && children_.searchBox->m_hWnd != 0) children_.searchBox->SetFocus();
  view_.Invalidate(FALSE);
}
