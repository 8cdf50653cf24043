#pragma once
// CRichEditCtrl: the formatted text box, over QTextEdit and its QTextDocument.
//
// Positions are character positions as the system control counts them: a paragraph
// break is one character ("\r" in texts read back), an embedded object one character
// (U+FFFC). Texts given to ReplaceSel may break lines with "\r\n", "\r" or "\n";
// each is one paragraph break. GetWindowText and GetTextLengthEx(GTL_USECRLF)
// count a break as "\r\n".
//
// Formats: CHARFORMAT2 with the CFM_/CFE_ bits the client uses (effects, size in
// twips, colour, face, back colour, protected, link, hidden). Hidden text stays in
// the text and its length but takes no room on screen.
//
// Notifications to the parent as WM_NOTIFY (reflected to the edit's own map first),
// each only while its ENM_ bit is in the event mask:
//   EN_SELCHANGE after the selection moved;
//   EN_PROTECTED before a key, a cut, a paste or a replacement would change protected
//     text; a non-zero result refuses the change;
//   EN_LINK for mouse messages over a link: a HYPERLINK field (its hidden instruction
//     and its result), an address the edit detected itself (SetAutoURLDetect: words
//     beginning http://, https://, ftp://, mailto: or www.) or an object with the link
//     effect; a non-zero result swallows the mouse message.
// ENLINK::url carries the link's text: the field's address, the detected address, or
// a single space for a linked object.
//
// Embedded objects are pictures inside the text, each one character, known by an
// object id (never 0, never reused in a run) that the owner keys its records by.
//
// RTF in and out through platform/rich (a bounded reader: bad input is refused and
// leaves the text unchanged). The clipboard: copying puts plain text and "Rich Text
// Format" there; pasting and dropping go through InsertFromMimeData, which owners
// may override to apply their own rules.
#include <QImage>
#include <QTextCharFormat>
#include <map>
#include <vector>

#include "platform/window/wnd.h"

class QTextEdit;
class QTextCursor;
class QTextBlock;
class QTextDocument;
class QMimeData;

// ---- formats ----
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_LINK = 0x00000020;
constexpr DWORD CFM_HIDDEN = 0x00000100;
constexpr DWORD CFM_BACKCOLOR = 0x04000000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = CFM_BOLD;
constexpr DWORD CFE_ITALIC = CFM_ITALIC;
constexpr DWORD CFE_UNDERLINE = CFM_UNDERLINE;
constexpr DWORD CFE_STRIKEOUT = CFM_STRIKEOUT;
constexpr DWORD CFE_PROTECTED = CFM_PROTECTED;
constexpr DWORD CFE_LINK = CFM_LINK;
constexpr DWORD CFE_HIDDEN = CFM_HIDDEN;
constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;

struct CHARFORMAT2 {
  UINT cbSize = sizeof(CHARFORMAT2);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;  // twips
  COLORREF crTextColor = 0;
  BYTE bCharSet = 1;
  CString szFaceName;
  COLORREF crBackColor = 0;
};
using CHARFORMAT = CHARFORMAT2;

constexpr DWORD PFM_STARTINDENT = 0x00000001;
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr DWORD PFM_BORDER = 0x00000800;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;
struct PARAFORMAT2 {
  UINT cbSize = sizeof(PARAFORMAT2);
  DWORD dwMask = 0;
  WORD wAlignment = PFA_LEFT;
  LONG dxStartIndent = 0;  // twips
  WORD wBorders = 0;       // 4 top, 8 bottom
  WORD wBorderWidth = 0;   // twips
  WORD wBorderSpace = 0;   // twips
};

constexpr UINT SCF_DEFAULT = 0x0000;
constexpr UINT SCF_SELECTION = 0x0001;
constexpr UINT SCF_WORD = 0x0002;
constexpr UINT SCF_ALL = 0x0004;

// ---- events ----
constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr DWORD ENM_SELCHANGE = 0x00080000;
constexpr DWORD ENM_PROTECTED = 0x00200000;
constexpr DWORD ENM_LINK = 0x04000000;
constexpr UINT EN_SELCHANGE = 0x0702;
constexpr UINT EN_PROTECTED = 0x0704;
constexpr UINT EN_LINK = 0x070B;

