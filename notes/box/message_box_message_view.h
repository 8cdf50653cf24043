#pragma once
// CMessageBoxMessageView: the reading pane of the notes box, the right-hand part of
// its main view. It shows the note or system notification picked in the list (a
// header with the sender's presence, name, department line and date, the
// recipients, the body) and acts on it; a sent note becomes an editable copy with
// the composing tools, from which it can be sent again. The pane starts composing
// (mode 2); ShowNote puts it in mode 5 (a received note, an old note or a
// notification) or 3 (a sent note: the reading header over the composing tools).
//
// The host creates it as a child (CreatePane, or the constructor with a parent),
// calls ShowNote on every selection change and passes on the transfer pop-up's
// UM_DOWNLOADS_COMPLETE (OnTransfersFinished), UM_FILE_UPLOADED (OnFileUploaded)
// and UM_TRANSFER_DONE (SendNote) when the pop-ups report to the host instead.
// Display and layout: message_box_message_view.cpp; showing and painting:
// message_box_message_view_show.cpp; commands and the "more" menu:
// message_box_message_view_commands.cpp; sending: message_box_message_view_send.cpp.
#include <cstdint>
#include <map>
#include <memory>

#include "notes/lists/recipients_box.h"
#include "notes/write/message_edit2.h"
#include "platform/draw/graphics.h"
#include "platform/menu.h"
#include "platform/window/tool_tip.h"
#include "platform/window/wnd.h"
#include "ui/list/print_edit.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "ui/skin/skin_button.h"

class CUFont;

// The name and rank of a stored sender name: cut at a "#" after the first character,
// else at the first space; otherwise the whole text is the name and the rank empty.
void SplitSenderNameAndRank(const CString& stored, CString& name, CString& rank);

class CMessageBoxMessageView : public CWnd {
 public:
  // Command ids of the controls.
  enum : UINT {
    kAddUser = 1005, kFaceDrop = 1006, kSizeDrop = 1007, kBold = 1008, kItalic = 1009, kUnderline = 1010,
    kFontColour = 1011, kEmoticon = 1012, kPreview = 1013, kAttachFile = 1014, kWindowCapture = 1015,
    kDragCapture = 1016, kReadNotify = 1017, kHeaderFooter = 1018, kHeaderFooterSettings = 1019, kSend = 1020,
    kBody = 1022, kRemoveAll = 1023, kSaveAll = 1024, kDelete = 1025, kForward = 1027, kReply = 1028,
    kReplyAll = 1029, kMore = 1030, kOpen = 1031, kTalk = 1033, kIndividualSend = 1034, kReserved = 1035,
    kMobile = 1036, kPrintEdit = 1038
  };
  // Items of the "more" menu.
  enum : UINT {
    kMenuPrint = 1000, kMenuSaveAll = 1001, kMenuOpenFolder = 1002, kMenuDownloadFolder = 1003,
    kMenuAlertSettings = 1004, kMenuReadList = 1005, kMenuRecall = 1006, kMenuSettings = 1007,
    kMenuRecallDone = 1008
  };
  // The folder kinds ShowNote is given.
  enum FolderKind : int {
    kAllNotes = 0, kNotifications = 1, kOldNotes = 2, kReceived = 4, kOldReceived = 6, kSent = 8, kOldSent = 10
  };

  CMessageBoxMessageView();
  // Creates the pane at once as a visible child filling the parent's client area.
  explicit CMessageBoxMessageView(CWnd* parent);
  ~CMessageBoxMessageView() override;

  // A visible child of the parent at the rectangle.
  virtual BOOL CreatePane(const RECT& rect, CWnd* parent);

  // Loads a note (any folder kind but 1) or a notification (kind 1) by its key; an
  // empty key clears the recipients and the body for writing.
  void ShowNote(const CString& key, int folderKind);
  // Selects the first whole-word, case-sensitive match in the body; the find result.
  int SelectText(const CString& text);
  void SetMode(std::int16_t mode);
  std::int16_t Mode() const { return mode_; }

  // What the host passes on from the transfer pop-ups.
  void OnTransfersFinished(HWND popup);
  void OnFileUploaded(WPARAM wParam, LPARAM);
  void SendNote(int success);

  void ApplyInputFont();
  void RecallNote();
  // The "more" menu of the mode, and what its items do.
  void BuildMoreMenu(CMenu& menu);
  void RunMoreMenuItem(UINT item);
  // A command of the pane's controls, as if the control was clicked.
  void RunCommand(UINT id);

  // The controls, for the host and for tests (null for a control not created).
  CWnd* Control(UINT id) const;
  CUSkinButton* Button(UINT id) const;
  CUSkinCheckBox* CheckBox(UINT id) const;
  CUserNameList& RecipientsBox() { return recipients_; }
  CMessageEdit2& Body() { return body_; }
  CUPrintEdit& PrintEdit() { return printEdit_; }

