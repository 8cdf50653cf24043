#pragma once
// CURichEditCtrl: the program's formatted input (the chat input, the note body, the
// print edit). On top of the platform rich edit it keeps an input font stored as a
// record in the per-user settings, a hint shown while the box is empty, protected
// program links and web links, a skinned scroll bar, its own copy and paste rules,
// and pictures inside the text (emoticons, pictures, file and cloud objects) that it
// turns into plain-text tokens and back.
//
// Token grammar of the plain text (between two "/", no "/" inside):
//   /name/             an emoticon of the emoticon index
//   /token/            a picture registered with AddPictureToken
//   /FILE:id:rest/     a file object (rest URL-encoded from ReplaceObjectsWithTokens,
//                      a bare file name from GetTextWithObjectTokens)
#include <QByteArray>
#include <QImage>
#include <QTextCursor>
#include <map>
#include <memory>
#include <vector>

#include <optional>

#include "common/ufont.h"
#include "platform/window/rich_edit.h"

inline constexpr UINT UM_RICHEDIT_FONT_CHANGED = WM_USER + 296;
// A link right- or left-clicked, posted to the parent: wParam an owned RichEditLinkClick.
inline constexpr UINT UM_RICHEDIT_LINK_RCLICK = WM_USER + 580;
inline constexpr UINT UM_RICHEDIT_LINK_CLICK = WM_USER + 581;
// The link's text, and for a file object or a cloud link its second text (the local
// path or the link's fields).
struct RichEditLinkClick {
  CString text;
  std::optional<CString> second;
};
inline constexpr UINT UM_RICHEDIT_FILES_DROPPED = WM_USER + 582;
inline constexpr UINT UM_RICHEDIT_ASK_PASTE_IMAGE = WM_USER + 903;

inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_CUT = 0xE123;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
inline constexpr UINT ID_EDIT_UNDO = 0xE12B;

// The font of typed text.
struct FONT_DATA {
  CString face;
  int size = 90;  // tenths of a point
  BOOL bold = FALSE;
  BOOL underline = FALSE;
  BOOL italic = FALSE;
  COLORREF colour = 0;
  bool operator==(const FONT_DATA&) const = default;
};

// "B|N|N|face|colour|size": six pieces, the colour an unsigned decimal COLORREF.
CString FormatFontRecord(const FONT_DATA& font);
// FALSE (font unchanged) unless the record splits into exactly six pieces.
BOOL ParseFontRecord(const CString& record, FONT_DATA* font);

// A range of the text an owner marks (the control reads only start and end).
struct LINK_TAG {
  LONG start = 0;
  LONG end = 0;
  CString link;
};

class CURichEditCtrl : public CRichEditCtrl {
 public:
  CURichEditCtrl();
  ~CURichEditCtrl() override;

