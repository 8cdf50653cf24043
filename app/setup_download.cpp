#include "app/setup_download.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <mutex>
#include <thread>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "net/http_exchange.h"
#include "net/window_send.h"
#include "platform/window/progress_ctrl.h"
#include "platform/window/shell.h"

namespace {

void RegisterTemplateOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    DialogTemplate t;
    t.title = QStringLiteral(u"설치 파일 다운로드");
    t.size = CSize(320, 64);
    DialogItemTemplate bar;
    bar.className = QStringLiteral("msctls_progress32");
    bar.rect = CRect(16, 20, 304, 40);
    bar.id = IDC_SETUP_PROGRESS;
    t.items.push_back(bar);
    RegisterDialogTemplate(IDD_SETUP_DOWNLOAD, t);
  });
}

std::function<bool(const CString&)>& Opener() {
  static auto* opener = new std::function<bool(const CString&)>();
  return *opener;
}

bool OpenWithDesktop(const CString& path) {
  if (Opener()) return Opener()(path);
  return ShellExecute(0, "open", path, CString(), CString(), SW_SHOWNORMAL) > 32;
}

// The address as the web exchange takes it: one without a scheme is a plain HTTP address.
std::string RequestUrl(const CString& address) {
  if (address.contains(QLatin1String("//"))) return address.toStdString();
  return ("http://" + address).toStdString();
}

// The digest the server publishes beside the file: its first 64 hexadecimal digits;
// empty when there is none (the file is then taken on its length alone).
CString PublishedDigest(const CString& address, bool* unreadable) {
  qv::net::HttpRequestSpec request;
  request.url = RequestUrl(address + ".sha256");
  request.totalTimeoutMs = 30000;
  request.maxReplyBytes = qv::net::kTokenReplyMaxBytes;
  std::string body;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
  *unreadable = false;
  if (!outcome.answered || outcome.head.status == 404) return CString();
  if (outcome.head.status != 200 || !outcome.Completed()) {
    *unreadable = true;
    return CString();
  }
  const CString text = QString::fromLatin1(body.data(), static_cast<qsizetype>(body.size())).trimmed();
  return text.left(64).toUpper();
}

}  // namespace

struct CDownloading::Shared {
  std::atomic<bool> cancelled{false};
  std::mutex lock;
  CString failure;
  std::thread worker;
};

CString SetupTargetPath(const CString& address) {
  const CString name = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
  if (name.isEmpty() || name == "." || name == ".." || name.contains(QLatin1Char('\\'))) return CString();
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  return QDir(folder).filePath(name);
}

int SetupPercent(long long received, long long total) {
  if (total <= 0) return 0;
  const int percent = static_cast<int>(received * 100 / total);
  return percent >= 100 && received < total ? 99 : std::min(percent, 100);
}

