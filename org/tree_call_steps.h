#pragma once
// TreeCallSteps: the calls a menu of the tree starts. It owns the office and mobile
// calls and transfers of the user menu, the calls to a numbered line, and the question
// asked before a call (unless the settings turn it off). It calls through the tree.
#include "platform/win_types.h"

class CUTreeView;

class TreeCallSteps {
 public:
  explicit TreeCallSteps(CUTreeView& tree) : tree_(tree) {}

  void RunCallCommand(UINT id, const CString& userId);
  void AskAndCall(const CString& userId, bool mobile);
  void CallDynamicNumber(UINT id, const CString& userId);
  bool CallQuestionAsked(const CString& question, const CString& title);

 private:
  CUTreeView& tree_;
};
