#pragma once
// Font faces: the Korean Windows faces the client asks for by name ("맑은 고딕",
// "굴림", "돋움", ...) do not exist on Linux. They are mapped to installed Nanum or
// Noto CJK faces through Qt's substitution table, so a QFont keeps the requested
// family name (what the program stores, compares and shows) while drawing with
// the substitute.
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

// An empty face name stands for the skin's default face, never for the toolkit's own
// fallback. The layer that keeps the skin's values installs where it comes from;
// until then it is "맑은 고딕".
void SetDefaultFaceSource(std::function<QString()> source);
// The face itself, or the default face for an empty one.
QString FaceOrDefault(const QString& face);

// Registers the substitutions once per process; every font creation calls it.
void InstallFaceSubstitutions();

// The installed faces tried, in order, for a requested face; empty when the face
// is not one of the mapped Windows faces.
QStringList SubstituteFacesFor(const QString& requested);

// The one sizing rule for text drawn with a substitute whose letters run wider than
// the original's: the font is drawn narrower by the measured ratio, so the windows'
// rectangles hold its text. Fonts of other faces are left as they are.
void FitSubstitutedWidth(QFont* font);

// How much taller the original face's line is than its substitute's, the line the
// GDI+ captions' size is calibrated on; 1 where the face draws itself or the
// original's line is not known.
double GdiplusLineScale(const QString& requested);

// The family Qt will actually draw with for a requested face.
QString ResolvedFace(const QString& requested);

// The face names a font picker offers: the installed families, followed by the
// mapped Windows faces whose substitutes are installed (so "맑은 고딕" can be chosen).
QStringList EnumFontFaces();

}  // namespace qv
