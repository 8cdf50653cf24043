/*
 * Downloads a URL into a file while a dialog shows the progress. The dialog starts a detached
 * worker once its window exists; the worker runs one CDownloadRun, which sends progress messages,
 * and then reports the result in a message that closes the dialog. A cancel flag carried in the
 * job is the dialog's way to stop the worker. The target file is replaced only by a complete
 * download that was not cancelled.
 */
#include "net/file_downloader.h"

#include <QSaveFile>

#include <mutex>

#include "common/text_convert.h"
#include "net/http_exchange.h"
#include "net/http_messages.h"
#include "net/http_request_flags.h"
#include "net/window_send.h"
#include "platform/threads.h"
#include "platform/window/progress_ctrl.h"

namespace {

constexpr std::size_t kChunkBytes = 2048;
void RegisterDownloadTemplateOnce() {
  static std::once_flag once;
  // The template is registered once for the process, however many download dialogs are made.
  std::call_once(once, [] {
    DialogTemplate t;
    t.title = QStringLiteral("파일 다운로드");
    t.size = CSize(320, 64);
    DialogItemTemplate bar;
    bar.className = QStringLiteral("msctls_progress32");
    bar.rect = CRect(16, 20, 304, 40);
    bar.id = IDC_DOWNLOAD_PROGRESS;
    t.items.push_back(bar);
    RegisterDialogTemplate(IDD_FILE_DOWNLOAD, t);
  });
}

// Some servers send their error page with status 200, so the status check in Begin does not catch
// it and the content is searched as well.
bool HoldsErrorPage(const char* data, std::size_t size) {
  const std::string_view chunk(data, size);
  return chunk.find("Error 404--Not Found") != std::string_view::npos ||
         chunk.find("Error 500--Internal Server") != std::string_view::npos;
}

// One download into the target file: written beside it and moved into place only
// when the whole reply has arrived.
class CDownloadRun {
 public:
  // The job is kept by reference and must outlive the run. The progress and failure fields are not
  // reset, so an object serves a single Run.
  explicit CDownloadRun(const UrlDownloadJob& job) : job_(job), file_(job.targetPath) {}

  bool Run() {
    const DownloadAddress address = SplitDownloadUrl(job_.url);
    if (address.host.isEmpty() || address.port <= 0) return false;
    // The URL's query travels as the body of the POST, not as part of the requested address.
    const QByteArray body = CStringToMultiByte(address.query, true);
    qv::net::HttpRequestSpec request;
    request.method = "POST";
    request.url = BuildRequestUrl(address.secure ? kRequestFlagSecure : kRequestFlagReload, address.host, address.port,
                                  address.path);
    request.body = body.toStdString();
    qv::net::CHttpHeaders& headers = request.headers;
    headers.AddIfAbsent("Accept", qv::net::kLegacyAcceptTypes);
    headers.AddIfAbsent("User-Agent", "Mozilla/4.0");
    headers.AddIfAbsent("Content-Length", std::to_string(body.size()));
    headers.AddIfAbsent("Host", address.host.toStdString());
    // An "=" after at least one character marks form data: "a=1" is sent as a form, "=1" or "abc"
    // as plain text.
    headers.AddIfAbsent("Content-Type", address.query.indexOf(QLatin1Char('='), 1) >= 1
                                            ? "application/x-www-form-urlencoded"
                                            : "text/plain");

    qv::net::CFixedChunks chunks(kChunkBytes, [this](const char* data, std::size_t size) { return Write(data, size); });
    const qv::net::HttpOutcome outcome = qv::net::PerformHttp(
        request, [this](const qv::net::HttpReplyHead& head) { return Begin(head); },
        [&chunks](const char* data, std::size_t size) { return chunks.Add(data, size); });
    if (!outcome.Completed() || failed_ || !opened_) return Discard();
    // failed_ is looked at again after Finish, because the commit that follows puts the file in
    // place.
    if (!chunks.Finish() || failed_) return Discard();
    // Catches a cancel that came after the last Write had tested the flag; once the commit is
    // done, a cancel no longer undoes the download.
    if (job_.cancelled && job_.cancelled->load()) return Discard();
    if (!file_.commit()) return false;
    // Without a known length Write reports nothing, so the bar goes to full in one step here.
    if (total_ <= 0) Report(100);
    return true;
  }

 private:
  bool Begin(const qv::net::HttpReplyHead& head) {
    // The status is tested before the file is opened, so a refused request creates no temporary
    // file.
    if (head.status != 200) return Fail();
    total_ = head.ContentLength();
    if (!file_.open(QIODevice::WriteOnly)) {
      // Sent directly because Report would drop it: lastPosition_ starts at 0, and a repeated
      // position is not sent.
      SendPlain(job_.dialog, UM_DOWNLOAD_PROGRESS, 0, 0);
      return Fail();
    }
    opened_ = true;
    return true;
  }

