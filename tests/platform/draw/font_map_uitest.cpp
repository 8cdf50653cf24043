/*
 * Checks how requested font names turn into installed ones. A CFont keeps the name it was asked
 * for, while ResolvedFace gives the face used for drawing, and an empty name falls back to a
 * default that a callback can supply. Results depend on the fonts of the machine, so tests skip,
 * fail or drop single checks when a family is absent.
 */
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
    // Any of these will do, since which one is chosen depends on what is installed; the Korean
    // spelling is also accepted as a name of NanumGothic.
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
  // A face in the list must be there once only, even if it could be both installed and mapped.
  EXPECT_EQ(faces.count(QString::fromUtf8("맑은 고딕")), faces.contains(QString::fromUtf8("맑은 고딕")) ? 1 : 0);
}

// A control made with no face name (the alarm tab's unread count "(3)") draws in the
// skin's default face, never in the toolkit's fallback, which is a serif one here.
TEST(FontMap, AnEmptyFaceIsTheSkinsDefaultFace) {
  if (!QFontDatabase::hasFamily("NanumGothic")) GTEST_SKIP() << "NanumGothic is not installed";
  const QString skinFace = QString::fromUtf8("나눔고딕");
  // The source is set through a free function and stays in force after this test, so it is taken
  // out again below.
  qv::SetDefaultFaceSource([skinFace] { return skinFace; });
  EXPECT_EQ(qv::FaceOrDefault(QString()), skinFace);
  EXPECT_EQ(qv::FaceOrDefault("Lato"), "Lato") << "a named face stays";
  CFont font;
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, QString());
  const QFont drawn = font.ToQFont();
  // QFontInfo tells the family Qt really matched, where QFont::family only repeats the request.
  EXPECT_EQ(QFontInfo(drawn).family(), qv::ResolvedFace(skinFace));
  // An empty function removes the source, which also keeps it from reaching later tests.
  qv::SetDefaultFaceSource({});
  EXPECT_EQ(qv::FaceOrDefault(QString()), QString::fromUtf8("맑은 고딕")) << "without a skin: the usual face";
}

// The faces the windows name that Debian ships under their own names draw in them.
TEST(FontMap, LatoAndNanumSquareDrawInTheirOwnInstalledFaces) {
  const struct {
    const char* requested;
    const char* installed;
  } faces[] = {{"Lato", "Lato"}, {"나눔스퀘어_ac", "NanumSquare_ac"}, {"NanumSquare_ac", "NanumSquare_ac"}};
  for (const auto& f : faces) {
    if (!QFontDatabase::hasFamily(f.installed)) {
      // A missing font counts as a failure here and not as a skip, yet the loop goes on to check
      // the others.
      ADD_FAILURE() << f.installed << " is not installed (scripts/setup installs it)";
      continue;
    }
    const QString resolved = qv::ResolvedFace(QString::fromUtf8(f.requested));
    EXPECT_TRUE(resolved.compare(f.installed, Qt::CaseInsensitive) == 0 || resolved == QString::fromUtf8(f.requested))
        << f.requested << " -> " << resolved.toStdString();
  }
}

TEST(FontMap, FaceNamesAreCutToTheRecordSize) {
  LOGFONT lf;
  // 40 characters are more than the record holds; one place of LF_FACESIZE is needed for the
  // terminating null.
  SetLogFontFace(lf, QString(40, u'x'));
  EXPECT_EQ(GetLogFontFace(lf).size(), LF_FACESIZE - 1);
  EXPECT_EQ(lf.lfFaceName[LF_FACESIZE - 1], u'\0');
}

}  // namespace
