/*
 * Starts a chat or note with one group whose members may still be on the server. A group marked as
 * loaded has its action posted straight to the parent window; any other is recorded as pending and
 * requested. The tree kind decides the flag, the message and the server command, so these three
 * must stay in step.
 */
#include "org/common_tree_view.h"

#include "common/alert_box.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "net/directory_reply_state.h"
#include "net/pending_group_action.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kCommonGroupFlags = 128;
constexpr int kAgencyGroupFlags = 32;

}  // namespace

BOOL CUCommonTreeView::CreateTree(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                  const CString& fontValue, BOOL layoutFlag, const CString& name1,
                                  const CString& name2, const CString& kind) {
  return CUTreeView::CreateTree(rect, parent, id, backColour, fontValue, layoutFlag, name1, name2, kind);
}

int CUCommonTreeView::StartGroupAction(const CString& request, const CString& text, const CString& action) {
  CWnd* parentWindow = GetParent();
  const HWND parent = parentWindow != nullptr ? parentWindow->GetSafeHwnd() : 0;
  PendingGroupAction& pending = PendingGroupAction::Instance();
  // The pending record is shared and holds one group, so a second action is refused until the
  // first is finished.
  if (pending.IsWaiting()) {
    ShowAlertBox(QString::fromUtf16(kGroupActionWaitText), parent);
    return kGroupActionRefused;
  }
  const CStringArray pieces =
      request.split(qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator), Qt::SkipEmptyParts);
  if (pieces.isEmpty()) return kGroupActionRefused;
  // Only the first non-empty piece of the request names the group.
  Part* group = FindGroup(pieces[0]);
  pending.SetSecondText(text);
  if (group == nullptr) return kGroupActionRefused;
  // A common group with an empty text gives 128 + 1 = 129; an agency group with a text gives 32.
  const int flags = (IsCommonTree() ? kCommonGroupFlags : kAgencyGroupFlags) | (text.isEmpty() ? 1 : 0);
  CProcessor& processor = CProcessor::GetInstance();
  if (GroupLoaded(*group) != 0) {
    // No server request follows on this path; the flags travel with the posted message instead.
    processor.organizationRequestFlags = 0;
    const UINT message = IsCommonTree() ? UM_COMMON_GROUP_ACTION : UM_AGENCY_GROUP_ACTION;
    qv::PostOwned(parent, message, std::make_unique<CString>(action + QStringLiteral("||") + group->id), flags);
    return 0;
  }
  // Set when the members are requested, not when they arrive. The flags, the pending group and the
  // target text are likewise set before the request goes out, so they are in place when the reply
  // comes.
  GroupLoaded(*group) = 1;
  processor.organizationRequestFlags = flags;
  pending.Begin(group->id);
  DirectoryReplyState::Instance().SetTargetText(group->id);
  if (IsCommonTree()) {
    processor.RequestCommonGroup(group->id, parent, action);
  } else {
    processor.RequestAgencyGroup(group->id, parent, action);
  }
  return 0;
}
