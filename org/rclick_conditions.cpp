// The condition table of the right-click menu rules: conditions on the selected
// rows themselves and on the organisation and buddy trees.
#include <set>

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "storage/db_emulator.h"
#include "org/rclick_menu_rules.h"
#include "org/rclick_trees.h"

namespace {

// The parent walk of the organisation tree gives up after this many steps (a list
// with a cycle or a very deep chain would otherwise hold the interface thread).
constexpr int kMaxParentSteps = 64;

// Stops at the first row that passes. An empty selection gives false here and therefore true in
// NoRow, so the choice between the two also decides what a condition answers when nothing is
// selected.
bool AnyRow(const RClickRows& rows, const std::function<bool(const ULRow*)>& test) {
  for (const ULRow* row : rows)
    if (test(row)) return true;
  return false;
}

bool NoRow(const RClickRows& rows, const std::function<bool(const ULRow*)>& test) { return !AnyRow(rows, test); }

// Cell 4 holds the row's kind. Group rows carry their own group id in cell 0, while other rows
// name the group they are listed under in cell 1, so this test must come before either cell is
// read as a group id.
bool IsGroupRow(const ULRow* row) { return RClickCell(row, 4) == QLatin1String("6"); }

// The group a tree row stands for or is listed under.
CString GroupIdOf(const ULRow* row) { return IsGroupRow(row) ? RClickCell(row, 0) : RClickCell(row, 1); }

// Only an exact "Y" counts; an unset value or a lower-case "y" is a no.
bool SettingIsYes(const char* key) {
  return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)) == QLatin1String("Y");
}

// The tree's root check for one row: group rows by their chain, users by their group.
bool ReachesRoot(const IRClickMenuTrees& trees, const ULRow* row) {
  if (IsGroupRow(row)) return trees.HasRootGroupChain(RClickCell(row, 0), RClickCell(row, 1)) != FALSE;
  // The root id is required by the call but not used; only the returned value decides.
  CString root;
  return trees.GetRootGroupId(RClickCell(row, 0), RClickCell(row, 1), &root) != 0;
}

// Steps from the group up the organisation tree's list to "0"; -1 when the walk
// meets a missing id, an id it saw before, or runs past its bound.
int StepsToTop(const std::vector<RClickTreeGroup>& groups, CString groupId) {
  // Ids already visited, so that a loop in the parent links ends the walk instead of running to
  // the step bound.
  std::set<CString> seen;
  int steps = 0;
  while (groupId != QLatin1String("0")) {
    // The insert both records the id and reports a repeat. The bound is tested only while the top
    // is not reached, so a chain of exactly 64 steps still succeeds and a longer one gives -1.
    if (steps >= kMaxParentSteps || !seen.insert(groupId).second) return -1;
    const auto entry = std::find_if(groups.begin(), groups.end(),
                                    [&groupId](const RClickTreeGroup& g) { return g.id == groupId; });
    if (entry == groups.end()) return -1;
    // With group 5 under 2 and 2 under "0", starting at 5 gives 2 steps and starting at 2 gives 1.
    // Starting at "0" itself gives 0, as the loop is never entered.
    groupId = entry->parentId;
    ++steps;
  }
  return steps;
}

}  // namespace

CString RClickCell(const ULRow* row, int n) {
  // The tests rely on this tolerance for null rows and missing cells. The negative check must stay
  // ahead of the cast to size_t below, which would turn -1 into a huge index.
  if (row == nullptr || n < 0 || n >= static_cast<int>(row->size())) return CString();
  return (*row)[static_cast<size_t>(n)]->text;
}

int CRClickMenuRules::CachedAnswer(const CString& name) const {
  // Looks up without operator[], which would insert an entry; a stored 0 would then be mistaken
  // for an answer already given.
  const auto kept = cache_.find(name);
  return kept == cache_.end() ? -1 : kept->second;
}

// Gives the kept answer if there is one, otherwise runs the test. It does not store the result
// itself; EvaluateConditions does. The name must be registered, because at() throws for an unknown
// one.
bool CRClickMenuRules::Answer(const CString& name, const RClickRows& rows) {
  const int kept = CachedAnswer(name);
  if (kept >= 0) return kept != 0;
  const Condition& condition = conditions_.at(name);
  // Short rows are refused before the test runs, because RClickCell would give them empty cells
  // and a negative test would then pass: IsOnLine on a four-cell row would see an empty cell 4,
  // which is not "0". A null row is refused even where cellsRead is 0.
  for (const ULRow* row : rows)
    if (row == nullptr || static_cast<int>(row->size()) < condition.cellsRead) return false;
  return condition.test(rows);
}

