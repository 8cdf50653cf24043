#include "common/web_layer.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <atomic>

#include "common/debug_log.h"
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

CString BrowserFrameEncData() { return SeedUrlEncoded(GetMyUserId() + "#" + MakeTimeKey(14)); }

CString BrowserFramePage(const CString& address, int kind) {
  CString page = address.isEmpty() ? ReadSetting("CONFERENCE", "CONFERENCE_REGISTER", "Client.ini", "") : address;
  if (kind == 1) ReplacePlaceholder(page, "[ENCDATA]", BrowserFrameEncData());
  return page;
}

CString ApprovalPageAddress() {
  return "http://" + ReadSetting("CLIENT", "APPROVAL_HOST", "Client.ini", "localhost") +
         ":8080/confres/page2.jsp?userId=[ENCDATA]";
}

void OpenApprovalPage() {
  if (const WebLayerEntries* web = WebLayer()) web->openBrowserFrame(BrowserFramePage(ApprovalPageAddress(), 1), 1027, 577);
}
