#pragma once
// The Message page ("대화/쪽지", page 2): the default background of chat windows (a
// colour, a pattern or an own picture, each chosen on its preview), the automatic
// deletion interval of chat lines and of notes (a restart applies a changed one), the
// folders received files are saved in, the buttons to the blocked-user lists, the
// deletion of all chats or all notes (at once, after two questions for the notes)
// and, in the first generation, the absent message with its proxy receiver. The
// second generation chooses the intervals from pop-up lists and adds three note
// options. Values are read when the page is created and written by Apply; only the
// last chosen picture (OldTalkBackImage) and the deletions happen at once.
#include <QImage>
#include <functional>
#include <memory>

#include "settings/absent_section.h"
#include "settings/settings_page.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

class CUFont;

inline constexpr UINT ID_MESSAGE_COLOUR = 1000;
inline constexpr UINT ID_MESSAGE_PATTERN = 1001;
inline constexpr UINT ID_MESSAGE_PICTURE = 1002;
inline constexpr UINT ID_MESSAGE_TALK_BROWSE = 1005;
inline constexpr UINT ID_MESSAGE_NOTE_BROWSE = 1008;
inline constexpr UINT ID_MESSAGE_BLOCK_TALK = 1009;
inline constexpr UINT ID_MESSAGE_BLOCK_NOTE = 1010;
inline constexpr UINT ID_MESSAGE_DELETE_TALKS = 1015;
inline constexpr UINT ID_MESSAGE_DELETE_NOTES = 1016;
// The second generation's interval arrows and note options.
inline constexpr UINT ID_MESSAGE_TALK_INTERVAL = 1101;
inline constexpr UINT ID_MESSAGE_NOTE_INTERVAL = 1102;
inline constexpr UINT ID_MESSAGE_POPUP_NOTE = 1103;
inline constexpr UINT ID_MESSAGE_QUOTE_ORIGINAL = 1104;
inline constexpr UINT ID_MESSAGE_ONE_CLICK_READ = 1106;

// The colour and pattern pickers' answer to the page: wParam the index, lParam 1 or 2.
inline constexpr UINT UM_BACKGROUND_CHOSEN = WM_USER + 153;
// The user picker's answer: wParam heap ids, lParam heap names (the page frees both).
inline constexpr UINT UM_USERS_CHOSEN = WM_USER + 66;

class CConfigurationMessage : public CSettingsPage {
 public:
  explicit CConfigurationMessage(int generation = 1);
  ~CConfigurationMessage() override;

  int Apply() override;
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

  // What the page shows, for its tests and the dialogs' stand-ins.
  int Generation() const { return generation_; }
  CUSkinCheckBox& Radio(short kind) { return radios_[kind - 1]; }
  bool RadioChecked(short kind);
  short BackgroundKind() const { return kind_; }
  const CString& BackgroundValueText() const { return valueText_; }
  int ColourIndex() const { return colourIndex_; }
  int PatternIndex() const { return patternIndex_; }
  CUDropDownList& PictureModeList() { return pictureModeList_; }
  CUDropDownList& TalkIntervalList() { return talkIntervalList_; }
  CUDropDownList& NoteIntervalList() { return noteIntervalList_; }
  CUDropDownList& CloseDeleteList() { return closeDeleteList_; }
  CString TalkIntervalCaption() const { return talkIntervalText_; }
  CString NoteIntervalCaption() const { return noteIntervalText_; }
  void SetTalkIntervalCaption(const CString& text) { talkIntervalText_ = text; }
  void SetNoteIntervalCaption(const CString& text) { noteIntervalText_ = text; }
  CUSkinEdit& TalkFolderEdit() { return talkFolderEdit_; }
  CUSkinEdit& NoteFolderEdit() { return noteFolderEdit_; }
  CUSkinButton& Button(UINT id);
  CUSkinCheckBox& NoteOption(UINT id);
  bool HasControl(CWnd& control) const { return control.GetSafeHwnd() != 0; }
  CAbsentSection& Absent() { return absent_; }
  CUSkinLabel& Notice() { return notice_; }
  const QImage& Preview(short kind) const { return previews_[kind - 1]; }
  // The preview rectangles of the last layout.
  CRect PreviewRect(short kind) const { return previewRects_[kind - 1]; }

  // The dialogs and pickers the page opens; tests put their own in place.
  std::function<CString(CWnd* owner)> choosePicture;
  std::function<CString(const CString& initial)> chooseFolder;
  std::function<void(short kind, CWnd* page)> openPicker;

