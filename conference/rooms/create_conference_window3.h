#pragma once
// The create-conference dialogs of the second and third generations (400 x 350,
// centred on the owner, a title bar with only its close button). The second takes a
// title, a limit ("제한") or "무제한", public or private and, where secret rooms take a
// password, the password; the third a title, a member limit and a keep period in
// days, public or private and a password. "완료" (or Enter in a box) checks the
// boxes in order, each failure one notice with the focus on its box and nothing
// sent; a success sends one CFRCCREATE and closes.
//
// The third generation also edits a room the user created: opened for a room id, it
// asks the conference tab for the room's row (closing silently without one), shows
// its values with the privacy fixed, and sends CFRCMOD with the new title, limit and
// period unless the room's keep period is already over; the tab's row then shows
// the new values. At most one edit dialog is open per room. User-interface thread.
#include <cstdint>

#include "conference/rooms/create_conference_window.h"
#include "ui/skin/skin_edit2.h"
#include "ui/skin/skin_label.h"

// What the checks of a later dialog decided: a notice with the box it is about, or
// the room to create (or change) in one of the command's forms.
struct ConferenceRoomRequest {
  enum Form { kPlain, kWithPassword, kWithPeriod, kChange };
  CString notice;
  CWnd* noticeBox = nullptr;
  Form form = kPlain;
  CString roomId;
  CString title;
  CString content;  // always empty in these generations
  int memberLimit = 0;
  bool secret = false;
  CString password;
  CString keepDays;
};

class CCreateConferenceView2 : public CRoomFormView {
 public:
  static constexpr UINT kTitleBox = 1001;
  static constexpr UINT kLimitBox = 1002;
  static constexpr UINT kPeriodBox = 1009;
  static constexpr UINT kPasswordBox = 1010;
  static constexpr UINT kLimited = 1003;    // the third generation's users marker
  static constexpr UINT kUnlimited = 1004;  // the third generation's period marker
  static constexpr UINT kPublic = 1005;
  static constexpr UINT kPrivate = 1006;
  static constexpr UINT kDone = 1007;
  static constexpr UINT kCancel = 1008;
  static constexpr int kTitleLimit = 30;
  static constexpr int kPasswordLimit = 16;

  CCreateConferenceView2();
  BOOL Create(const RECT& rect, CWnd* parent, COLORREF backColour);
  void OnOK();
  // Runs the checks in order; false at the first failure, with its notice.
  virtual bool CheckInput(ConferenceRoomRequest& request);

  CUSkinEdit2& TitleBox() { return title_; }
  CUSkinEdit2& LimitBox() { return limit_; }
  CUSkinEdit2& PasswordBox() { return password_; }
  CUSkinLabel& PasswordHint() { return hint_; }
  CUSkinCheckBox& PublicRadio() { return public_; }
  CUSkinCheckBox& PrivateRadio() { return private_; }
  bool IsChecked(UINT command) const;
  void Choose(UINT command);

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  explicit CCreateConferenceView2(int generation);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PrepareTitleBar() override;
  int CreateControls() override;
  void Layout(int cx, int cy) override;
  CWnd& FirstBox() override { return title_; }
  // Records the notice and its box; false for the caller's return.
  static bool Refuse(const CString& text, CUSkinEdit2& box, ConferenceRoomRequest& request);
  void SendRequest(const ConferenceRoomRequest& request);
  void ShowPassword(bool shown);
  int Generation() const { return generation_; }

  CUFont* labelFont_ = nullptr;
  CUFont* unitFont_ = nullptr;
  CUSkinEdit2 title_;
  CUSkinEdit2 limit_;
  CUSkinCheckBox limited_;
  CUSkinCheckBox unlimited_;
  CUSkinCheckBox public_;
  CUSkinCheckBox private_;
  CUSkinButton done_;
  CUSkinButton cancel_;
  CUSkinEdit2 password_;
  CUSkinLabel hint_;

 private:
  int generation_ = 2;
};

class CCreateConferenceView3 : public CCreateConferenceView2 {
 public:
  CCreateConferenceView3();
  // roomId empty: create mode.
  BOOL Create(const RECT& rect, CWnd* parent, COLORREF backColour, const CString& roomId = CString());
  bool CheckInput(ConferenceRoomRequest& request) override;

  CUSkinEdit2& PeriodBox() { return period_; }
  const CString& EditedRoomId() const { return roomId_; }
  const CString& EditedRoomCreateTime() const { return createTime_; }

  // The keep period is over once the server time is past the creation day's
  // 23:59:59 plus the days; a creation time that holds no date is never over.
  static bool IsKeepPeriodOver(const CString& createTimeKey, int days, std::int64_t serverTime);

 protected:
  int CreateControls() override;
  void Layout(int cx, int cy) override;

 private:
  void FillFromTab();

  CUSkinEdit2 period_;
  CString roomId_;
  CString createTime_;
};

// The later dialogs' size.
inline constexpr int kLaterConferenceDialogWidth = 400;
inline constexpr int kLaterConferenceDialogHeight = 350;

class CCreateConferenceWindow2 : public CConferenceDialogFrame<CCreateConferenceView2> {
 public:
  static constexpr int kWidth = kLaterConferenceDialogWidth;
  static constexpr int kHeight = kLaterConferenceDialogHeight;
  BOOL Open(CWnd* owner) override;
  CCreateConferenceView2& View() { return GetView(); }
};

class CCreateConferenceWindow3 : public CConferenceDialogFrame<CCreateConferenceView3> {
 public:
  BOOL Open(CWnd* owner) override;
  BOOL OpenForRoom(CWnd* owner, const CString& roomId);
  CCreateConferenceView3& View() { return GetView(); }
  // The edited room: the frame's key, none in create mode.
  CStringArray GetWindowKeys() const override;

 protected:
  void CreateView() override;

 private:
  CString roomId_;
};

// The edit opener: an open edit dialog of the room is raised, else one is opened.
CWnd* OpenConferenceEditWindow(CWnd* owner, const CString& roomId);
