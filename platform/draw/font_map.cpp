#include "platform/draw/font_map.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <mutex>
#include <vector>

namespace qv {
namespace {

struct FaceAlias {
  const char* names[4];  // Korean and English spellings of one Windows face
  const char* substitutes[4];
  // The width, in percent, the substitute's text is drawn at so that it takes the
  // room the original's takes; 100 where the widths agree.
  int widthPercent = 100;
  // The original's line (ascent, descent and gap) per em, which its GDI+ captions are
  // sized against; 0 where it is not known and the substitute's line stands in.
  double originalLinePerEm = 0;
};

// Nanum Gothic's Hangul at one em runs wider than Malgun Gothic's. The windows'
// rectangles measured against it (the settings pages' captions sized to their text:
// "기타 시스템 알림 표시 (알림 표시 시간 설정은 적용되지 않습니다.)" in 403 pixels, "메신저
// 실행 시 보여지는 첫 화면" in 221, "대화 중 받은 파일 저장 폴더" in 185) hold its text
// at 93 percent of its width, the widest overflow among them being 6.7 percent.
constexpr int kMalgunWidthPercent = 93;

// Malgun Gothic's line: 2210 units above the baseline and 514 below, no gap, at 2048
// units per em. Nanum Gothic's is about 1.15 em, so a GDI+ size calibrated on the
// substitute's own line comes out a sixth larger than the original's.
constexpr double kMalgunLinePerEm = (2210.0 + 514.0) / 2048.0;

// Gothic (sans) faces go to Nanum Gothic first, the fixed-pitch "체" faces to the
// coding variant, Myeongjo (serif) faces to Nanum Myeongjo; Noto CJK KR is the
// fallback that every Debian desktop with CJK support has.
const FaceAlias kAliases[] = {
    {{"맑은 고딕", "Malgun Gothic", nullptr, nullptr},
     {"NanumGothic", "Noto Sans CJK KR", "NanumBarunGothic", nullptr},
     kMalgunWidthPercent, kMalgunLinePerEm},
    {{"굴림", "Gulim", nullptr, nullptr}, {"NanumGothic", "Noto Sans CJK KR", nullptr, nullptr}},
    {{"돋움", "Dotum", nullptr, nullptr}, {"NanumGothic", "Noto Sans CJK KR", nullptr, nullptr}},
    {{"나눔고딕", "NanumGothic", nullptr, nullptr}, {"NanumGothic", "Noto Sans CJK KR", nullptr, nullptr}},
    {{"나눔스퀘어_ac", "NanumSquare_ac", nullptr, nullptr}, {"NanumSquare_ac", "NanumSquare", "NanumGothic", nullptr}},
    {{"Lato", nullptr, nullptr, nullptr}, {"Lato", "Carlito", "DejaVu Sans", nullptr}},
    {{"굴림체", "GulimChe", "돋움체", "DotumChe"}, {"NanumGothicCoding", "Noto Sans Mono CJK KR", "NanumGothic", nullptr}},
    {{"바탕", "Batang", "궁서", "Gungsuh"}, {"NanumMyeongjo", "Noto Serif CJK KR", "NanumGothic", nullptr}},
    {{"바탕체", "BatangChe", "궁서체", "GungsuhChe"}, {"NanumMyeongjo", "Noto Serif CJK KR", "NanumGothicCoding", nullptr}},
};

const FaceAlias* FindAlias(const QString& face) {
  for (const FaceAlias& alias : kAliases) {
    for (const char* name : alias.names) {
      if (name && face.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0) return &alias;
    }
  }
  return nullptr;
}

QStringList SubstitutesOf(const FaceAlias& alias) {
  QStringList out;
  for (const char* s : alias.substitutes) {
    if (s) out << QString::fromUtf8(s);
  }
  return out;
}

bool AnyInstalled(const QStringList& families) {
  for (const QString& f : families) {
    if (QFontDatabase::hasFamily(f)) return true;
  }
  return false;
}

std::mutex& DefaultFaceLock() {
  static std::mutex lock;
  return lock;
}

std::function<QString()>& DefaultFaceSource() {
  static std::function<QString()> source;
  return source;
}

}  // namespace

void SetDefaultFaceSource(std::function<QString()> source) {
  const std::lock_guard<std::mutex> hold(DefaultFaceLock());
  DefaultFaceSource() = std::move(source);
}

QString FaceOrDefault(const QString& face) {
  if (!face.isEmpty()) return face;
  std::function<QString()> source;
  {
    const std::lock_guard<std::mutex> hold(DefaultFaceLock());
    source = DefaultFaceSource();
  }
  const QString chosen = source ? source() : QString();
  return chosen.isEmpty() ? QString::fromUtf8("맑은 고딕") : chosen;
}

void InstallFaceSubstitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const FaceAlias& alias : kAliases) {
      const QStringList subs = SubstitutesOf(alias);
      for (const char* name : alias.names) {
        if (!name) continue;
        const QString face = QString::fromUtf8(name);
        // A real installed face of that name (Nanum's own) needs no substitute.
        // The name test comes first: each family look-up is a font-configuration match.
        if (subs.first().compare(face, Qt::CaseInsensitive) == 0 && QFontDatabase::hasFamily(face)) continue;
        QFont::insertSubstitutions(face, subs);
      }
    }
  });
}

namespace {

int SubstitutedWidthPercent(const QString& requested) {
  const FaceAlias* alias = FindAlias(requested);
  if (alias == nullptr || alias->widthPercent == 100) return 100;
  return ResolvedFace(requested).compare(requested, Qt::CaseInsensitive) == 0 ? 100 : alias->widthPercent;
}

}  // namespace

void FitSubstitutedWidth(QFont* font) {
  static std::mutex lock;
  static QHash<QString, int> cache;
  int percent = 100;
  {
    const std::lock_guard<std::mutex> hold(lock);
    auto it = cache.constFind(font->family());
    if (it == cache.constEnd()) it = cache.insert(font->family(), SubstitutedWidthPercent(font->family()));
    percent = *it;
  }
  if (percent != 100) font->setStretch(percent);
}

double GdiplusLineScale(const QString& requested) {
  const QString face = FaceOrDefault(requested);
  const FaceAlias* alias = FindAlias(face);
  if (alias == nullptr || alias->originalLinePerEm <= 0) return 1.0;
  if (ResolvedFace(face).compare(face, Qt::CaseInsensitive) == 0) return 1.0;
  constexpr int kProbePixels = 1000;  // large enough for the hinting to be negligible
  QFont probe(face);
  probe.setPixelSize(kProbePixels);
  const double line = QFontMetricsF(probe).lineSpacing() / kProbePixels;
  return line > 0 ? alias->originalLinePerEm / line : 1.0;
}

QStringList SubstituteFacesFor(const QString& requested) {
  const FaceAlias* alias = FindAlias(requested);
  return alias ? SubstitutesOf(*alias) : QStringList();
}

QString ResolvedFace(const QString& requested) {
  InstallFaceSubstitutions();
  QFont f(requested);
  return QFontInfo(f).family();
}

QStringList EnumFontFaces() {
  InstallFaceSubstitutions();
  QStringList faces = QFontDatabase::families();
  for (const FaceAlias& alias : kAliases) {
    if (!AnyInstalled(SubstitutesOf(alias))) continue;
    for (const char* name : alias.names) {
      const QString face = name ? QString::fromUtf8(name) : QString();
      if (!face.isEmpty() && !faces.contains(face, Qt::CaseInsensitive)) faces << face;
    }
  }
  return faces;
}

}  // namespace qv