  virtual BOOL PasteClipboardBitmap();
  virtual void ConvertTokensToObjects();
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, BOOL imeNativeOnFirstFocus = FALSE,
                      BOOL richPaste = FALSE, const CString& fontKey = CString(), BOOL rtfPaste = FALSE,
                      int unused = 0);
  using CRichEditCtrl::Create;

  // ---- the input font ----
  void SetFontRecord(BOOL forNewText);
  void FormatFontSpec(FONT_DATA font);
  void ApplyFontData(FONT_DATA font, BOOL forNewText, BOOL asDefault, DWORD mask, BOOL useSelectionAnalysis);
  void ResetInputFont();
  void SetTextColor(COLORREF colour) { inputColour_ = colour; }
  const FONT_DATA& GetInputFont() const { return inputFont_; }
  COLORREF GetInputColour() const { return inputColour_; }
  void ToggleSelectionEffect(DWORD mask, DWORD effects);

  // ---- the hint ----
  void SetHintText(const CString& text, COLORREF colour);
  void SetHintString(const CString& text) { hintText_ = text; }
  const CString& GetHintText() const { return hintText_; }
  BOOL IsHintOrEmpty() const;

  // ---- links ----
  // Puts the link on its own line, protected; returns its length in characters.
  LONG InsertLink(const CString& displayText, const CString& link, COLORREF backColour);
  std::vector<LINK_TAG>& LinkTags() { return linkTags_; }

  // ---- text ----
  void SetSelection(LONG start, LONG end);
  LONG FindAndSelect(const CString& text);
  LONG GetTextLength() const { return GetTextLengthEx(GTL_DEFAULT, 1200); }
  void ResetScrollInfo();

  // ---- objects, tokens, RTF ----
  BOOL InsertOleObject(const QImage& bitmap, const CString& nameOrLink, BOOL emoticon);
  void InsertPictureFile(const CString& path);
  void InsertFileObject(const CString& source, BOOL ownLine, BOOL atSavedPosition, const CString& id,
                        const CString& sizeText);
  void InsertNotePicture(const CString& path, BOOL screenCapture);
  void InsertScaledPicture(const CString& path);
  void InsertPictureAsIs(const CString& path);
  void ReplaceObjectsWithTokens();
  CString GetTextWithObjectTokens() const;
  CString GetRtfText();
  // False when the text is a rich text this control cannot read (nothing is added then).
  BOOL AppendRtfOrText(const CString& text);
  void AppendTextWithEmoticons(const CString& text);
  void SetTextWithEmoticons(const CString& text);
  void AddPictureToken(const CString& token, const CString& path);
  void SetObjectHtml(const CString& link, const QByteArray& html) { objectHtml_[link] = html; }
  CString GetObjectLinkAt(LONG position) const;
  int GetObjectFiles(std::vector<QImage>& bitmaps, CStringArray& links) const;
  void SetPictureCounter(int counter) { pictureCounter_ = counter; }
  int GetPictureCounter() const { return pictureCounter_; }
  // The emoticon name or link recorded for an object ("" when none).
  CString GetObjectName(DWORD id) const;
  CString GetObjectLink(DWORD id) const;
  // Gives an object a new link (a file object re-pointed after its upload).
  void SetObjectLink(DWORD id, const CString& link) { objectLinks_[id] = link; }

  // ---- clipboard ----
  BOOL Paste();
  void OnEditCopy();
  void InsertFromMimeData(const QMimeData* data) override;

  // Owners set these.
  BOOL applyAsDefault = FALSE;
  WORD messageKind = 0;
  // Where a quoted earlier note ends (its text length less 2 when it was inserted).
  LONG quotedPartMark = 0;

  CWnd* GetCustomScrollBar() const { return customBar_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  // A "/FILE:key:item/" token read back into an object; boxes that show pictures
  // inline put their own form here.
  virtual void InsertFileToken(const CString& fileItem, const CString& key);
  // Where the caret stood when the box last lost the focus.
  LONG SavedCaret() const { return savedStart_; }

 protected:  // the handlers, for the boxes built on this one
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
  LRESULT OnScrollSync(WPARAM wParam, LPARAM lParam);
  void OnLink(NMHDR* header, LRESULT* result);
  void OnSelectionChange(NMHDR* header, LRESULT* result);
  void OnProtected(NMHDR* header, LRESULT* result);
  void OnEditCut();
  void OnEditPaste() { Paste(); }
  void OnEditSelectAll() { SetSel(0, -1); }
  void OnEditUndo() { Undo(); }

 private:
  FONT_DATA SelectionFont() const;
  FONT_DATA Merged(const FONT_DATA& given, const FONT_DATA& selection, DWORD mask) const;
  void ApplyDirect(const FONT_DATA& font, BOOL forNewText, BOOL asDefault);
  void SendScrollState();
  void OpenWebLink(const CString& address);
  void HandleLeftLinkClick(CString text, const CHARRANGE& range);
  bool PictureRefused();
  void InsertPicture(const QImage& canvas, const CString& link);
  BOOL RecordObject(DWORD id, const QImage& bitmap, const CString& nameOrLink, BOOL emoticon);
  DWORD EmoticonNumber(const QImage& card, const CString& name);
  const QImage& EmoticonCard(const CString& path);
  // InsertPictureFile and InsertPictureAsIs in place of the cursor's selection,
  // leaving the caret and the layout alone (see CRichEditCtrl::InsertObjectAt).
  void PlaceEmoticon(QTextCursor& cursor, const CString& path);
  void PlacePictureAsIs(QTextCursor& cursor, const CString& path);
  bool PlacedAtSelectionWhileHinted(QTextCursor& cursor, void (CURichEditCtrl::*insert)(const CString&),
                                    const CString& path);
  class EmoticonFiles;
  struct PendingPictures;
  bool ReplaceToken(const CString& token, LONG from, LONG to, EmoticonFiles& files);
  bool QueueTokenPicture(const CString& token, LONG from, LONG to, EmoticonFiles& files, PendingPictures& pending);
  LONG PlacePendingPictures(PendingPictures& pending);
  static QImage PictureCanvas(const QImage& image, QSize target, QSize canvas);

  CString hintText_;
  COLORREF inputColour_ = 0;
  COLORREF hintColour_ = 0;
  BOOL imeNativeOnFirstFocus_ = FALSE;
  BOOL richPaste_ = FALSE;
  BOOL rtfPaste_ = FALSE;
  CString fontKey_;
  FONT_DATA inputFont_;
  FONT_DATA defaultFont_;
  std::map<DWORD, CString> emoticonNames_;
  std::map<std::pair<qint64, CString>, DWORD> emoticonNumbers_;  // an emoticon card and name -> its objects' number
  std::map<DWORD, CString> objectLinks_;
  std::map<DWORD, QImage> objectBitmaps_;
  std::map<CString, CString> pictureTokens_;
  std::map<CString, QImage> emoticonCards_;  // emoticon file -> its drawn card
  std::map<CString, QByteArray> objectHtml_;
  int pictureCounter_ = 0;
  int captureCounter_ = 0;
  std::vector<LINK_TAG> linkTags_;
  LONG savedStart_ = 0;
  LONG savedEnd_ = 0;
  std::unique_ptr<CUFont> labelFont_;
  COLORREF objectBackground_ = RGB(235, 235, 235);
  CWnd* customBar_ = nullptr;
  // The left button went down a second time for a double click: the release after it
  // ends that double click and is not a click of its own.
  bool doubleClickHeld_ = false;
  bool releaseEndsDoubleClick_ = false;
};
