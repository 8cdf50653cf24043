#include "companions/forwarders/start_offer_dialog.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

}  // namespace

CStartOfferDialog::CStartOfferDialog(const QString& caption, const QString& iconPath) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
  if (QFileInfo(iconPath).isFile()) setWindowIcon(QIcon(iconPath));
  setFont(QFont(QStringLiteral(u"맑은 고딕"), 9));
  setFixedSize(FromDialogUnits(0, 0, 133, 53).size());
  auto* first = new QLabel(QStringLiteral(u"메신저가 실행중이 아닙니다."), this);
  first->setGeometry(FromDialogUnits(7, 7, 119, 8));
  auto* second = new QLabel(QStringLiteral(u"실행하시겠습니까?"), this);
  second->setGeometry(FromDialogUnits(7, 17, 119, 8));
  auto* ok = new QPushButton(QStringLiteral(u"확인"), this);
  ok->setGeometry(FromDialogUnits(25, 32, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral(u"취소"), this);
  cancel->setGeometry(FromDialogUnits(76, 32, 50, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QRect CStartOfferDialog::FromDialogUnits(int x, int y, int width, int height) const {
  const QFontMetrics metrics(font());
  const double unitX = metrics.horizontalAdvance(kLetters) / static_cast<double>(kLetters.size()) / 4.0;
  const double unitY = metrics.height() / 8.0;
  return QRect(qRound(x * unitX), qRound(y * unitY), qRound(width * unitX), qRound(height * unitY));
}
