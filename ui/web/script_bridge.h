#pragma once
// The script bridge: calls a named function of the page a web view shows, with text
// arguments in their order. The engine answers later, so a call that wants the
// function's result waits for it in a local event loop (at most kScriptWaitMs); a
// caller that can go on at once takes the result in a callback instead.
#include <QPointer>
#include <QVariant>
#include <functional>

#include "platform/win_types.h"

class IWebPage;
class QWidget;

class CScriptBridge {
 public:
  static constexpr int kScriptWaitMs = 5000;

  // Holds the page (after each completed load). Null keeps what is held, FALSE.
  BOOL SetDocument(IWebPage* page);
  void Clear();
  bool HasDocument() const;

  // TRUE when the call was made. With a result wanted: TRUE only when the page
  // answered within the wait and had the function, the result then set. Without a
  // page: FALSE, and with showError the box says so. A missing function runs nothing.
  BOOL CallScript(const CString& name, const CStringArray& arguments, QVariant* result, BOOL showError);
  BOOL CallScript1(const CString& name, const CString& argument, QVariant* result);
  // The same call; done gets (the function existed, its result) when the page answers.
  BOOL CallScript(const CString& name, const CStringArray& arguments,
                  std::function<void(bool ran, const QVariant& result)> done, BOOL showError);

 private:
  bool ReportNoDocument(BOOL showError) const;
  IWebPage* page_ = nullptr;
  QPointer<QWidget> widget_;
};

// The script that calls the function: it looks the name up first, so a page without
// it runs nothing; it answers {"ran": false} or {"ran": true, "value": result}.
QString PageFunctionCallScript(const CString& name, const CStringArray& arguments);
