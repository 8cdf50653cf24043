#pragma once
// A window standing in for the client's main window, under the class name the test's
// Client.ini gives CLASS_MAIN_WND: it takes the requests of the start chain from
// other processes, answers the log-in probe, and keeps what it received.
#include <QString>
#include <vector>

#include "platform/window/copy_data_codes.h"
#include "platform/window/wnd.h"

namespace qvtest {

struct ReceivedRequest {
  UINT_PTR code = 0;
  DWORD bytes = 0;
  bool hasData = false;
  QString text;
};

class CClientStandIn : public CWnd {
 public:
  CClientStandIn(const QString& className, bool signedIn) : signedIn_(signedIn) {
    CreateEx(0, className, QString(), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    AcceptCopyDataCodes({qv::copydata::kProbe, qv::copydata::kUserRequest, qv::copydata::kDepartment,
                         qv::copydata::kBuddyGroup, qv::copydata::kRoom, qv::copydata::kCloudItem,
                         qv::copydata::kSignOn, qv::copydata::kChatByLink, qv::copydata::kNoteByLink,
                         qv::copydata::kShareOrLaunch, qv::copydata::kSiteSignOn});
  }
  ~CClientStandIn() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_COPYDATA) return CWnd::WindowProc(message, wParam, lParam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == qv::copydata::kProbe) {
      ++probes;
      return signedIn_ ? 1 : 0;
    }
    ReceivedRequest request{data->dwData, data->cbData, data->lpData != nullptr, QString()};
    if (data->lpData != nullptr) request.text = QString::fromUtf16(static_cast<const char16_t*>(data->lpData));
    requests.push_back(request);
    return 0;
  }

  int probes = 0;
  std::vector<ReceivedRequest> requests;

 private:
  bool signedIn_;
};

}  // namespace qvtest