  void OnColorRadio();
  void OnPatternRadio();
  void OnPictureRadio();
  void ChoosePicture();
  void OnBrowseTalkFolder();
  void OnBrowseNoteFolder();
  void OnBlockTalkUsers();
  void OnBlockNoteUsers();
  void OnDeleteAllTalk();
  void OnDeleteAllNotes();
  void OnTalkIntervalList();
  void OnNoteIntervalList();

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnOriginalMessageCheck();
  void OnAbsentCheck() { absent_.OnCheck(); }
  void OnChooseProxyReceiver() { absent_.OnChooseProxy(); }
  LRESULT OnProxyReceiverChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnBackgroundChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);

 private:
  struct Row {
    CUSkinLabel label;
    bool built = false;
  };
  bool Second() const { return generation_ == 2; }
  bool Offers(short kind) const;
  void MakeLabel(CUSkinLabel& label, const CString& text, int size, bool bold, Gdiplus::ARGB colour);
  void MakeButton(CUSkinButton& button, UINT id, const CString& caption, const char* image, int size);
  void MakeIntervalList(CUDropDownList& list, UINT id);
  void MakeFolderRow(CUSkinEdit& edit, UINT editId, CUSkinButton& button, UINT buttonId);
  void MakeNoteOption(CUSkinCheckBox& box, UINT id, const CString& caption);
  void BuildChatSection();
  void BuildNoteSection();
  void BuildSecondGenerationChoosers();
  void LoadSettings();
  void LoadBackgroundPreviews();
  void LoadIntervals();
  QImage PreviewImage(const CString& skinImage) const;
  QImage PictureThumbnail(const CString& path) const;
  void CheckRadio(short kind);
  void RestoreRadios();
  CString BackgroundValueForApply();
  int ApplyInterval(const CString& key, const CString& newValue, bool firstGenerationRule);
  void BrowseInto(CUSkinEdit& edit, CUSkinEdit* other);
  void OpenBlockedUsers(const CString& type);
  void TrackInterval(CUSkinButton& arrow, const CStringArray& choices, CString* caption);
  // The notice label's height for a width: its wrapped text, at least `least`.
  int NoticeHeight(int width, int least) const;
  int LayoutRows(int cx);
  int LayoutRows2(int cx);
  void PlacePreviews(int cx, int top);
  void AskForHeight(int cy, int needed);
  void PaintPreviews(CDC* dc);

  int generation_;
  bool blockRows_ = false;
  // The background as loaded and as chosen.
  CString loadedBackground_;
  short kind_ = 1;
  int colourIndex_ = 0;
  int patternIndex_ = 0;
  CString valueText_;
  int pictureMode_ = 0;
  QImage previews_[3];
  CRect previewRects_[3];
  CUSkinCheckBox radios_[3];
  CUDropDownList pictureModeList_;
  // The values as loaded.
  CString talkFolder_, noteFolder_, talkInterval_, noteInterval_;
  CUSkinLabel chatTitle_, backLabel_, noteTitle_, notice_;
  Row talkIntervalRow_, noteIntervalRow_, talkFolderRow_, noteFolderRow_, talkBlockRow_, noteBlockRow_,
      closeDeleteRow_, talkDeleteRow_, noteDeleteRow_;
  // Row flags: a folder row an INI switch hides is built but never placed.
  bool talkFolderPlaced_ = true, noteFolderPlaced_ = true;
  CUDropDownList talkIntervalList_, noteIntervalList_, closeDeleteList_;
  CUSkinEdit talkFolderEdit_, noteFolderEdit_;
  CUSkinButton talkBrowse_, noteBrowse_, blockTalk_, blockNote_, deleteTalks_, deleteNotes_;
  // The second generation's choosers and note options.
  CRect talkIntervalBox_, noteIntervalBox_;
  CString talkIntervalText_, noteIntervalText_;
  CUSkinButton talkIntervalArrow_, noteIntervalArrow_;
  CUSkinCheckBox popupNote_, quoteOriginal_, oneClickRead_;
  int quoteFlag_ = 1;
  CAbsentSection absent_;
  CUFont* pageFont_ = nullptr;
  CUFont* chooserFont_ = nullptr;
  bool previewTipsAdded_ = false;
};

class CConfigurationMessage2 : public CConfigurationMessage {
 public:
  CConfigurationMessage2() : CConfigurationMessage(2) {}
};
