// The one symbol the client looks up when it loads the web layer.
#include "common/web_layer.h"
#include "webview/browser_frame.h"
#include "webview/certificate_trust.h"
#include "webview/web_window.h"

namespace {

void OpenWebWindow(const WebWindowRequest& request) {
  auto* window = new CWebWindow();
  window->Open(request);
}

IWebPage* NewWebPage() { return new CWebWindow(); }

const WebLayerEntries kEntries{&OpenWebWindow, &NewWebPage, &OpenBrowserFrame, &TrustCertificateAuthorities};

}  // namespace

extern "C" Q_DECL_EXPORT const WebLayerEntries* QvWebLayerEntries() { return &kEntries; }