namespace {

// The download into the target: written beside it and moved into place only when the
// whole file is there and checked.
CString DownloadSetup(HWND dialog, const CString& address, const CString& target, const std::atomic<bool>& cancelled) {
  if (target.isEmpty()) return QStringLiteral(u"설치 파일 주소가 올바르지 않습니다.");
  QDir().mkpath(QFileInfo(target).absolutePath());
  QSaveFile file(target);
  long long total = -1;
  long long received = 0;
  int lastPercent = -1;
  CString failure;
  qv::net::HttpRequestSpec request;
  request.url = RequestUrl(address);
  QCryptographicHash digest(QCryptographicHash::Sha256);
  const qv::net::HttpOutcome outcome = qv::net::PerformHttp(
      request,
      [&](const qv::net::HttpReplyHead& head) {
        if (head.status != 200) {
          failure = QStringLiteral(u"설치 파일을 받지 못했습니다. (HTTP %1)").arg(head.status);
          return false;
        }
        total = head.ContentLength();
        if (!file.open(QIODevice::WriteOnly)) {
          failure = QStringLiteral(u"설치 파일을 저장할 수 없습니다.");
          return false;
        }
        return true;
      },
      [&](const char* data, std::size_t size) {
        if (cancelled.load()) return false;
        if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
          failure = QStringLiteral(u"설치 파일을 저장할 수 없습니다.");
          return false;
        }
        digest.addData(QByteArrayView(data, static_cast<qsizetype>(size)));
        received += static_cast<long long>(size);
        const int percent = SetupPercent(received, total);
        if (percent != lastPercent) {
          lastPercent = percent;
          SendPlain(dialog, UM_SETUP_PROGRESS, static_cast<WPARAM>(percent), 0);
        }
        return true;
      });
  if (cancelled.load()) failure = QStringLiteral(u"설치 파일 받기를 취소했습니다.");
  if (failure.isEmpty() && !outcome.Completed()) failure = QStringLiteral(u"설치 파일을 받지 못했습니다.");
  if (failure.isEmpty() && (total < 0 || received != total))
    failure = QStringLiteral(u"설치 파일을 끝까지 받지 못했습니다.");
  if (failure.isEmpty()) {
    bool unreadable = false;
    const CString published = PublishedDigest(address, &unreadable);
    if (unreadable) failure = QStringLiteral(u"설치 파일의 확인 값을 받지 못했습니다.");
    else if (!published.isEmpty() && published != QString::fromLatin1(digest.result().toHex()).toUpper())
      failure = QStringLiteral(u"설치 파일이 손상되었습니다.");
  }
  if (!failure.isEmpty()) {
    file.cancelWriting();
    DebugLog("setup download: %s\n", failure);
    return failure;
  }
  if (!file.commit()) return QStringLiteral(u"설치 파일을 저장할 수 없습니다.");
  return CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDownloading, CDialog)
  ON_MESSAGE(UM_SETUP_PROGRESS, &CDownloading::OnSetupProgress)
  ON_MESSAGE(UM_SETUP_DONE, &CDownloading::OnSetupDone)
END_MESSAGE_MAP()

CDownloading::CDownloading(CWnd* parent) : CDialog(IDD_SETUP_DOWNLOAD, parent), shared_(std::make_shared<Shared>()) {
  RegisterTemplateOnce();
}

CDownloading::~CDownloading() {
  shared_->cancelled.store(true);
  if (shared_->worker.joinable()) shared_->worker.join();
}

BOOL CDownloading::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString address = ReadIniCached("CLIENT", "SETUP", "Client.ini", CString());
  target_ = SetupTargetPath(address);
  progress_ = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_SETUP_PROGRESS));
  if (progress_ != nullptr) {
    progress_->SetRange(0, 100);
    progress_->SetPos(0);
  }
  const HWND dialog = m_hWnd;
  const CString target = target_;
  std::shared_ptr<Shared> shared = shared_;
  shared_->worker = std::thread([dialog, address, target, shared] {
    const CString failure = DownloadSetup(dialog, address, target, shared->cancelled);
    {
      std::lock_guard<std::mutex> hold(shared->lock);
      shared->failure = failure;
    }
    SendPlain(dialog, UM_SETUP_DONE, failure.isEmpty() ? 1 : 0, 0);
  });
  return TRUE;
}

void CDownloading::OnCancel() {
  shared_->cancelled.store(true);
  EndDialog(0);
}

CString CDownloading::FailureText() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->failure;
}

LRESULT CDownloading::OnSetupProgress(WPARAM percent, LPARAM) {
  if (progress_ != nullptr) progress_->SetPos(static_cast<int>(percent));
  return 0;
}

LRESULT CDownloading::OnSetupDone(WPARAM result, LPARAM) {
  EndDialog(result == 1 ? 1 : 0);
  return 0;
}

int RunSetupDownload(CWnd* parent) {
  CDownloading dialog(parent);
  const int result = static_cast<int>(dialog.DoModal());
  if (result == 1) {
    OpenWithDesktop(dialog.TargetPath());
  } else {
    const CString why = dialog.FailureText();
    if (!why.isEmpty()) ShowAlertBox(why, parent != nullptr ? parent->m_hWnd : 0);
  }
  return result;
}

void SetSetupFileOpener(std::function<bool(const CString&)> opener) { Opener() = std::move(opener); }
