#pragma once
// The right-click menu rules a site's text module supplies (CResourceMgr's rule
// lists) turned into menus: the table of named conditions a rule may require of the
// selected rows (with a cache that lives while one menu is built), the check marks,
// the title taken from the selection and the dynamic sub-menus of phone numbers,
// note folders and buddy groups. The menu-building steps themselves are in
// ui/skin/rclick_menu_build.h; lists and views call them, and reach these rules
// through the checks the start-up installs (SetRClickRuleChecks). Cell n of a row is
// the text of its n-th ULItem; a row shorter than a test reads makes the test false.
// User-interface thread only.
#include <functional>
#include <map>
#include <vector>

#include "common/singleton.h"
#include "ui/list/list_cell.h"
#include "ui/skin/rclick_rule_checks.h"

// Command ids of the dynamic items.
inline constexpr int RCLICK_PHONE_FIRST_ID = 90000;   // up to three numbers: 90000-90002
inline constexpr int RCLICK_PHONE_EXTRA_ID = 90003;   // the further text after them
inline constexpr int RCLICK_FOLDER_FIRST_ID = 90000;  // note folders from 90000 on
inline constexpr int RCLICK_GROUP_FIRST_ID = 80000;   // buddy groups from 80000 on
// Sort command ids the online-top check marks name.
inline constexpr int RCLICK_SORT_DEFAULT = 32817;      // "기본 정렬"
inline constexpr int RCLICK_SORT_ONLINE_FIRST = 32818; // "온라인 사용자 우선"
inline constexpr int RCLICK_SORT_ONLINE_ONLY = 32921;  // "온라인 사용자만 보기"
inline constexpr int RCLICK_SORT_BY_NAME = 40036;      // "가나다순 정렬"

class CRClickMenuRules : public CSingleton<CRClickMenuRules>, public IRClickRuleChecks {
 public:
  void ClearConditionCache() override { cache_.clear(); }
  // 1 when every named condition of the rule holds (unknown names hold), else 0.
  int EvaluateConditions(const RClickMenu& rule, const RClickRows& rows) override;
  // MF_CHECKED (8) when the rule's check action ticks it, else 0.
  int CheckExtraCondition(const RClickMenu& rule, const RClickRows& rows) override;
  // The title of the source "SELECT_NAME" from the first row; other sources leave it.
  void CheckSelectName(CString* title, const CString& titleSource, const RClickRows& rows) override;
  // Fills a dynamic sub-menu; below 1 the caller leaves the sub-menu out.
  int FillDynamicMenu(CMenu* menu, const CString& action, const RClickRows& rows, RClickCommandData* data) override;
  int AddPhoneNumberItems(CMenu* menu, const RClickRows& rows);
  int AddMessageFolderItems(CMenu* menu, const RClickRows& rows, RClickCommandData* data);
  int AddUserGroupItems(CMenu* menu, RClickCommandData* data);

  bool IsKnownCondition(const CString& name) const { return conditions_.count(name) != 0; }
  // The answer kept for a condition since the last ClearConditionCache; -1 when none.
  int CachedAnswer(const CString& name) const;

 protected:
  friend class CSingleton<CRClickMenuRules>;
  CRClickMenuRules() { RegisterConditions(); }

 private:
  struct Condition {
    int cellsRead = 0;  // every row must have this many cells, or the answer is false
    std::function<bool(const RClickRows&)> test;
  };
  void RegisterConditions();
  void RegisterSelectionConditions();
  void RegisterTreeConditions();
  void RegisterNoteConditions();
  void RegisterPhoneConditions();
  bool Answer(const CString& name, const RClickRows& rows);

  std::map<CString, Condition> conditions_;
  std::map<CString, int> cache_;
};

// The text of cell n of a row; empty when the row is shorter.
CString RClickCell(const ULRow* row, int n);
