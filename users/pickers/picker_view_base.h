#pragma once
// CPickerViewBase: what the two pickers' views (the user picker CSelectUserView and the
// share-target picker CSelectTalkUserView, each in both generations) hold and answer
// alike: the search row (word, department input, search type, the two search buttons),
// the result list, the strip of picked users and the trees, whose checks are one set
// (the trees share the result list's checked-user arrays); the lists' reports (a tick,
// a group tick, a chip removed, checks changed, department and agency-group loads), the
// search type picked, Tab out of the department input, the search's start and end.
// Each picker keeps its tabs, buttons, layout, painting and its ends; where one
// answers a report otherwise it says so through the hooks below.
#include <memory>

#include "org/picker_tree.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_view.h"
#include "users/pickers/picker_tree_sources.h"
#include "users/pickers/search_result_check_box.h"
#include "users/pickers/selected_user_list.h"
#include "users/pickers/selected_user_list2.h"

class CPickerViewBase : public CUSkinView {
 public:
  // The search's time-out: the rows so far stay, unsorted.
  static constexpr UINT_PTR kSearchTimer = 2223;
  static constexpr UINT kSearchTimeoutMs = 10000;

  CPickerViewBase();
  ~CPickerViewBase() override;

  CCheckedSearchList& Results() { return *results_; }
  CPickedUserStrip& Picked() { return *picked_; }
  CUTreeCtrl& OrgTree() { return orgTree_; }
  CUTreeCtrl& AgencyTree() { return agencyTree_; }
  CUSkinEdit& SearchEdit() { return searchEdit_; }
  CUSkinComboBox& SearchTypeBox() { return typeBox_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnSearchEnd(WPARAM, LPARAM);
  LRESULT OnSearchTypePicked(WPARAM, LPARAM);
  LRESULT OnEditTab(WPARAM, LPARAM);
  LRESULT OnUserTicked(WPARAM, LPARAM);
  LRESULT OnGroupTicked(WPARAM, LPARAM);
  LRESULT OnPickedRemoved(WPARAM, LPARAM);
  LRESULT OnChecksChanged(WPARAM, LPARAM);
  LRESULT OnLoadDepartment(WPARAM, LPARAM);
  LRESULT OnLoadAgencyGroup(WPARAM, LPARAM);
  // The results' double clicks and current users mean nothing to a picker; their
  // owned texts are freed.
  LRESULT OnIgnoredText(WPARAM, LPARAM);
  LRESULT OnIgnoredTexts(WPARAM, LPARAM);

  // The list and the buttons while a search runs for the word, with its time-out.
  void ShowSearchStarted(const CString& word);
  // The end (ended) or the time-out: each picker sorts and tells in its own way.
  virtual void FinishSearch(bool ended) = 0;
  // A user ticked or unticked in a list: into the strip or out of it (redraw: the
  // strip at once, not after a whole group).
  virtual void TickUser(const CString& id, const CString& name, bool checked, bool redraw);
  // After a tick or a group's ticks.
  virtual void AfterTicks() {}
  // Whether a chip's removal keeps the own entry checked.
  virtual BOOL KeepsOwnEntryOnRemoval() const { return FALSE; }

  bool searching_ = false;
  // The search types' names and values, and the value of the type picked.
  CStringArray typeNames_, typeValues_;
  CString searchTypeValue_ = "0";
  CUSkinButton search_, secondSearch_;
  CUSkinEdit searchEdit_, partInput_;
  CUSkinComboBox typeBox_;
  std::unique_ptr<CCheckedSearchList> results_;
  std::unique_ptr<CPickedUserStrip> picked_;
  CUTreeCtrl buddyTree_, orgTree_, agencyTree_;
  CPickerTreeSources treeSources_{orgTree_, buddyTree_, &agencyTree_};
};
