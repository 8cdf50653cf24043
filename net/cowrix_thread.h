#pragma once
// CCowrixThread: one request to the co-editing document service, which takes the
// files a user shares in a chat or a note and answers with their download
// information. The worker posts the form, reads the JSON answer (UTF-8) and tells
// the window that asked, by sent messages, before it goes on.
//
// Messages to `owner` (owned texts and records, qv::TakePosted):
//   UM_UPLOAD_STARTED    0, owned key                         at the start
//   UM_UPLOAD_PROGRESS   percentage, owned key                "CHAT": after the reply arrived
//   UM_TRANSFER_DONE     0, owned message or 0                other mode: failure or no files
//   UM_COWRIX_FILE_LIST  owned reply, the CStringArray* extra  other mode: files listed
//   UM_COWRIX_RESULT     owned CowrixResult, 0                "CHAT": every end
// Every request ends with one of the last three, also when the exchange itself fails.
#include <cstdint>
#include <vector>

#include "net/http_messages.h"
#include "platform/win_types.h"

constexpr UINT UM_UPLOAD_STARTED = WM_USER + 81;
constexpr UINT UM_UPLOAD_PROGRESS = WM_USER + 82;
constexpr UINT UM_COWRIX_FILE_LIST = WM_USER + 1029;
constexpr UINT UM_COWRIX_RESULT = WM_USER + 1033;

// The end of a chat request: the request's key and, when the service answered, its
// JSON answer (empty when it listed no files); when it did not, the user's text of
// its error (empty when none came).
struct CowrixResult {
  bool answered = false;
  CString key;
  CString text;
};

struct CCowrixThread {
  CString host;
  int port = 0;
  CString path;
  CString body;
  CString mode;  // "CHAT" or "MESSAGE"
  CString key;
  std::uint32_t requestFlags = 0;
  HWND owner = 0;
  CStringArray extra;  // note mode: handed back with the file list

  void Start() const;
  void Run() const;

 private:
  // The end of a request that got no usable answer: "CHAT" hears UM_COWRIX_RESULT (not
  // answered, no text), the other mode UM_TRANSFER_DONE (0, 0).
  void SendFailedEnd() const;
};

// The user's text for the service's errorCode (the code itself when unknown).
CString CowrixErrorText(const CString& errorCode);
// The percentages a chat request reports for a reply of `length` bytes.
std::vector<int> CowrixProgressSteps(long long length);