// The conditions are joined by AND and taken from left to right, stopping at the first that fails,
// so later ones are neither run nor cached. Names are compared exactly and not trimmed, so a name
// with a space after the comma is unknown and skipped. An empty list gives 1.
int CRClickMenuRules::EvaluateConditions(const RClickMenu& rule, const RClickRows& rows) {
  int result = 1;
  for (const CString& name : rule.conditions.split(QLatin1Char(','))) {
    if (!IsKnownCondition(name)) continue;
    result = result && Answer(name, rows) ? 1 : 0;
    // The loop goes on only while result is 1, so the value stored is this condition's own answer
    // and not that of the whole list. The key is the name alone, without the rows, so the cache
    // must be cleared before another selection is evaluated.
    cache_[name] = result;
    if (result == 0) return 0;
  }
  return result;
}

// Runs once, from the constructor. The four parts fill the same table by name, so a name
// registered twice would keep only the later test.
void CRClickMenuRules::RegisterConditions() {
  RegisterSelectionConditions();
  RegisterTreeConditions();
  RegisterNoteConditions();
  RegisterPhoneConditions();
}

void CRClickMenuRules::RegisterSelectionConditions() {
  // Builds a test on the row's group id. The inner functions outlive this call, so they capture by
  // value; the id is kept as a pointer, so pass string literals only. One matching row is enough:
  // with rows in groups "1" and "5", both IsMyGroup and IsNotMyGroup hold.
  auto groupIdIs = [](const char* id, bool equal) {
    return [id, equal](const RClickRows& rows) {
      return AnyRow(rows, [id, equal](const ULRow* r) { return (GroupIdOf(r) == QLatin1String(id)) == equal; });
    };
  };
  conditions_["IsOnLine"] = {5, [](const RClickRows& rows) {
                               return NoRow(rows, [](const ULRow* r) { return RClickCell(r, 4) == QLatin1String("0"); });
                             }};
  conditions_["IsMyGroup"] = {5, groupIdIs("1", true)};
  conditions_["IsNotMyGroup"] = {5, groupIdIs("1", false)};
  conditions_["IsNotFavorite"] = {5, groupIdIs("-1", false)};
  conditions_["IsNotMyProfile"] = {5, groupIdIs("-3", false)};
  conditions_["IsNotSubOfMyAddGroup"] = {5, [](const RClickRows& rows) {
                                           return AnyRow(rows, [](const ULRow* r) { return RClickCell(r, 4) != QLatin1String("8"); });
                                         }};
  // No cells are read, so the answer does not depend on the selection and holds for an empty one
  // too.
  conditions_["IsUseGroupSMS"] = {0, [](const RClickRows&) { return SettingIsYes("USE_GROUP_SMS"); }};
  conditions_["IsUsePartSMS"] = {0, [](const RClickRows&) { return SettingIsYes("USE_PART_SMS"); }};
  conditions_["IsUseTransferGroup"] = {0, [](const RClickRows&) { return SettingIsYes("USE_TRANSFER_GROUP"); }};
  // One row with the marker is enough to refuse, unlike IsNotReply below, where one row without
  // its marker is enough to accept.
  conditions_["IsNotAttacth"] = {3, [](const RClickRows& rows) {
                                   return NoRow(rows, [](const ULRow* r) { return RClickCell(r, 2).contains("ATTACH://"); });
                                 }};
  conditions_["IsNotReply"] = {3, [](const RClickRows& rows) {
                                 return AnyRow(rows, [](const ULRow* r) { return !RClickCell(r, 2).contains("<REPLY"); });
                               }};
  conditions_["IsNotIncludeHotFile"] = {6, [](const RClickRows& rows) {
                                          return AnyRow(rows, [](const ULRow* r) { return RClickCell(r, 5) == QLatin1String("N"); });
                                        }};
  conditions_["IsNotMultiUser"] = {14, [](const RClickRows& rows) {
                                     // Only the first row is looked at. An empty cell splits into
                                     // one empty part and so counts as a single user, while "a,b"
                                     // gives two parts and fails.
                                     const CString users = rows.empty() ? CString() : RClickCell(rows.front(), 13);
                                     return users.split(QLatin1Char(',')).size() < 2;
                                   }};
  // The value the server's "UserAuthority" command stores: 0x1 may chat, 0x2 may send notes.
  conditions_["CheckTalkAuthority"] = {0, [](const RClickRows&) {
                                         // Only the one bit is tested, so a value of 3 satisfies
                                         // both this and the note condition, and a value of 2 only
                                         // the latter.
                                         return (CMessengerMgr::GetInstance().GetMainFunctionBits() & MAIN_FUNCTION_CHAT) != 0;
                                       }};
  conditions_["CheckMessageAuthority"] = {0, [](const RClickRows&) {
                                            return (CMessengerMgr::GetInstance().GetMainFunctionBits() & MAIN_FUNCTION_MESSAGE) != 0;
                                          }};
}