constexpr UINT WM_UNDO = 0x0304;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_STREAMIN = 0x0449;

struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};
struct ENLINK {
  NMHDR nmhdr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  CHARRANGE chrg;
  CString url;
};
struct ENPROTECTED {
  NMHDR nmhdr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  CHARRANGE chrg;
};
struct SELCHANGE {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp = 0;
};

constexpr DWORD GTL_DEFAULT = 0;
constexpr DWORD GTL_USECRLF = 1;
constexpr DWORD FR_DOWN = 0x00000001;
constexpr DWORD FR_WHOLEWORD = 0x00000002;
constexpr DWORD FR_MATCHCASE = 0x00000004;
struct FINDTEXTEX {
  CHARRANGE chrg;
  CString lpstrText;
  CHARRANGE chrgText;
};

constexpr DWORD ES_SAVESEL = 0x00008000;

// One embedded object as the edit reports it.
struct REOBJECT {
  LONG cp = 0;
  DWORD id = 0;
  QSize size;  // shown size in pixels
};

class CRichEditCtrl : public CWnd {
 public:
  ~CRichEditCtrl() override { DestroyWindow(); }
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // ---- text and selection ----
  LONG GetTextLengthEx(DWORD flags = GTL_DEFAULT, UINT codePage = 1200) const;
  CString GetTextRange(LONG from, LONG to) const;  // breaks as "\r"
  CString GetText(bool crlf) const;
  void SetSel(LONG start, LONG end);
  void SetSel(const CHARRANGE& range) { SetSel(range.cpMin, range.cpMax); }
  void GetSel(LONG& start, LONG& end) const;
  void GetSel(CHARRANGE& range) const { GetSel(range.cpMin, range.cpMax); }
  CString GetSelText() const;
  void ReplaceSel(const CString& text, BOOL canUndo = FALSE);
  void HideSelection(BOOL hide, BOOL permanent);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  // Searches forward inside find->chrg (cpMax -1: to the end); the match goes to
  // find->chrgText. Returns the match's start or -1.
  LONG FindText(DWORD flags, FINDTEXTEX* find) const;

  // ---- formats ----
  // The selection's format; the mask holds the properties that are the same over
  // the whole selection (an empty selection: the format typing would use).
  DWORD GetSelectionCharFormat(CHARFORMAT2& format) const;
  BOOL SetSelectionCharFormat(const CHARFORMAT2& format);
  BOOL SetWordCharFormat(const CHARFORMAT2& format);
  BOOL SetDefaultCharFormat(const CHARFORMAT2& format);
  DWORD GetDefaultCharFormat(CHARFORMAT2& format) const;
  // The format of the character at a position.
  CHARFORMAT2 GetCharFormatAt(LONG position) const;
  BOOL SetParaFormat(const PARAFORMAT2& format);

  // ---- events ----
  DWORD SetEventMask(DWORD mask);
  DWORD GetEventMask() const { return eventMask_; }
  BOOL SetAutoURLDetect(BOOL detect = TRUE);

  // ---- editing ----
  BOOL CanUndo() const;
  void Undo();
  void EmptyUndoBuffer();
  void Copy();
  void Cut();
  // The control's own paste: the clipboard through InsertFromMimeData.
  void Paste();
  void Clear();

  // ---- scrolling ----
  // Vertical: range 0..document height, page the visible height, position the top
  // pixel; a text that fits gives all zeros.
  BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
  // Reported by GetScrollInfo until the text or the scroll position next changes.
  BOOL SetScrollInfo(int bar, const SCROLLINFO* info, BOOL redraw = TRUE);
  void SetScrollPos(POINT position);  // EM_SETSCROLLPOS
  POINT GetScrollPos() const;
  void ShowNativeScrollBar(bool show);

  // ---- RTF ----
  // Replaces the selection (or, without selectionOnly, everything) with the
  // document; FALSE, with the text unchanged, when it cannot be read.
  BOOL StreamInRtf(const QByteArray& rtf, bool selectionOnly);
  QByteArray StreamOutRtf(bool selectionOnly = false) const;

