// The second process of the inter-process window test: takes the single-instance
// lock, opens a window of the given class that accepts two data codes over
// WM_COPYDATA, reports what it receives on stdout and ends on the quit code.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/window/single_instance.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT_PTR kProbeCode = 1158;
constexpr UINT_PTR kTextCode = 1381;
constexpr UINT_PTR kQuitCode = 1999;

class PeerWnd : public CWnd {
 protected:
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) {
    if (data->dwData == kQuitCode) {
      QTimer::singleShot(0, [] { QCoreApplication::quit(); });
      return TRUE;
    }
    if (data->dwData == kProbeCode) return 1;
    const QString text = QString::fromUtf16(static_cast<const char16_t*>(data->lpData),
                                            static_cast<qsizetype>(data->cbData / 2)).section(QChar(0), 0, 0);
    std::printf("GOT %llu %s\n", static_cast<unsigned long long>(data->dwData), text.toUtf8().constData());
    std::fflush(stdout);
    return static_cast<BOOL>(text.size());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PeerWnd, CWnd)
  ON_WM_COPYDATA()
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  qv::SingleInstance instance(QString::fromUtf8(argv[2]));
  if (instance.AlreadyRunning()) {
    std::printf("ALREADY\n");
    return 3;
  }
  PeerWnd wnd;
  if (!wnd.CreateEx(0, QString::fromUtf8(argv[1]), QStringLiteral("peer"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) ||
      !wnd.AcceptCopyDataCodes({kProbeCode, kTextCode, kQuitCode})) {
    std::printf("FAILED\n");
    return 4;
  }
  std::printf("READY\n");
  std::fflush(stdout);
  QTimer::singleShot(60000, [] { QCoreApplication::quit(); });  // never outlives a broken test
  return app.exec();
}
