// The tree's side of the group move picker: one picker, made at the first drop and
// placed again for every later one, 250 x 200 centred over the tree.
#include "org/move_group_window.h"
#include "org/tree_view.h"

void TreeDrops::AskWhereGroupGoes(const CString& groupId, const CString& targetId) {
  CRect client;
  tree_.GetClientRect(&client);
  CRect rect(CPoint(client.left + (client.Width() - CMoveGroupWindow::kWidth) / 2,
                    client.top + (client.Height() - CMoveGroupWindow::kHeight) / 2),
             CSize(CMoveGroupWindow::kWidth, CMoveGroupWindow::kHeight));
  tree_.ClientToScreen(&rect);
  if (!movePicker_) {
    auto picker = std::make_unique<CMoveGroupWindow>();
    if (!picker->Create(rect, tree_.GetSafeHwnd())) return;
    movePicker_ = std::move(picker);
  }
  movePicker_->Ask(rect, groupId, targetId);
}
