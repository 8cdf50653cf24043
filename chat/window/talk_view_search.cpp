// The conversation search of the chat view: the keyword is highlighted in the
// transcript's texts; stepping up goes to the next older match among the loaded rows
// and, when there is none, asks the store how many older lines reach the next match
// and loads exactly those; stepping down goes only through the loaded rows. The
// transcript's loading animation shows while a step or the count runs; the SITE11 look
// shows the step count and the total in the search box.
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_view.h"
#include "common/alert_box.h"
#include "common/site_code.h"
#include "common/string_table.h"
#include "storage/db_emulator.h"
#include "ui/skin/search_box.h"

namespace {

const QString kNoResult = QStringLiteral(u"검색 결과가 없습니다.");
constexpr int kMinimumTimeKey = 14;

}  // namespace

void CTalkView::OnSearchToggle() {
  searchSteps_ = 0;
  if (searchBarShown_) {
    OnSearchClose();
    return;
  }
  searchResultsMode_ = false;
  ToggleSearchBar();
}

// The SITE11 look shows where the search stands: the step count over the total.
void CTalkView::ShowSearchPosition(int current) {
  if (!searchBox_ || searchBox_->m_hWnd == 0 || !IsSite11Edition()) return;
  searchBox_->SetCounter(current, searchTotal_);
}

void CTalkView::OnSearchGo() {
  if (!transcript_ || !searchBox_) return;
  const CString keyword = searchBox_->GetText();
  if (keyword.isEmpty()) return;
  if (keyword != lastSearchKeyword_) {
    searchSteps_ = 0;
    searchTotal_ = -1;
    ShowSearchPosition(-1);
  }
  if (transcript_->GetHighlightKeyword() != keyword) transcript_->SetHighlightKeyword(keyword, kTalkContent);
  searchResultsMode_ = true;
  transcript_->ShowLoading();
  if (IsSite11Edition() && searchTotal_ < 0) {
    // The SITE11 look tells how many of every stored line match.
    CStringTable stored;
    CDBEmulator& store = CDBEmulator::GetInstance();
    if (conference_) {
      store.SelectConferenceContents(roomId_, stored, 0, 0, CString(), CString(), false);
    } else {
      store.SelectChatContents(roomId_, stored, 0, 0, CString(), CString(), false, true);
    }
    searchTotal_ = transcript_->CountKeywordMatches(kTalkContent, stored);
    if (searchTotal_ == 0) searchResultsMode_ = false;
  }
  Relayout();
  lastSearchKeyword_ = keyword;
  OnSearchUp();
  transcript_->HideLoading();
}

// The time key of the oldest loaded line (date rows have shorter keys).
CString CTalkView::OldestLoadedTimeKey() const {
  for (int row = 0; row < transcript_->GetRowCount(); ++row) {
    const CString key = transcript_->GetItemText(row, kTalkTimeKey);
    if (key.size() >= kMinimumTimeKey) return key;
  }
  return CString();
}

void CTalkView::OnSearchUp() {
  if (!transcript_) return;
  const int found = transcript_->FindPrevMatch(kTalkContent);
  if (found >= 0) {
    ++searchSteps_;
    transcript_->ScrollToRow(found, FALSE);
  } else {
    transcript_->ShowLoading();
    const bool reached = SearchOlderStoredLines();
    transcript_->HideLoading();
    if (!reached) ShowAlertBox(kNoResult, m_hWnd);
  }
  ShowSearchPosition(searchSteps_);
  if (searchBox_ && searchBox_->m_hWnd != 0) searchBox_->SetFocus();
  Invalidate(FALSE);
}

// Loads the older lines up to the next stored match and steps to it; false when the
// store holds no older match.
bool CTalkView::SearchOlderStoredLines() {
  const CString oldestKey = OldestLoadedTimeKey();
  if (oldestKey.isEmpty()) return false;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const int count = conference_ ? store.CountLinesToConferenceMatch(roomId_, lastSearchKeyword_, oldestKey)
                                : store.CountLinesToMatch(roomId_, lastSearchKeyword_, oldestKey);
  if (count <= 0) return false;
  const int rowsBefore = transcript_->GetRowCount();
  transcript_->LoadOlderLinesForSearch(count);
  // The rows loaded lie above the former first row: search up from it.
  transcript_->SetLastMatch(std::max(transcript_->GetRowCount() - rowsBefore, 0));
  const int found = transcript_->FindPrevMatch(kTalkContent);
  if (found < 0) return false;
  ++searchSteps_;
  transcript_->ScrollToRow(found, FALSE);
  return true;
}

void CTalkView::OnSearchDown() {
  if (!transcript_) return;
  const int found = transcript_->FindNextMatch(kTalkContent);
  if (found < 0) {
    ShowAlertBox(kNoResult, m_hWnd);
  } else {
    --searchSteps_;
    transcript_->ScrollToRow(found, FALSE);
  }
  ShowSearchPosition(searchSteps_);
  if (searchBox_ && searchBox_->m_hWnd != 0) searchBox_->SetFocus();
  Invalidate(FALSE);
}

void CTalkView::OnSearchClose() {
  searchResultsMode_ = false;
  if (transcript_) transcript_->SetHighlightKeyword(CString(), kTalkContent);
  if (searchBox_ && searchBox_->m_hWnd != 0) searchBox_->SetText(CString());
  if (searchBarShown_) ToggleSearchBar();
  searchSteps_ = 0;
  searchTotal_ = -1;
  ShowSearchPosition(-1);
}