void CRClickMenuRules::RegisterTreeConditions() {
  conditions_["IsSubOfMyGroup"] = {5, [](const RClickRows& rows) {
                                     const auto trees = GetRClickMenuTrees();
                                     return trees && AnyRow(rows, [&](const ULRow* r) { return ReachesRoot(*trees, r); });
                                   }};
  // Not the opposite of IsSubOfMyGroup: a mixed selection satisfies both, and without the trees
  // both are false.
  conditions_["IsNotSubOfMyGroup"] = {5, [](const RClickRows& rows) {
                                        const auto trees = GetRClickMenuTrees();
                                        return trees && AnyRow(rows, [&](const ULRow* r) { return !ReachesRoot(*trees, r); });
                                      }};
  conditions_["IsRemoveAbleUser"] = {2, [](const RClickRows& rows) {
                                       const auto trees = GetRClickMenuTrees();
                                       if (!trees) return false;
                                       // Every row must pass. The fixed group ids are compared
                                       // first, so the tree is asked only about other groups, and
                                       // by the group alone, with an empty user id.
                                       return NoRow(rows, [&](const ULRow* r) {
                                         const CString parent = RClickCell(r, 1);
                                         CString root;
                                         return parent == QLatin1String("-3") || parent == QLatin1String("1") ||
                                                parent == QLatin1String("9999") ||
                                                trees->GetRootGroupId(CString(), parent, &root) != 0;
                                       });
                                     }};
  conditions_["IsPossibleMessageAllSite31"] = {2, [](const RClickRows& rows) {
                                                 const auto trees = GetRClickMenuTrees();
                                                 if (!trees || rows.empty()) return false;
                                                 const int needed =
                                                     ReadSetting("TREE", "PART_MSG_ENABLE_DEPT", "Client.ini", "0").toInt();
                                                 // The list is fetched once for all rows, since
                                                 // StepsToTop searches it again at each step.
                                                 const std::vector<RClickTreeGroup> groups = trees->OrganisationGroups();
                                                 return NoRow(rows, [&](const ULRow* r) {
                                                   const int steps = StepsToTop(groups, RClickCell(r, 1));
                                                   // The test for -1 is separate so that a setting
                                                   // below zero cannot let a failed walk through. With
                                                   // needed at 2, a row whose group is 2 steps from the
                                                   // top passes and one at 1 step does not.
                                                   return steps < 0 || steps < needed;
                                                 });
                                               }};
  conditions_["IsPossibleMessageAllSite31MyFolder"] = {1, [](const RClickRows& rows) {
                                                        const auto trees = GetRClickMenuTrees();
                                                        if (!trees) return false;
                                                        bool answer = false;
                                                        const std::vector<RClickTreeGroup> groups = trees->BuddyGroups();
                                                        // A row whose id is no buddy group leaves the answer
                                                        // as it was, so a selection without any buddy group
                                                        // gives false.
                                                        for (const ULRow* r : rows) {
                                                          for (const RClickTreeGroup& g : groups) {
                                                            if (g.id != RClickCell(r, 0)) continue;
                                                            answer = trees->BuddyGroupMemberCount(g.id) > 0;
                                                            if (!answer) break;
                                                          }
                                                        }
                                                        return answer;
                                                      }};
}
