#pragma once
// The web layer: the client's web window over Qt WebEngine (webview/) is a shared
// library of its own, loaded with the first web window or page the client opens. A
// client that shows none never loads the engine, its threads or the software GL it
// pulls in. The library exports one function (kWebLayerEntriesSymbol) that gives its
// entries; nothing in it calls back into the client.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

#include "common/browser_open.h"

class QKeyEvent;
class QWidget;
class IWebPage;

// What a page's owner hears of it; every member may stay empty.
struct WebPageHandlers {
  // A page finished loading (also a reload), with its address.
  std::function<void(bool ok, const CString& address)> loaded;
  std::function<void(const CString& title)> titleChanged;
  // The page asks for a new window: the page to show it in (made by the web layer's
  // newPage), or null to have the new window's address handed to openElsewhere.
  std::function<IWebPage*()> newWindow;
  std::function<void(const CString& address)> openElsewhere;
  // A key pressed in the page, before the page sees it: true keeps it from the page.
  std::function<bool(QKeyEvent* event)> keyPressed;
};

using WebRequestHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

// A web page as the client's features use it: a window of its own, or made a child
// widget of a view.
class IWebPage {
 public:
  virtual ~IWebPage() = default;
  // The page's widget; it deletes itself (and the page) when closed.
  virtual QWidget* Widget() = 0;
  // GET of the address, or POST of the body as a form.
  virtual void Navigate(const CString& address, bool post, const QByteArray& postData) = 0;
  // Once the page next finishes loading: when it loaded, the script's result; when it
  // did not, loaded is false and no script runs.
  virtual void RunScriptWhenLoaded(const QString& script,
                                   std::function<void(bool loaded, const QVariant& result)> done) = 0;
  // A GET of the address with these request headers.
  virtual void NavigateWithHeaders(const CString& address, const WebRequestHeaders& headers) = 0;
  // Runs the script in the page shown now; done gets its result (later, on this thread).
  virtual void RunScript(const QString& script, std::function<void(const QVariant& result)> done) = 0;
  // The address of the page shown now.
  virtual CString PageAddress() const = 0;
  virtual void SetHandlers(WebPageHandlers handlers) = 0;
  // The page as a part of a client window: no bar, no context menu of its own.
  virtual void MakeEmbedded() = 0;
};

struct WebLayerEntries {
  // A web window placed, shown and navigated as the request says.
  void (*openWindow)(const WebWindowRequest& request);
  // A new web window, not shown yet.
  IWebPage* (*newPage)();
  // The browser frame of a site's own page: a new one centred on the work area when
  // none is open, else the first open one restored; either way brought to the front.
  void (*openBrowserFrame)(const CString& address, int width, int height);
  // The client's own certificate authorities (a PEM file), trusted by its pages too.
  bool (*trustCertificateAuthorities)(const QString& caFile);
};

inline constexpr char kWebLayerEntriesSymbol[] = "QvWebLayerEntries";
using WebLayerEntriesFunction = const WebLayerEntries* (*)();
// The library's file name, looked for beside the program, then on the library path.
inline constexpr char kWebLayerLibrary[] = "libqv_web.so";

// The entries, the library loaded at the first call; null (logged) when it cannot be
// loaded. Called on the user-interface thread.
const WebLayerEntries* WebLayer();
bool IsWebLayerLoaded();

// The browser opener's web window through the web layer (start-up calls it once).
void InstallWebWindowOpener();

// The "[ENCDATA]" value of a browser frame of kind 1: the user id, "#" and the
// 14-digit time key, enciphered and URL-encoded.
CString BrowserFrameEncData();
// A browser frame's page: an empty address is Client.ini [CONFERENCE]
// CONFERENCE_REGISTER; kind 1 fills "[ENCDATA]".
CString BrowserFramePage(const CString& address, int kind);

// The approval page (Client.ini [CLIENT] APPROVAL_HOST, port 8080) in a browser frame.
void OpenApprovalPage();
CString ApprovalPageAddress();
