#pragma once
// CCreateVideoView: the form of the create-room window ("방 만들기"): the room's kind
// (a drop-down of five), title, secret code, description, "공개" and "녹화방지", a
// thumbnail picture and the members, the signed-in user always first and never
// removed. "완료" (or Enter in a box) checks the title, uploads a chosen thumbnail to
// the snapshot server and then starts the room: the members are invited, the
// room stored, the video program started with the create form of its argument, and
// the video tab reports the join. Cancel or the close button ends it without effect.
#include <functional>
#include <memory>

#include "conference/rooms/room_form_view.h"
#include "conference/video/thumbnail_upload.h"
#include "notes/lists/round_icon_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit2.h"

namespace Gdiplus {
class Image;
}
class CUFont;

struct VideoRoomKind {
  const char16_t* label;
  const char* typeCode;
};

class CCreateVideoView : public CRoomFormView {
 public:
  static constexpr UINT kTitleBox = 1000;
  static constexpr UINT kNoRecording = 1001;
  static constexpr UINT kComplete = 1002;
  static constexpr UINT kCancel = 1003;
  static constexpr UINT kSecretBox = 1004;
  static constexpr UINT kDescriptionBox = 1005;
  static constexpr UINT kKindButton = 1006;
  static constexpr UINT kMemberList = 1007;
  static constexpr UINT kAddButton = 1008;
  static constexpr UINT kRemoveAllButton = 1009;
  static constexpr UINT kPublic = 1010;
  static constexpr UINT kUsersPicked = WM_USER + 66;
  static constexpr int kSecretLimit = 16;
  static constexpr int kKindCount = 5;
  static constexpr int kKindRowHeight = 25;
  static const CRect kKindBox;
  static const CRect kThumbnailBox;
  static const char kDefaultThumbnail[];
  static const char kClearReply[];

  // Index 0-4: "개인 방송" "1", "영상통화" "2", "4인 영상회의" "4", "6인 영상회의" "6", "토킹클럽" "30".
  static const VideoRoomKind& Kind(int index);

  CCreateVideoView();
  ~CCreateVideoView() override;

  BOOL CreateWithUploadServer(const RECT& rect, CWnd* parent, COLORREF backColour, const CString& host, int port,
                              int kindIndex);

  void SetRoomKind(int index);
  void AddSelf();
  void SetMembers(const CStringArray& ids);
  void ClearMembers();
  void OnUsersPicked(const CString& ids, const CString& names);
  void OnComplete();
  void RemoveAllButSelf();
  void SetThumbnail(const CString& path);
  void RemoveThumbnail();

  const CString& KindLabel() const { return kindLabel_; }
  const CString& RoomType() const { return roomType_; }
  const CString& RoomCode() const { return roomCode_; }
  const CString& ThumbnailPath() const { return thumbnailPath_; }
  CUSkinEdit2& TitleBox() { return title_; }
  CUSkinEdit2& SecretBox() { return secret_; }
  CUSkinEdit2& DescriptionBox() { return description_; }
  CUSkinCheckBox& PublicBox() { return public_; }
  CUSkinCheckBox& NoRecordingBox() { return noRecording_; }
  CURoundIconList& Members() { return members_; }
  // The kind list's rectangle on the screen, from the drop-down button.
  CRect KindListAnchor();
  void OpenKindList();
  // The thumbnail's delete button, computed as it is drawn.
  CRect ThumbnailDeleteRect() const;
  // Tests choose the thumbnail without the file dialog.
  std::function<CString(CWnd* owner)> chooseThumbnailFile;

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PrepareTitleBar() override;
  int CreateControls() override;
  void Layout(int cx, int cy) override;
  CWnd& FirstBox() override { return title_; }

 private:
  void MakeEdit(CUSkinEdit2& box, UINT id, const CString& hint, bool password, bool multiLine);
  void StartThumbnailUpload(const CString& path);
  void LaunchRoom();
  void OnLeftDown(CPoint point);
  void OnLeftUp(CPoint point);
  void OnMouseMoved(CPoint point);
  bool OnSetCursor();
  void DrawThumbnail(Gdiplus::Graphics* graphics);
  HWND FrameHandle();

  CString uploadHost_;
  int uploadPort_ = 0;
  int kindIndex_ = 2;
  CString kindLabel_;
  CString roomType_;
  CString roomCode_;
  bool kindBoxClicked_ = false;
  std::unique_ptr<Gdiplus::Image> thumbnail_;
  std::unique_ptr<Gdiplus::Image> deleteButtonImage_;
  CString thumbnailPath_;
  bool deletePressed_ = false;
  bool thumbnailArmed_ = false;
  int deleteFrame_ = 0;
  CUFont* textFont_ = nullptr;
  CUFont* boldFont_ = nullptr;
  CUSkinCheckBox public_;
  CUSkinCheckBox noRecording_;
  CUSkinEdit2 title_;
  CUSkinEdit2 secret_;
  CUSkinEdit2 description_;
  CUSkinButton kindButton_;
  CUSkinButton complete_;
  CUSkinButton cancel_;
  CUSkinButton add_;
  CUSkinButton removeAll_;
  CURoundIconList members_;
  std::unique_ptr<CThumbnailUpload> upload_;
};
