#pragma once
// CUTalkEdit: a read-only rich edit that shows chat lines as flowing text instead of
// bubbles: a small header with the writer and the time, then the line's text with its
// emoticon pictures, or a clickable file object with a file-type icon. The chat view
// of a SITE11 conference room shows its notification lines in one; the team-channel
// views fill one from the store, append the lines that arrive with
// UM_TALK_EDIT_APPEND_LINE and send the channel's uploaded files through it.
//
// A click on a file object opens the file where its download put it, else the one of
// that name in the team download folder, else asks where to save it and downloads it
// there. An external scroll bar (CURichEditScrollBar) follows the edit's scroll state.
#include <QImage>
#include <QSize>
#include <map>
#include <memory>
#include <vector>

#include "common/ufont.h"
#include "platform/window/rich_edit.h"

// wParam an owned TALK_RECORD (chat key, writer id, writer name, content used); the
// edit appends the line as a channel line.
inline constexpr UINT UM_TALK_EDIT_APPEND_LINE = WM_USER + 73;
// The end of a channel file's upload: wParam an owned TransferEnd
// (net/transfer_done_message.h): the local path, empty when it failed, and the key of
// the pending line.
inline constexpr UINT UM_TALK_EDIT_UPLOAD_DONE = WM_USER + 83;
// The end of a file object's download, from the wait pop-up that fetched it: wParam a
// posted WaitDownloadOutcome (files/transfer/wait_downloader.h; its path empty and
// "[NotFound]" before its key when the download failed).
inline constexpr UINT UM_TALK_EDIT_DOWNLOAD_DONE = WM_USER + 87;
// From the external scroll bar: wParam the bar; lParam, when not 0, the vertical
// position to scroll to. To the bar: wParam the SCROLLINFO, lParam the client height.
inline constexpr UINT UM_TALK_EDIT_SCROLL_BAR = WM_USER + 657;

// One file object of the edit.
struct TELink {
  LONG start = 0;      // the object's character position
  CString chatKey;     // the line's key
  CString name;        // what the label shows
  CString fileName;    // the path's last part; the downloaded path once it is there
};

class CUTalkEdit : public CRichEditCtrl {
 public:
  CUTalkEdit();
  ~CUTalkEdit() override;

  BOOL Create(const RECT& rect, CWnd* parent, UINT id, COLORREF background);
  using CRichEditCtrl::Create;

  void SetChannel(const CString& channelId, const CString& channelName) {
    channelId_ = channelId;
    channelName_ = channelName;
  }
  const CString& GetChannelId() const { return channelId_; }
  void SetHoldScroll(bool hold) { holdScroll_ = hold; }
  // The edition's small chat font: 180 twips per font-tag size instead of 320.
  void SetSmallFont(bool small) { smallFont_ = small; }
  // Paths to open as soon as their download completes.
  void OpenAfterDownload(const CString& path) { openAfterDownload_.append(path); }

  // A notification line of a conference room (its marker already removed).
  void AppendEntry(const CString& writerName, const CString& content, const CString& chatKey);
  // A channel line; a header only when the writer or the displayed minute changed.
  void AppendChannelEntry(const CString& writerId, const CString& writerName, const CString& content,
                          const CString& chatKey);
  // Every stored line of the channel, oldest first.
  void LoadLatestNotice();
  // Empties the text and the last writer (the last time and the file objects stay).
  void ClearText();

  const std::vector<std::unique_ptr<TELink>>& Links() const { return links_; }
  // Sets the local file of the first file object of the key; false when there is none.
  bool SetLinkFileName(const CString& chatKey, const CString& path);
  // What a left click on the file object at the position does (the EN_LINK handler).
  void OpenLinkAt(LONG position);
  CWnd* GetExternalScrollBar() const { return scrollBar_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  void OnLinkNotify(NMHDR* header, LRESULT* result);
  LRESULT OnAppendChannelLine(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnAttachScrollBar(WPARAM wParam, LPARAM lParam);
  void OnWidgetCreated() override;

  // Where to save a file object that is nowhere on this machine ("" = cancelled).
  virtual CString AskSavePath(const CString& proposedName);

 private:
  void AppendText(const CString& text, const CHARFORMAT2& format);
  void SetStartIndent(LONG twips);
  void AppendContent(const CString& content, const CString& chatKey);
  void InsertTextWithEmoticons(const CString& text);
  void InsertEmoticon(const CString& path);
  void InsertFileObject(const CString& name, const CString& sizeText, const CString& chatKey, const CString& path);
  QImage FileObjectPicture(const CString& label, const CString& name) const;
  DWORD InsertBitmapObject(const QImage& bitmap);
  CHARFORMAT2 Format(LONG twips, bool bold, COLORREF colour) const;
  void ScrollToEndUnlessHeld();
  void SendScrollState();
  void StartDownload(const TELink& link, const CString& target);

  CString channelId_;
  CString channelName_;
  CString lastWriter_;
  CString lastTime_;
  COLORREF background_ = RGB(255, 255, 255);
  CUFont labelFont_;
  std::vector<std::unique_ptr<TELink>> links_;
  CStringArray openAfterDownload_;
  CHARFORMAT2 textFormat_;
  CWnd* scrollBar_ = nullptr;
  bool holdScroll_ = false;
  bool smallFont_ = false;
  std::map<CString, QImage> icons_;  // the ten file-type icons by image name
};
