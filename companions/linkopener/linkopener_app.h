#pragma once
// LinkOpener hands a linkopener:// link to the desktop's default browser: the link is
// what follows the first "linkopener://", else the first "LinkOpener://" (no prefix:
// nothing). Only a web link goes on (http:// or https://), its double quotes removed,
// as the browser's single argument; a link that begins with "-" (an option to the
// browser), a file, a script or any other scheme starts nothing.
#include <QStringList>

#include "platform/win_types.h"

class CLinkOpenerApp {
 public:
  explicit CLinkOpenerApp(QStringList arguments) : arguments_(std::move(arguments)) {}
  // Does all the work; false always, so that no loop runs.
  bool InitInstance();

 private:
  QStringList arguments_;
};

// The link the browser is to open, or empty.
CString LinkToOpen(const CString& commandLine);
