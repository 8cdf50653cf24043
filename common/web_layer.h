#pragma once
// The web layer: the client's web window over Qt WebEngine (webview/) is a shared
// library of its own, loaded with the first web window or page the client opens. A
// client that shows none never loads the engine, its threads or the software GL it
// pulls in. The library exports one function (kWebLayerEntriesSymbol) that gives its
// entries; nothing in it calls back into the client.
#include <QByteArray>
#include <QStringList>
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

// A framed web page of the organisation (the approval page, the meeting-room booking):
// the page, its window's size and skin, and what its owner does with the page.
struct BrowserFrameRequest {
  CString address;
  int width = 1500;
  int height = 800;
  // The site's frame switch: no sizing border, the icon, the meeting-room caption, a
  // one-pixel border line and a page without scroll bars.
  bool frameSwitch = false;
  CString iconPath;  // "main.ico" of the skin, when there is one
  CString titleImage, logoImage;
  CString minimizeImage, maximizeImage, restoreImage, closeImage;  // four-frame strips
  // After every load of the page.
  std::function<void(IWebPage* page)> loaded;
  // Files dropped onto the page, their full paths.
  std::function<void(IWebPage* page, const QStringList& paths)> dropped;
};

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
  void (*openBrowserFrame)(const BrowserFrameRequest& request);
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

// The identity a framed page gets in its "[ENCDATA]": the user id, "#" and the time key
// of that length (with a "0" after it for the default page), enciphered and URL-encoded.
// The cipher key is the one the organisation's pages share; the token is never logged.
CString BrowserFrameIdentityToken(int timeKeyLength, bool defaultPage);
// The page of a sized frame: a given address, its "[ENCDATA]" filled when encode is 1;
// without one, Client.ini [CONFERENCE] CONFERENCE_REGISTER (per-user copy first,
// default "N") with the default page's identity of a 14-character time key.
CString BrowserFrameSizedPage(const CString& address, int encode);
// The page of a default frame: a given address unchanged; without one the default page
// with the identity of a 16-character time key.
CString BrowserFrameDefaultPage(const CString& address);
// The framed page (centred on the work area) with the skin and the handlers the
// start-up installed; an open frame is raised instead.
void OpenBrowserFrameSized(const CString& address, int width, int height, int encode);
void OpenBrowserFrameDefault(const CString& address);
// What fills a frame request's page handlers (the client's web pages install it).
void SetBrowserFrameHandlers(std::function<void(BrowserFrameRequest& request)> fill);
bool HasBrowserFrameHandlers();

// The approval page (Client.ini [CLIENT] APPROVAL_HOST, port 8080) in a browser frame
// of 1027 by 577 with its identity filled in.
void OpenApprovalPage();
CString ApprovalPageAddress();