  // ---- embedded objects ----
  // Inserts the picture at the selection, shown at size (its own size when empty);
  // returns its id, 0 when the picture is empty.
  // An id given (an earlier object's, or a new number) numbers the new one so: objects
  // that show the same picture and stand for the same thing can share one number, so
  // the document holds one format for them all instead of one for each.
  DWORD InsertObject(const QImage& picture, QSize size = QSize(), DWORD id = 0);
  // A number no object has had, for a caller that numbers objects of its own.
  static DWORD NewObjectNumber();
  // The same at any cursor on TextEdit()'s document, replacing its selection, with
  // the caret, the selection and the layout left alone: a long text is built with
  // these piece by piece as one edit step, and laid out once when the step ends.
  // Text never continues a link, a field, protected text or an object (as ReplaceSel).
  DWORD InsertObjectAt(QTextCursor& cursor, const QImage& picture, QSize size = QSize(), DWORD id = 0);
  void InsertTextAt(QTextCursor& cursor, const CString& text);
  // ReplaceSel at such a cursor: FALSE, with nothing changed, when the parent
  // refused a change of protected text.
  BOOL ReplaceTextAt(QTextCursor& cursor, const CString& text);
  // Pictures in place of ranges of the text (ascending, apart, in the positions of the
  // text as it stands), as InsertObjectAt at a cursor selecting each range, in one edit
  // step: the ids in the ranges' order (0 for an empty picture, whose range stays).
  struct PictureInPlace {
    LONG from = 0;
    LONG to = 0;
    QImage picture;
    DWORD id = 0;  // as InsertObject's
  };
  std::vector<DWORD> ReplaceRangesWithPictures(const std::vector<PictureInPlace>& places);
  std::vector<REOBJECT> GetObjects() const;
  int GetObjectCount() const { return static_cast<int>(GetObjects().size()); }
  DWORD GetObjectAt(LONG position) const;  // 0 when no object is there
  QImage GetObjectImage(DWORD id) const;

  QTextEdit* TextEdit() const;

  // Pasted and dropped data (not files, which arrive as WM_DROPFILES): RTF, then a
  // picture, then text. Overrides apply their own rules and call this to insert.
  virtual void InsertFromMimeData(const QMimeData* data);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool SetControlText(const CString& text) override;
  bool GetControlText(CString* text) const override;

 private:
  friend class RichEditWidgetAccess;
  QTextCursor Cursor() const;
  void SetTextCursor(const QTextCursor& cursor);
  // FALSE when the parent refused the change through EN_PROTECTED.
  bool AllowChange(UINT message, WPARAM wParam, LPARAM lParam, LONG from, LONG to);
  bool TouchesProtected(LONG from, LONG to) const;
  bool KeyAllowed(UINT message, WPARAM wParam, LPARAM lParam);
  bool NotifyLink(UINT message, WPARAM wParam, LPARAM lParam);
  void SelectionMoved();
  DWORD InsertPictureAt(QTextCursor& cursor, const QImage& picture, QSize size, const QTextCharFormat& format);
  DWORD InsertPictureWithPlainFormatAt(QTextCursor& cursor, const QImage& picture, QSize size,
                                       const QTextCharFormat& plain, DWORD id = 0);
  static QString PictureResourceName(const QImage& picture);
  static QTextImageFormat PictureFormat(QTextDocument& document, const QImage& picture, QSize size,
                                        const QTextCharFormat& plain);
  // Gives the format the id, or a new one when it is 0; returns the id.
  static DWORD NumberObject(QTextImageFormat& image, DWORD id);
  void RebuildParagraphWithPictures(QTextCursor& cursor, const QTextBlock& block, const PictureInPlace* first,
                                    const PictureInPlace* last, LONG shift, std::vector<DWORD>& ids);

  DWORD eventMask_ = 0;
  bool autoUrl_ = false;
  bool hasScrollOverride_ = false;
  SCROLLINFO scrollOverride_;
  CHARRANGE lastSelection_{-1, -1};
  QTextCharFormat defaultFormat_;
  QObject* highlighter_ = nullptr;  // draws detected addresses as links
};
