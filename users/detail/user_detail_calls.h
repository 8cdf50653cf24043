#pragma once
// The decisions behind the user detail window's call and remote-control buttons:
// whether a call goes out as a new call or as the transfer of the current one, the
// question the user is asked first, and which check refuses a remote-control
// request. Pure functions; the view shows the boxes and places the calls.
#include "platform/win_types.h"

enum class DetailCallKind { kNone, kCall, kTransfer };

struct DetailCallInputs {
  bool checkStates = true;       // UserMenuOptions bit 2 on and DialWithoutStateCheck off
  bool ownRecordFound = true;
  CString ownState;              // the own line: "1" idle, "2"/"3" busy ("3" transferable)
  CString targetState;
  CString calledExtension;
  bool transferAllowed = true;   // USE_TRANSFER "Y"
};
DetailCallKind DecideDetailCall(const DetailCallInputs& in);

// The question before a call: the transfer question while the own line is in a
// transferable call, else the call question, the name filled in; CALLED_MESSAGE (when
// set) replaces it with "<CALLING_USER>", "<CALLED_USER>" and "<BR>" filled in.
CString DetailCallQuestion(bool ownInCall, const CString& displayName, const CString& calledMessage,
                           const CString& calling, const CString& called);

// The second look's question: the name's first "#" part, its position in brackets
// (the brackets dropped with it when there is none).
CString DetailCallQuestion2(const CString& displayName);
// The own number the second look's question shows: the last four characters of the
// office number (of its first "/" part).
CString OwnExtensionForQuestion(const CString& officeNumber);

// What a remote-control request runs into, in the order it is checked.
enum class RemoteRefusal { kNone, kSelf, kBarrier, kUnknownUser, kOffline };
struct RemoteRequestFacts {
  bool self = false;           // the shown id is the own one, or empty
  bool barrierCleared = true;  // the information barrier lets remote control through
  bool userKnown = true;
  CString presence;            // "0" offline
};
RemoteRefusal CheckRemoteRequest(const RemoteRequestFacts& facts);
// The alert of a refusal (empty for kNone).
CString RemoteRefusalText(RemoteRefusal refusal);
