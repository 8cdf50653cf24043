#pragma once
// CTalkSendEdit: the rich-text box a chat line is typed in, inside the input panel of
// a chat room (and of team rooms and the broadcast channel). Over CURichEditCtrl it
// adds a key filter (Enter never reaches the text; the left Ctrl+V and the paste
// command go to the chat paste routine), a read-only mode, a report of the height its
// content needs, the user's input font, RTF inserted at the caret for other views,
// and the files and desktop shortcuts dropped on it (talk_send_drops.cpp).
//
// The box's parent is its input panel; the panel's parent is the chat view, which
// every line and request of the box goes to.
#include "ui/list/rich_edit_ctrl.h"

// The room kinds that choose the extension and size settings of dropped files.
inline constexpr int TALK_ROOM_CHAT = 1;
inline constexpr int TALK_ROOM_CONFERENCE = 2;
inline constexpr int TALK_ROOM_MESSAGE = 3;
inline constexpr int TALK_ROOM_TRIBUNE = 4;
inline constexpr int TALK_ROOM_TEAM = 5;

// The extra events a chat panel asks for (drops, size requests, updates).
inline constexpr DWORD TALK_EDIT_EXTRA_EVENTS = 0x00140002;

// The font a user picked for the input.
struct TalkFontChoice {
  CString face;
  BOOL italic = FALSE;
  BOOL bold = FALSE;
  double size = 9.0;  // points
  COLORREF colour = 0;
};

class CTalkSendEdit : public CURichEditCtrl {
 public:
  CTalkSendEdit();
  ~CTalkSendEdit() override;

  // Set by the owner before Create.
  int permissionKind = 0;
  DWORD extraEventMask = 0;
  int roomKind = 0;

  // Puts RTF in place of the selection; a closing paragraph mark is left out.
  void InsertRtf(const CString& rtf);
  // With the input font switch on: the choice becomes the input font of the whole
  // text and is stored under the font key.
  void ApplyInputFont(const TalkFontChoice& choice);
  // For good: no typing, no paste, no drops, and the read-only hint.
  void SetReadOnly();
  BOOL IsReadOnlyMode() const { return readOnly_; }
  const FONT_DATA& ChosenFont() const { return chosenFont_; }

  // The drops (talk_send_drops.cpp).
  void DropFiles(const CStringArray& paths);
  void SendDroppedFiles(const CStringArray& payload);
  LRESULT OnConfirmAnswer(WPARAM answer, LPARAM payload);

  // The chat view: the parent of the box's parent.
  CWnd* ChatView() const;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT create);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnPaste();
  LRESULT OnDropFilesMessage(WPARAM wParam, LPARAM lParam);
  void OnWidgetCreated() override;

 private:
  void OnRequestResize(int requestedHeight);
  void PasteIntoChat();
  void DropFlowA(const CStringArray& paths);
  void DropFlowB(const CStringArray& paths);
  void AskOrSend(const CStringArray& payload, const CString& question);
  void SendCoEditing(const CStringArray& files, const CStringArray& documents);
  bool BarrierBlocksFiles();
  void PostLine(const CString& line, const CString& second);

  BOOL readOnly_ = FALSE;
  int lastRequestedHeight_ = -1;
  FONT_DATA chosenFont_;
};
