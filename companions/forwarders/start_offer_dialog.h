#pragma once
// The forwarders' start offer while no client runs: a small modal dialog, 133 x 53
// dialog units of 9-point "맑은 고딕" (a unit is a quarter of the font's mean letter
// width across, an eighth of its height down), with "메신저가 실행중이 아닙니다.",
// "실행하시겠습니까?" and the buttons 확인 (the default) and 취소.
#include <QDialog>
#include <QRect>

class CStartOfferDialog : public QDialog {
 public:
  CStartOfferDialog(const QString& caption, const QString& iconPath);
  // Dialog units to pixels with the dialog's font.
  QRect FromDialogUnits(int x, int y, int width, int height) const;
};
