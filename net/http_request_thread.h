#pragma once
// CHttpThread: one request to a web service named by a URL template of the settings
// (token services, co-editing document creation and opening, web actions), run on
// a short-lived worker thread of its own, and what the reply asks for: a token
// stored, a created document handed to the chat transcript, a link opened, a
// notice shown. The starter fills the fields and calls Start; the worker runs on a
// copy of them.
//
// Messages go to `owner` (the chat transcript of an upload): UM_TRANSFER_STARTED,
// UM_TRANSFER_PROGRESS, UM_TRANSFER_DONE and UM_COEDIT_FAILED are sent and wait for
// the window; UM_NOTICE_TEXT is posted to the owner or the main window.
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

struct CHttpThread {
  int isPost = 0;             // non-zero: POST, else GET
  CString host;               // without scheme and port
  CString bearerToken;        // sent as "Authorization: Bearer ..." when not empty
  CStringArray files;         // files to upload; only the first is used
  int port = 0;
  CString path;               // from the first "/" after the host (a GET keeps its query)
  CString body;               // the request body (a POST's query part, without "?")
  CString attendeesJson;      // {"sUserIds": "id1,id2"}; empty: no attendees part
  CString itemKey;            // the chat item the request belongs to
  int reportCoEditFailure = 0;
  std::uint32_t requestFlags = 0;  // kRequestFlag...; secure: HTTPS
  HWND owner = 0;

  // Runs the exchange on a new worker thread over a copy of the fields.
  void Start() const;
  // The whole exchange on the calling thread.
  void Run() const;
};

// The Content-Type of a request without files, chosen by its body: a form when an
// "=" stands after the first character, JSON when the body is a JSON array or
// object, plain text otherwise.
CString ContentTypeForBody(const CString& body);

// "-----------------------------" (27 hyphens) followed by a new UUID's 32 digits.
CString NewMultipartBoundary();

// The upload's body bytes after the request's own body: the attendees part (when
// attendeesJson is not empty) and the header of the file part.
QByteArray UploadPartsBeforeFile(const CString& boundary, const CString& attendeesJson, const CString& fileName);

// The percentages an upload of a file of `fileLength` bytes reports, in order.
std::vector<int> UploadProgressSteps(qint64 fileLength);
