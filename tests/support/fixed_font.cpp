/*
 * Registers the test font with Qt once; later calls repeat the first result.
 */
#include "support/fixed_font.h"

#include <QFontDatabase>

namespace qvtest {

bool LoadFixedFont() {
  static const int id = QFontDatabase::addApplicationFont(QStringLiteral(QV_TEST_SOURCE_DIR "/data/fonts/QvFixedTest.ttf"));
  return id >= 0;
}

}  // namespace qvtest
