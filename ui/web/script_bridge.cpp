/*
 * Calls functions of a loaded page by name and brings back their answers. Name and arguments
 * become a small script that reports whether the function exists and what it returned. One
 * CallScript hands that answer to a callback, the other builds on it and waits in a nested event
 * loop. Both need a document from SetDocument that is still there.
 */
#include "ui/web/script_bridge.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWidget>

#include "common/web_layer.h"
#include "platform/window/modal.h"

namespace {

QString JsonText(const QString& text) {
  // A JSON document is built here from an array, so the text is wrapped in one and the brackets,
  // one byte each, are cut off. Quotes, backslashes and line breaks come out escaped, which keeps
  // the text a single script string.
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  // "[\"...\"]" without its brackets
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

bool Ran(const QVariant& answer) { return answer.toMap().value(QStringLiteral("ran")).toBool(); }

}  // namespace

QString PageFunctionCallScript(const CString& name, const CStringArray& arguments) {
  QStringList texts;
  for (const CString& argument : arguments) texts << JsonText(argument);
  // Both places are filled in one arg call, so a "%2" inside the name is not replaced in turn.
  // UserDrop with "1/A" looks up window["UserDrop"] and calls f("1/A").
  return QStringLiteral("(function(){var f=window[%1];if(typeof f!=='function')return {ran:false};"
                        "return {ran:true,value:f(%2)};})()")
      .arg(JsonText(name), texts.join(QLatin1Char(',')));
}

BOOL CScriptBridge::SetDocument(IWebPage* page) {
  // A null page leaves the earlier document in place.
  if (page == nullptr) return FALSE;
  page_ = page;
  widget_ = page->Widget();
  return TRUE;
}

void CScriptBridge::Clear() {
  page_ = nullptr;
  widget_.clear();
}

bool CScriptBridge::HasDocument() const { return page_ != nullptr && !widget_.isNull(); }

bool CScriptBridge::ReportNoDocument(BOOL showError) const {
  if (showError) AfxMessageBox(QStringLiteral(u"자바스크립트 객체를 얻는 데 실패하였습니다."), MB_ICONERROR);
  return false;
}

BOOL CScriptBridge::CallScript(const CString& name, const CStringArray& arguments,
                               std::function<void(bool ran, const QVariant& result)> done, BOOL showError) {
  if (!HasDocument()) return ReportNoDocument(showError);
  page_->RunScript(PageFunctionCallScript(name, arguments), [done = std::move(done)](const QVariant& answer) {
    if (done) done(Ran(answer), answer.toMap().value(QStringLiteral("value")));
  });
  // TRUE says only that the script was handed over; whether the function ran reaches done.
  return TRUE;
}

BOOL CScriptBridge::CallScript(const CString& name, const CStringArray& arguments, QVariant* result, BOOL showError) {
  if (result == nullptr) return CallScript(name, arguments, std::function<void(bool, const QVariant&)>(), showError);
  if (!HasDocument()) return ReportNoDocument(showError);
  struct Answer {
    bool came = false;
    bool ran = false;
    QVariant value;
  };
  // The answer may arrive after the wait has ended and this call has returned. It is therefore
  // shared with the callback, and the loop is held by a QPointer that turns null with it.
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  QPointer<QEventLoop> waiting(&loop);
  CallScript(
      name, arguments,
      [answer, waiting](bool ran, const QVariant& value) {
        answer->came = true;
        answer->ran = ran;
        answer->value = value;
        if (!waiting.isNull()) waiting->quit();
      },
      showError);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  // The page going away ends the wait without an answer.
  QObject::connect(widget_.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  limit.start(kScriptWaitMs);
  // An answer that came at once has already called quit, which does nothing before exec; entering
  // the loop then would wait out the whole limit. While it runs, other events are handled, so the
  // caller's state may change during the call.
  if (!answer->came) loop.exec();
  // On a timeout, a lost page or a missing function the caller's result stays untouched.
  if (!answer->came || !answer->ran) return FALSE;
  *result = answer->value;
  return TRUE;
}

BOOL CScriptBridge::CallScript1(const CString& name, const CString& argument, QVariant* result) {
  CStringArray arguments;
  arguments.push_back(argument);
  return CallScript(name, arguments, result, TRUE);
}
