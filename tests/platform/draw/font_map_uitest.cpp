#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "platform/draw/dc.h"
#include "platform/draw/font_map.h"

namespace {

TEST(FontMap, KoreanWindowsFacesDrawWithAnInstalledFaceButKeepTheirName) {
  const bool nanum = QFontDatabase::hasFamily("NanumGothic");
  const bool noto = QFontDatabase::hasFamily("Noto Sans CJK KR");
  if (!nanum && !noto) GTEST_SKIP() << "no Korean face installed";
  for (const char* face : {"맑은 고딕", "Malgun Gothic", "굴림", "Gulim", "돋움", "Dotum", "나눔고딕"}) {
    const QString requested = QString::fromUtf8(face);
    const QString resolved = qv::ResolvedFace(requested);
    EXPECT_TRUE(resolved == "NanumGothic" || resolved == "Noto Sans CJK KR" || resolved == QString::fromUtf8("나눔고딕"))
        << face << " -> " << resolved.toStdString();
    CFont font;
    font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, requested);
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(GetLogFontFace(lf), requested) << "the program sees the face it asked for";
    EXPECT_EQ(font.ToQFont().family(), requested);
  }
}

TEST(FontMap, SubstitutesAndEnumeration) {
  EXPECT_EQ(qv::SubstituteFacesFor("malgun gothic").value(0), "NanumGothic") << "names compare without case";
  EXPECT_TRUE(qv::SubstituteFacesFor("DejaVu Sans").isEmpty()) << "real faces are not mapped";
  const QStringList faces = qv::EnumFontFaces();
  EXPECT_TRUE(faces.contains("DejaVu Sans"));
  if (QFontDatabase::hasFamily("NanumGothic")) {
    EXPECT_TRUE(faces.contains(QString::fromUtf8("맑은 고딕")));
  }
  EXPECT_EQ(faces.count(QString::fromUtf8("맑은 고딕")), faces.contains(QString::fromUtf8("맑은 고딕")) ? 1 : 0);
}

TEST(FontMap, FaceNamesAreCutToTheRecordSize) {
  LOGFONT lf;
  SetLogFontFace(lf, QString(40, u'x'));
  EXPECT_EQ(GetLogFontFace(lf).size(), LF_FACESIZE - 1);
  EXPECT_EQ(lf.lfFaceName[LF_FACESIZE - 1], u'\0');
}

}  // namespace
