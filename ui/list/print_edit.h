#pragma once
// CUPrintEdit: a hidden rich edit that windows fill with chat lines or a note in the
// print layout and then print. Printing goes straight to the printer the user picks
// (Qt's print dialog); no file is written on the way.
#include <functional>

#include "ui/list/rich_edit_ctrl.h"

class QPrinter;

class CUPrintEdit : public CURichEditCtrl {
 public:
  void ClearText();
  // One chat line: the sender in bold, the time stamp "[ 오후 14:05 2024-03-01 ]", the
  // content indented below it (tokens shown as pictures; "$IMAGE$" + path a picture).
  void AppendChatLineForPrint(const CString& sender, const CString& timeKey, const CString& content);
  void AppendSimpleNoteForPrint(const CString& unused, const CString& subject, const CString& sender,
                                const CString& timeKey, const CString& body);
  void AppendNoteForPrint(const CString& noteId, const CString& subject, const CString& sender,
                          const CString& timeKey, const CString& receivers, const CString& attachments,
                          const CString& body);
  // Asks for a printer and prints; FALSE when the dialog was cancelled.
  BOOL PrintDocument();
  // Prints the content on a printer already chosen (the plain-text edition prints
  // the text with its tokens).
  BOOL PrintTo(QPrinter& printer);

  // Whether a user's information is public (1) or not (0); the local store's answer
  // unless a window that holds its own store sets another.
  std::function<int(const CString& userId)> userInfoPublic;
};

// "[ 오전 9:30 2024-03-01 ]" from a "%Y%m%d%H%M%S" time key.
CString FormatPrintTimeStamp(const CString& timeKey);
// "2024년 03월 01일 오후 14:05" from a time key.
CString FormatPrintDate(const CString& timeKey);

// Asks for a printer and prints the picture scaled to the page; FALSE when cancelled
// or the picture cannot be read.
BOOL PrintImageFile(const CString& imagePath, HWND owner, CWnd* parent);
// The same on a printer already chosen.
BOOL PrintImageTo(const CString& imagePath, QPrinter& printer);
