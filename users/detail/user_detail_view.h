#pragma once
// CUserDetailView: the first look of the user detail window. A 34-px title band
// ("상세 정보"), the photo band with the round photo, the name block and either the
// default rows (phones, e-mail, duties) or the configured rows of USER_INFO_INDEX as
// labels and edits (the own record's configured fields editable and submitted), or a
// web page in place of all of it. Its buttons chat, write a note, call or transfer a
// call, and ask for remote control. User-interface thread only.
#include <map>
#include <memory>
#include <vector>

#include <QImage>

#include "ui/skin/animated_image.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_view.h"
#include "users/detail/user_detail_layout.h"

class CBrowserPopup;
class CUFont;

class CUserDetailView : public CUSkinView {
 public:
  enum : UINT { kClose = 1000, kSubmit = 1001, kCancel = 1002, kChat = 1003, kNote = 1004, kCall = 1005, kRemote = 1006 };

  CUserDetailView();
  ~CUserDetailView() override;

  virtual BOOL Create(CWnd* parent, const CString& userId, const CString& layoutText);
  // Shows another user in the same window (the single-window mode).
  void ShowUser(const CString& userId);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

  // ---- what tests read ----
  const CString& UserId() const { return userId_; }
  bool IsEditable() const { return editable_; }
  bool CloseOnAlert() const { return closeOnAlert_ != 0; }
  bool HasWebPage() const { return webPage_ != nullptr; }
  const CString& WebAddress() const { return webAddress_; }
  CUSkinButton& Button(UINT id);
  const std::vector<DetailRow>& Rows() const { return rows_; }
  const std::vector<std::unique_ptr<CUSkinEdit>>& RowEdits() const { return rowEdits_; }
  const std::vector<std::unique_ptr<CUSkinLabel>>& RowLabels() const { return rowLabels_; }
  const CString& NameLine(int part) const { return nameParts_[part]; }
  const CString& OfficeNumber() const { return office_; }
  const QImage& Photo() const { return photo_; }
  // The address a submit would post to now.
  CString SubmitAddress();

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnCommandId(UINT id);
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnSubmitResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnIgnored(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

 private:
  void ReadEditableFields();
  void DecideWebPage();
  void CreateButtons();
  void ShowActionButtons();
  void LoadRecord();
  void ApplyUserRecord(const CString& record);
  void BuildConfiguredRows(const CStringArray& items);
  void ClearEditRows();
  void RequestPhoto(bool fresh);
  void PlaceButtons(int cx, int cy);
  bool PhotoHidden() const;
  HWND FrameHwnd() const;
  void Alert(const CString& text);

  void OpenChat();
  void WriteNote();
  void Call();
  void DialUser(const CString& targetId);
  void RequestRemoteControl();
  void Submit();

  void DrawTitle(Gdiplus::Graphics* graphics, int width);
  void DrawPhotoBand(Gdiplus::Graphics* graphics, CDC* dc, int width);
  void DrawNameBlock(Gdiplus::Graphics* graphics, CDC* dc, int width, int top);
  int DrawRows(Gdiplus::Graphics* graphics, int width, int top);

  CString userId_;
  CString nameParts_[3];
  CString subtitle_;
  CString office_;
  std::vector<DetailRow> rows_;
  CUFont* titleFont_ = nullptr;
  CUFont* nameFont_ = nullptr;
  CUFont* rowFont_ = nullptr;
  CUFont* officeFont_ = nullptr;
  CUSkinButton closeButton_;
  CUSkinButton submitButton_;
  CUSkinButton cancelButton_;
  CUSkinButton chatButton_;
  CUSkinButton noteButton_;
  CUSkinButton callButton_;
  CUSkinButton remoteButton_;
  QImage photo_;
  QImage separator_;
  CRect photoRect_;
  CString layoutText_;
  std::vector<std::unique_ptr<CUSkinLabel>> rowLabels_;
  std::vector<std::unique_ptr<CUSkinEdit>> rowEdits_;
  bool editable_ = false;
  std::vector<EditableField> editableFields_;
  std::map<CString, CUSkinEdit*> placeholderEdits_;
  CLoading loading_;
  int closeOnAlert_ = 1;
  int hidePhoto_ = 0;
  std::unique_ptr<CBrowserPopup> webPage_;
  CString webAddress_;
};
