#include "common/web_layer.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <atomic>
#include <mutex>

#include "common/debug_log.h"
#include "common/site_profile_values.h"
#include "common/upward_hooks.h"
#include "common/user_folders.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/time_key.h"
#include "common/url_template.h"
#include "platform/known_folders.h"

// Qt's global share context: the engine shares its GL resources through it.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

std::atomic<const WebLayerEntries*> g_entries{nullptr};

// A program gets the share context at its start only when it asks for it there, which
// loads the GL libraries at start-up; the engine, loaded later, finds it made here.
void MakeGlobalShareContext() {
  if (qt_gl_global_share_context() != nullptr) return;
  auto* context = new QOpenGLContext();  // for the rest of the process, as the engine expects
  context->setFormat(QSurfaceFormat::defaultFormat());
  context->create();
  qt_gl_set_global_share_context(context);
}

void* OpenLibraryAt(const QString& folder) {
  const QString path = folder + QLatin1Char('/') + QString::fromLatin1(kWebLayerLibrary);
  if (folder.isEmpty() || !QFileInfo::exists(path)) return nullptr;
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) DebugLog("the web layer did not load: %s\n", CString::fromLocal8Bit(dlerror()));
  return handle;
}

// Beside the running program first (the program folder), then in the build's program
// folder (programs run from the build tree, the tests), then by name.
void* OpenWebLayerLibrary() {
  if (void* handle = OpenLibraryAt(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath())) return handle;
#ifdef QV_BUILD_PROGRAM_DIR
  if (void* handle = OpenLibraryAt(QStringLiteral(QV_BUILD_PROGRAM_DIR))) return handle;
#endif
  void* handle = dlopen(kWebLayerLibrary, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) DebugLog("the web layer did not load: %s\n", CString::fromLocal8Bit(dlerror()));
  return handle;
}

// The authorities the client's own connections trust (Client.ini [SETTING] CA_FILE,
// relative to the program folder).
void TrustClientAuthorities(const WebLayerEntries* entries) {
  CString caFile = ReadSetting("SETTING", "CA_FILE", "Client.ini", "");
  if (caFile.isEmpty() || entries->trustCertificateAuthorities == nullptr) return;
  caFile.replace('\\', '/');
  if (QDir::isRelativePath(caFile)) caFile = qv::ProgramFolder() + caFile;
  if (!entries->trustCertificateAuthorities(caFile)) DebugLog("the web pages trust no authority of CA_FILE\n");
}

const WebLayerEntries* LoadWebLayer() {
  MakeGlobalShareContext();
  void* handle = OpenWebLayerLibrary();
  if (handle == nullptr) return nullptr;
  // The library stays loaded for the rest of the process: its windows may outlive any caller.
  const auto entries = reinterpret_cast<WebLayerEntriesFunction>(dlsym(handle, kWebLayerEntriesSymbol));
  if (entries == nullptr) {
    DebugLog("the web layer has no entries\n");
    return nullptr;
  }
  const WebLayerEntries* loaded = entries();
  TrustClientAuthorities(loaded);
  return loaded;
}

}  // namespace

const WebLayerEntries* WebLayer() {
  const WebLayerEntries* entries = g_entries.load();
  if (entries == nullptr) {
    entries = LoadWebLayer();
    g_entries.store(entries);
  }
  return entries;
}

bool IsWebLayerLoaded() { return g_entries.load() != nullptr; }

void InstallWebWindowOpener() {
  SetWebWindowOpener([](const WebWindowRequest& request) {
    if (const WebLayerEntries* web = WebLayer()) web->openWindow(request);
  });
}

CString BrowserFrameIdentityToken(int timeKeyLength, bool defaultPage) {
  return SeedUrlEncoded(GetMyUserId() + "#" + MakeTimeKey(timeKeyLength) + (defaultPage ? "0" : ""));
}

namespace {

std::mutex g_frameHandlersLock;
std::function<void(BrowserFrameRequest&)> g_frameHandlers;

CString DefaultFramePage(int timeKeyLength) {
  CString page = ReadIniCached("CONFERENCE", "CONFERENCE_REGISTER", "Client.ini", "N");
  ReplacePlaceholder(page, "[ENCDATA]", BrowserFrameIdentityToken(timeKeyLength, true));
  return page;
}

void OpenFrame(const CString& page, int width, int height) {
  const WebLayerEntries* web = WebLayer();
  if (web == nullptr) return;
  BrowserFrameRequest request;
  request.address = page;
  request.width = width;
  request.height = height;
  request.frameSwitch = qv::SiteProfile().Get(&SiteProfileValues::browserFrameSwitch) != 0;
  const CString icon = GetSkinImagePath("main.ico");
  if (QFileInfo::exists(icon)) request.iconPath = icon;
  request.titleImage = GetSkinImagePath("img_title_bg.png");
  request.logoImage = GetSkinImagePath("img_toplogo.png");
  request.minimizeImage = GetSkinImagePath("btn_top_min.png");
  request.maximizeImage = GetSkinImagePath("btn_top_max.png");
  request.restoreImage = GetSkinImagePath("btn_top_org.png");
  request.closeImage = GetSkinImagePath("btn_top_close.png");
  std::function<void(BrowserFrameRequest&)> fill;
  {
    std::lock_guard<std::mutex> hold(g_frameHandlersLock);
    fill = g_frameHandlers;
  }
  if (fill) fill(request);
  web->openBrowserFrame(request);
}

}  // namespace

CString BrowserFrameSizedPage(const CString& address, int encode) {
  if (address.isEmpty()) return DefaultFramePage(14);
  CString page = address;
  if (encode == 1) ReplacePlaceholder(page, "[ENCDATA]", BrowserFrameIdentityToken(14, false));
  return page;
}

CString BrowserFrameDefaultPage(const CString& address) {
  return address.isEmpty() ? DefaultFramePage(16) : address;
}

void OpenBrowserFrameSized(const CString& address, int width, int height, int encode) {
  OpenFrame(BrowserFrameSizedPage(address, encode), width, height);
}

void OpenBrowserFrameDefault(const CString& address) { OpenFrame(BrowserFrameDefaultPage(address), 1500, 800); }

void SetBrowserFrameHandlers(std::function<void(BrowserFrameRequest& request)> fill) {
  std::lock_guard<std::mutex> hold(g_frameHandlersLock);
  g_frameHandlers = std::move(fill);
}

bool HasBrowserFrameHandlers() {
  std::lock_guard<std::mutex> hold(g_frameHandlersLock);
  return static_cast<bool>(g_frameHandlers);
}

CString ApprovalPageAddress() {
  return "http://" + ReadSetting("CLIENT", "APPROVAL_HOST", "Client.ini", "localhost") +
         ":8080/confres/page2.jsp?userId=[ENCDATA]";
}

void OpenApprovalPage() { OpenBrowserFrameSized(ApprovalPageAddress(), 1027, 577, 1); }

QV_UPWARD_HOOK("BrowserFrameHandlers", HasBrowserFrameHandlers);