  bool Write(const char* data, std::size_t size) {
    if (job_.cancelled && job_.cancelled->load()) return Fail();
    if (HoldsErrorPage(data, size)) return Fail();
    if (file_.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) return Fail();
    done_ += static_cast<long long>(size);
    // With 3000 of 8000 bytes written this reports 37. The cap keeps the bar at 100 if more
    // arrives than the head announced.
    if (total_ > 0) Report(static_cast<int>(std::min<long long>(100, done_ * 100 / total_)));
    return true;
  }

  void Report(int position) {
    if (position == lastPosition_) return;
    lastPosition_ = position;
    SendPlain(job_.dialog, UM_DOWNLOAD_PROGRESS, static_cast<WPARAM>(position), 0);
  }

  bool Fail() {
    failed_ = true;
    return false;
  }

  bool Discard() {
    // QSaveFile then throws its temporary file away, and a file already at the target path stays
    // unchanged.
    if (opened_) file_.cancelWriting();
    return false;
  }

  const UrlDownloadJob& job_;
  QSaveFile file_;
  bool opened_ = false;
  bool failed_ = false;
  long long total_ = -1;
  long long done_ = 0;
  int lastPosition_ = 0;
};

}  // namespace

DownloadAddress SplitDownloadUrl(const CString& url) {
  DownloadAddress out;
  // The query is cut off first, so a "/" or ":" inside it cannot be taken for the path or port.
  // "files:8443/get?id=7" gives host "files", port 8443, path "/get" and query "id=7".
  const qsizetype question = url.indexOf(QLatin1Char('?'));
  CString address = question < 0 ? url : url.left(question);
  out.query = question < 0 ? CString() : url.mid(question + 1);
  if (address.size() >= 8 && (address.startsWith("http://") || address.startsWith("HTTP://"))) {
    address = address.mid(7);
  } else if (address.size() >= 9 && (address.startsWith("https://") || address.startsWith("HTTPS://"))) {
    address = address.mid(8);
    out.secure = true;
    out.port = 443;
  }
  const qsizetype slash = address.indexOf(QLatin1Char('/'));
  out.host = slash < 0 ? address : address.left(slash);
  out.path = slash < 0 ? CString() : address.mid(slash);
  const qsizetype colon = out.host.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    // An explicit port replaces the 443 set for https. Text that is not a number gives 0, which
    // Run refuses.
    out.port = out.host.mid(colon + 1).toInt();
    out.host = out.host.left(colon);
  }
  return out;
}

void FileDownloadWorker(const UrlDownloadJob& job) {
  // The temporary object is destroyed at the end of this statement, so the file is closed before
  // the dialog hears of the result. The message goes out on failure too, otherwise the dialog
  // would stay open.
  const bool downloaded = CDownloadRun(job).Run();
  SendPlain(job.dialog, UM_DOWNLOAD_FINISHED, downloaded ? 1 : 0, 0);
}

BEGIN_MESSAGE_MAP(CFileDownloader, CDialog)
  ON_MESSAGE(UM_DOWNLOAD_PROGRESS, &CFileDownloader::OnDownloadProgress)
  ON_MESSAGE(UM_DOWNLOAD_FINISHED, &CFileDownloader::OnDownloadFinished)
END_MESSAGE_MAP()

CFileDownloader::CFileDownloader(CWnd* parent, const CString& url, const CString& targetPath)
    : CDialog(IDD_FILE_DOWNLOAD, parent), url_(url), targetPath_(targetPath) {
  RegisterDownloadTemplateOnce();
}

// The worker may outlive the dialog, so destroying the dialog also tells it to stop.
CFileDownloader::~CFileDownloader() { cancelled_->store(true); }

BOOL CFileDownloader::OnInitDialog() {
  CDialog::OnInitDialog();
  progress_ = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_DOWNLOAD_PROGRESS));
  if (progress_ != nullptr) {
    progress_->SetRange(0, 100);
    progress_->SetPos(0);
  }
  UrlDownloadJob job{GetSafeHwnd(), targetPath_, url_, cancelled_};
  // The lambda holds its own copy of the job, which keeps the reference inside CDownloadRun valid
  // on the detached thread.
  qv::StartWorker(QStringLiteral("FileDownload"), [job] { FileDownloadWorker(job); }).Detach();
  return TRUE;
}

void CFileDownloader::OnCancel() {
  cancelled_->store(true);
  EndDialog(0);
}

LRESULT CFileDownloader::OnDownloadProgress(WPARAM position, LPARAM) {
  if (progress_ != nullptr) progress_->SetPos(static_cast<int>(position));
  return 0;
}

LRESULT CFileDownloader::OnDownloadFinished(WPARAM result, LPARAM) {
  // The dialog's result is 1 only for a completed download; failure and cancelling both give 0.
  EndDialog(result == 1 ? 1 : 0);
  return 0;
}
