#include "platform/draw/font_map.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <mutex>
#include <vector>

namespace qv {
namespace {

struct FaceAlias {
  const char* names[4];  // Korean and English spellings of one Windows face
  const char* substitutes[4];
  // The original face's cell (ascent + descent) per em, where it differs enough from
  // the substitutes' to change what fits; 0 keeps the substitute's own.
  double cellPerEm = 0;
};

// The rectangles the windows give the Malgun Gothic texts sized to them hold those
// texts only with the original's taller cell: the my-meetings card's "회의유형 및 주제"
// label, 110 wide at a cell height of 20, needs an em of at most 15 with Nanum
// Gothic's widths, where Nanum Gothic's own cell (1.15 em) would give 17. At the
// original's 16-pixel cell for a 12-pixel em (1.33) the card, the conference tab's
// buttons and the settings notes all hold their texts.
constexpr double kMalgunCellPerEm = 16.0 / 12.0;

// Gothic (sans) faces go to Nanum Gothic first, the fixed-pitch "체" faces to the
// coding variant, Myeongjo (serif) faces to Nanum Myeongjo; Noto CJK KR is the
// fallback that every Debian desktop with CJK support has.
const FaceAlias kAliases[] = {
    {{"맑은 고딕", "Malgun Gothic", nullptr, nullptr},
     {"NanumGothic", "Noto Sans CJK KR", "NanumBarunGothic", nullptr},
     kMalgunCellPerEm},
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

double SubstitutedCellPerEm(const QString& requested) {
  const FaceAlias* alias = FindAlias(requested);
  if (alias == nullptr || alias->cellPerEm <= 0) return 0;
  return ResolvedFace(requested).compare(requested, Qt::CaseInsensitive) == 0 ? 0 : alias->cellPerEm;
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
