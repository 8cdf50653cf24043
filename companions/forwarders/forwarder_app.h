#pragma once
// The four request forwarders, one program built four times (QuorvexUser,
// QuorvexPart, QuorvexCloud, QuorvexTalk): a desktop shortcut starts one with a
// request, which goes to the running client as one WM_COPYDATA once the client says
// a user is signed in (the probe 1158). Signed out: the notice "메신저를 로그인
// 해주세요" and nothing sent. No client: the start offer, whose 확인 starts the
// program folder's Launcher without the request.
#include <QStringList>

#include "companions/forwarders/forwarder_request.h"
#include "platform/win_types.h"

class CRequestForwarderApp {
 public:
  CRequestForwarderApp(ForwarderKind kind, QStringList arguments) : kind_(kind), arguments_(std::move(arguments)) {}
  virtual ~CRequestForwarderApp() = default;
  // Does all the work; false always, so that no loop runs.
  bool InitInstance();

 private:
  ForwarderKind kind_;
  QStringList arguments_;
};

class CQuorvexUserApp : public CRequestForwarderApp {
 public:
  explicit CQuorvexUserApp(QStringList arguments) : CRequestForwarderApp(ForwarderKind::kUser, std::move(arguments)) {}
};
class CQuorvexPartApp : public CRequestForwarderApp {
 public:
  explicit CQuorvexPartApp(QStringList arguments) : CRequestForwarderApp(ForwarderKind::kPart, std::move(arguments)) {}
};
class CQuorvexCloudApp : public CRequestForwarderApp {
 public:
  explicit CQuorvexCloudApp(QStringList arguments)
      : CRequestForwarderApp(ForwarderKind::kCloud, std::move(arguments)) {}
};
class CQuorvexTalkApp : public CRequestForwarderApp {
 public:
  explicit CQuorvexTalkApp(QStringList arguments) : CRequestForwarderApp(ForwarderKind::kTalk, std::move(arguments)) {}
};

// The program's own icon beside it: <program folder>/<program name>.png.
CString ForwarderIconPath(ForwarderKind kind);
CString ForwarderProgramName(ForwarderKind kind);