  // The shown item.
  const CString& NoteKey() const { return noteKey_; }
  const CString& SenderId() const { return senderId_; }
  const CString& SenderName() const { return senderName_; }
  const CString& SenderRank() const { return senderRank_; }
  const CString& SenderPart() const { return senderPart_; }
  const CString& NoteDate() const { return noteDate_; }
  const CString& Subject() const { return subject_; }
  const CString& ReceiverList() const { return receiverList_; }
  const CString& ReceiverIds() const { return receiverIds_; }
  const CString& LinkAddress() const { return linkAddress_; }
  const CString& AttachPathList() const { return attachPathList_; }
  const CString& ReservedTime() const { return reservedTime_; }
  int ReservedFlag() const { return reservedFlag_; }
  bool IsNotification() const { return notification_; }
  bool IsRead() const { return read_; }
  bool IsRecalled() const { return recalled_; }
  bool PreviewPending() const { return previewDownload_; }
  const CRect& RecallRect() const { return recallRect_; }
  COLORREF BodyBackground() const;
  const CString& InputFace() const { return fontFace_; }
  const CString& InputSize() const { return fontSize_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnCommandId(UINT id);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnMarkNoteRead(WPARAM, LPARAM);
  LRESULT OnUserBroadcast(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserPublicChanged(WPARAM wParam, LPARAM);
  LRESULT OnRecipientCount(WPARAM wParam, LPARAM lParam);
  LRESULT OnInputFontChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnEmoticonPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnCaptureReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnAddRecipients(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnReservedTime(WPARAM wParam, LPARAM lParam);
  LRESULT OnReserveHint(WPARAM wParam, LPARAM);
  LRESULT OnChildClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserInfoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadsComplete(WPARAM wParam, LPARAM lParam);
  LRESULT OnFileUploadedMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadDone(WPARAM wParam, LPARAM lParam);

 private:
  bool Reading() const { return (mode_ & 1) != 0; }
  bool Composing() const { return (mode_ & 2) != 0; }
  bool Exists(UINT id) const { return Control(id) != nullptr; }
  void Show(UINT id, bool shown);
  void Place(UINT id, int x, int y);
  int WidthOf(UINT id) const;
  int HeightOf(UINT id) const;
  void AddButton(UINT id, const CString& image, const CString& tip, COLORREF background,
                 const CString& caption = CString(), COLORREF textColour = RGB(0, 0, 0));
  void AddCheckBox(UINT id, const CString& caption, const CString& tip, COLORREF background, COLORREF colour,
                   int fontSize);
  void CreateControls();
  void LoadImages();
  void ApplyReadingControls();
  void ApplyComposingControls();
  void ApplyBodyColours();
  void Layout(int cx, int cy);
  void ShowPreviewButtons();

  // Showing (message_box_message_view_show.cpp).
  void ShowNotification(const CString& key);
  bool ShowStoredNote(const CString& key, int folderKind);
  void ShowMissingNote(const CString& key);
  void FillRecipients(const CString& receivers);
  void FillBody(const CString& content);
  void PaintHeader(CDC& dc, Gdiplus::Graphics& graphics, int width, int top);
  CString DepartmentLine();
  void AskForSender();
  Gdiplus::Image* PresenceIcon();

  // Commands (message_box_message_view_commands.cpp).
  void OnFontList(UINT id);
  void OnFontStyle(UINT id);
  void OnFontColour();
  void OnPreviewCommand();
  void OnSaveAll();
  void OnAttachFile();
  void OnCapture(int mode);
  void OnEmoticonCommand();
  void OnHeaderFooterSettings();
  void OnAddUserCommand();
  void OnMarkAll(UINT id);
  void OnReserveCommand();
  void DeleteShown();
  void Answer(UINT command);
  CString SenderLabel(bool forward);
  void ChatWithPeople();
  void OpenNotificationLink();
  void OnMoreMenu();
  bool FillPrintEdit();
  void ShowReadList();

  // Sending (message_box_message_view_send.cpp).
  void OnSendCommand();
  void InsertHeaderFooter();

  std::int16_t mode_ = 0;
  bool notification_ = false;
  bool read_ = true;
  bool recalled_ = false;
  bool previewDownload_ = false;
  bool senderAsked_ = false;
  int individualSend_ = 0;
  int captureEndX_ = 0;
  CRect recallRect_;
  int recallState_ = 0;

  // The shown item.
  CString noteKey_;
  CString senderId_;
  CString senderName_;
  CString senderRank_;
  CString senderPart_;
  CString noteDate_;
  CString receiverList_;
  CString subject_;
  CString receiverIds_;
  CString attachNameList_;
  CString attachPathList_;
  CString reservedTime_;
  int reservedFlag_ = 0;
  CString linkAddress_;

  // The input font of the composing layout.
  CString fontFace_;
  CString fontSize_;
  int fontBold_ = 0;
  int fontItalic_ = 0;
  int fontUnderline_ = 0;
  COLORREF fontColour_ = 0;
  FONT_DATA appliedFont_;
  CStringArray faceList_;
  CStringArray sizeList_;

  std::map<UINT, std::unique_ptr<CUSkinButton>> buttons_;
  std::map<UINT, std::unique_ptr<CUSkinCheckBox>> checkBoxes_;
  std::map<UINT, int> captionWidths_;  // text buttons: as wide as their caption needs
  std::unique_ptr<CUSkinButton> previewOn_;  // the preview button's on state (same id)
  CUserNameList recipients_;
  CMessageEdit2 body_;
  CURichEditScrollBar scrollBar_;
  CUPrintEdit printEdit_;
  CToolTipCtrl toolTip_;
  CWnd* emoticonPicker_ = nullptr;
  CWnd* headerFooterEditor_ = nullptr;

  std::map<CString, std::unique_ptr<Gdiplus::Image>> presenceIcons_;
  std::unique_ptr<Gdiplus::Image> separator_;
  std::unique_ptr<Gdiplus::Image> recallStrip_;
  CUFont* toolbarFont_ = nullptr;
  CUFont* nameFont_ = nullptr;
  CUFont* departmentFont_ = nullptr;
  CUFont* dateFont_ = nullptr;
  CUFont* bodyFont_ = nullptr;
};
