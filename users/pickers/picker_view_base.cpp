/*
 * Keeps the search row, the result list, the trees and the strip of picked users in step. A tick
 * in a list goes through TickUser into the strip and ends in AfterTicks; a chip removed goes the
 * other way, into the result list's checks. A handler whose message carries an owned text takes it
 * even when it has no use for it, so that it is freed. The derived picker must fill results_ and
 * picked_ first, since they are used here without a check.
 */
#include "users/pickers/picker_view_base.h"

#include "net/directory_messages.h"
#include "org/picker_tree_messages.h"
#include "org/tree_parent_messages.h"
#include "platform/window/owned_post.h"
#include "ui/skin/skin_edit_messages.h"
#include "users/pickers/selected_user_messages.h"

BEGIN_MESSAGE_MAP(CPickerViewBase, CUSkinView)
  ON_MESSAGE(UM_SEARCH_END, &CPickerViewBase::OnSearchEnd)
  ON_MESSAGE(UM_COMBO_SELECTED, &CPickerViewBase::OnSearchTypePicked)
  ON_MESSAGE(UM_EDIT_KEY, &CPickerViewBase::OnEditTab)
  ON_MESSAGE(UM_PICKER_TICKED, &CPickerViewBase::OnUserTicked)
  ON_MESSAGE(UM_PICKER_GROUP_TICKED, &CPickerViewBase::OnGroupTicked)
  ON_MESSAGE(UM_SELECTED_USER_REMOVED, &CPickerViewBase::OnPickedRemoved)
  ON_MESSAGE(UM_PICKER_SELECTION_CHANGED, &CPickerViewBase::OnChecksChanged)
  ON_MESSAGE(UM_LOAD_SUB_ORGANIZATION, &CPickerViewBase::OnLoadDepartment)
  ON_MESSAGE(UM_LOAD_AGENCY_GROUP, &CPickerViewBase::OnLoadAgencyGroup)
  ON_MESSAGE(UM_SEARCH_USER_OPEN, &CPickerViewBase::OnIgnoredTexts)
  ON_MESSAGE(UM_SET_CURRENT_USER, &CPickerViewBase::OnIgnoredText)
END_MESSAGE_MAP()

CPickerViewBase::CPickerViewBase() = default;
CPickerViewBase::~CPickerViewBase() = default;

// ---- search ----

void CPickerViewBase::ShowSearchStarted(const CString& word) {
  results_->ClearRows();
  results_->ShowLoading();
  search_.EnableWindow(FALSE);
  secondSearch_.EnableWindow(FALSE);
  // A new search under the same timer id restarts the ten seconds instead of adding a second
  // timer.
  SetTimer(kSearchTimer, kSearchTimeoutMs);
  results_->SetHighlightKeyword(word, 0);
  searching_ = true;
}

LRESULT CPickerViewBase::OnSearchEnd(WPARAM, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  FinishSearch(true);
  return 0;
}

LRESULT CPickerViewBase::OnSearchTypePicked(WPARAM wParam, LPARAM) {
  const int position = static_cast<int>(wParam);
  // The position is checked against the values only; value() below gives an empty name should the
  // names be fewer.
  if (position < 0 || position >= typeValues_.size()) return 0;
  searchTypeValue_ = typeValues_[position];
  typeBox_.SetText(typeNames_.value(position));
  return 0;
}

// Tab in the department input goes back to the search word.
LRESULT CPickerViewBase::OnEditTab(WPARAM wParam, LPARAM) {
  if (wParam != reinterpret_cast<WPARAM>(&partInput_)) return 0;
  searchEdit_.SetFocus();
  return 1;
}

// ---- what the lists report ----

void CPickerViewBase::TickUser(const CString& id, const CString& name, bool checked, bool redraw) {
  if (checked) {
    picked_->AddUser(id, name, redraw ? TRUE : FALSE);
  } else {
    picked_->RemoveUserRow(id, redraw ? TRUE : FALSE);
  }
}

// An owned "id\tname".
LRESULT CPickerViewBase::OnUserTicked(WPARAM wParam, LPARAM lParam) {
  const QStringList parts = qv::TakePostedValue<CString>(wParam).split(QLatin1Char('\t'));
  // The text is already taken here, so a malformed one is dropped without leaking. A name with a
  // tab in it makes three parts and is dropped too.
  if (parts.size() != 2) return 0;
  TickUser(parts[0], parts[1], lParam != 0, true);
  AfterTicks();
  return 0;
}

// An owned "id/name\id/name...": the strip is redrawn once after them all.
LRESULT CPickerViewBase::OnGroupTicked(WPARAM wParam, LPARAM lParam) {
  for (const QString& item : qv::TakePostedValue<CString>(wParam).split(QLatin1Char('\\'))) {
    // Only the first slash divides: "7/A/B" is user "7" named "A/B". A piece without a slash, such
    // as the empty one after a trailing backslash, is skipped.
    const int slash = static_cast<int>(item.indexOf(QLatin1Char('/')));
    if (slash < 0) continue;
    TickUser(item.left(slash), item.mid(slash + 1), lParam != 0, false);
  }
  picked_->RequestRedraw(FALSE);
  AfterTicks();
  return 0;
}

// A chip removed from the strip: the user is unchecked in every list.
LRESULT CPickerViewBase::OnPickedRemoved(WPARAM wParam, LPARAM) {
  results_->RemoveChecked(qv::TakePostedValue<CString>(wParam), KeepsOwnEntryOnRemoval());
  results_->RequestRedraw(FALSE);
  return 0;
}

// Every list but the one that changed shows the shared checks again.
LRESULT CPickerViewBase::OnChecksChanged(WPARAM wParam, LPARAM) {
  for (CUListCtrl* list : {static_cast<CUListCtrl*>(results_.get()), static_cast<CUListCtrl*>(&orgTree_),
                           static_cast<CUListCtrl*>(&buddyTree_), static_cast<CUListCtrl*>(&agencyTree_)}) {
    // wParam is compared as a CUListCtrl address, so the sender has to pass its pointer as that
    // type. Lists whose window is not made yet are passed over.
    if (list->GetSafeHwnd() == 0 || reinterpret_cast<WPARAM>(list) == wParam) continue;
    list->RequestRedraw(FALSE);
  }
  return 0;
}

LRESULT CPickerViewBase::OnLoadDepartment(WPARAM wParam, LPARAM) {
  CPickerTreeSources::LoadDepartment(qv::TakePostedValue<CString>(wParam));
  return 0;
}

LRESULT CPickerViewBase::OnLoadAgencyGroup(WPARAM wParam, LPARAM) {
  CPickerTreeSources::LoadAgencyGroup(qv::TakePostedValue<CString>(wParam));
  return 0;
}

LRESULT CPickerViewBase::OnIgnoredText(WPARAM wParam, LPARAM) {
  qv::TakePosted<CString>(wParam);
  return 0;
}

LRESULT CPickerViewBase::OnIgnoredTexts(WPARAM wParam, LPARAM) {
  // This message carries an OpenedRow, not a CString, and has to be taken as the type it was
  // posted with.
  qv::TakePosted<OpenedRow>(wParam);
  return 0;
}
