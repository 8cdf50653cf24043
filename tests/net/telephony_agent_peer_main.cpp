// Stands in for the telephony controller program in the net tests: opens the agent
// window under its name, accepts the three call-event codes over WM_COPYDATA and
// prints each record it receives ("GOT <code> <text>") on stdout.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/text_codec.h"
#include "platform/window/window_api.h"

namespace {

class AgentWnd : public CWnd {
 protected:
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) {
    const QByteArray bytes(static_cast<const char*>(data->lpData), static_cast<qsizetype>(data->cbData));
    const bool terminated = !bytes.isEmpty() && bytes.back() == '\0';
    const QString text = qv::FromAnsi(bytes.left(bytes.indexOf('\0')));
    std::printf("GOT %llu %s%s\n", static_cast<unsigned long long>(data->dwData), text.toUtf8().constData(),
                terminated ? "" : " (no terminating zero)");
    std::fflush(stdout);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AgentWnd, CWnd)
  ON_WM_COPYDATA()
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  AgentWnd wnd;
  if (!wnd.CreateEx(0, QString::fromUtf8(argv[1]), QString::fromUtf8(argv[1]), WS_POPUP, CRect(0, 0, 10, 10), nullptr,
                    0) ||
      !wnd.AcceptCopyDataCodes({2038, 2039, 2040})) {
    std::printf("FAILED\n");
    return 4;
  }
  std::printf("READY\n");
  std::fflush(stdout);
  QTimer::singleShot(60000, [] { QCoreApplication::quit(); });  // never outlives a broken test
  return app.exec();
}
