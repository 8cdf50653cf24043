#pragma once
// TreeCallSteps: the calls a menu of the tree starts. It owns the office and mobile
// calls and transfers of the user menu, the calls to a numbered line, and the question
// asked before a call (unless the settings turn it off), the booking offered for a
// busy line, the transfer of the current call, and the own-status menu with its
// commands. It calls through the tree.
#include "platform/geometry.h"
#include "platform/win_types.h"

class CUTreeView;
class CMenu;

class TreeCallSteps {
 public:
  explicit TreeCallSteps(CUTreeView& tree) : tree_(tree) {}

  void RunCallCommand(UINT id, const CString& userId);
  // Transfers the current call to the user's extension, or to a number.
  void TransferToUser(const CString& userId);
  void TransferCallToNumber(const CString& number);
  void AskAndCall(const CString& userId, bool mobile);
  void CallDynamicNumber(UINT id, const CString& userId);
  bool CallQuestionAsked(const CString& question, const CString& title);
  // The own-status menu and its commands; a click on the signed-in user's own presence
  // icon opens it (true when it took the click).
  bool HandleOwnStatusClick(CPoint point);
  void BuildStatusMenu(CMenu* menu);
  void RunStatusCommand(UINT id);
  // The question before a call or a forward, and the booking offered for a busy line.
  CString CallQuestion(const CString& userId, bool forward, const CString& ownExtension,
                       const CString& targetExtension);
  void OfferCallBooking(const CString& userId, const CString& directoryText);

 private:
  CUTreeView& tree_;
};
