#pragma once
// The content of a room's "대화창 설정" window: the room's name, (first generation
// only) its photo, and its chat background — a colour swatch, a pattern or a
// picture file. The view reads the room's stored values once when it is made; OK
// writes sSkinPath, sRoomName and sPicturePath, tells the room's open chat window
// (UM_CHAT_SYNC_DONE) and closes the frame; the first generation then tells the
// members the name ("[ROOM_NAME]=") when push counts are on. The second generation
// (CTalkWindowSettingView2) has no photo, a 15-character name, the "맞춤" picture
// mode, always all three kinds and no name notice.
#include <functional>

#include <QImage>

#include "chat/window/room_background_value.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_view.h"

class CUFont;

class CTalkWindowSettingView : public CUSkinView {
 public:
  enum Control : UINT {
    kNameEdit = 1001,
    kColourRadio = 1002,
    kPatternRadio = 1003,
    kPictureRadio = 1004,
    kOk = 1005,
    kCancel = 1006,
    kModeList = 1007,
  };
  // The background kinds' bits of the first generation's offer.
  enum Offer { kOfferColour = 1, kOfferPattern = 2, kOfferPicture = 4 };

  CTalkWindowSettingView() : CTalkWindowSettingView(1) {}

  virtual BOOL CreateForRoom(const RECT& rect, CWnd* parent, COLORREF backColour, const CString& roomId,
                             const CString& memberIds);

  int Generation() const { return generation_; }
  bool Offers(int kindBit) const;
  const RoomBackgroundChoice& Background() const { return background_; }
  const CString& CounterText() const { return counterText_; }
  const CString& PicturePath() const { return picturePath_; }
  int NameLimit() const { return generation_ == 2 ? 15 : 50; }
  CUSkinEdit& NameEdit() { return nameEdit_; }
  CUSkinCheckBox& Radio(short kind);
  CUDropDownList& ModeList() { return modeList_; }
  CUSkinButton& OkButton() { return okButton_; }
  CRect ThumbRect(short kind) const;
  short HoveredThumb() const { return hoveredThumb_; }
  // Whether the room photo stands beside the name (first generation, not hidden).
  bool PhotoShown() const;

  // The picture file chosen in the open dialog, "" when cancelled (a test answers it).
  std::function<CString(CWnd* owner)> chooseFile;
  // Opens a picker at the cursor for the frame (tests replace it).
  std::function<void(short kind, CWnd* frame)> openPicker;

  void OnOK();
  void ChooseBackgroundPicture();

 protected:
  explicit CTalkWindowSettingView(int generation);
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnColourRadio() { CheckKindRadio(kBackgroundColour); }
  void OnPatternRadio() { CheckKindRadio(kBackgroundPattern); }
  void OnPictureRadio();
  void OnOkButton() { OnOK(); }
  void OnCancelButton();
  LRESULT OnNameChanged(WPARAM edit, LPARAM);
  LRESULT OnPickerSelected(WPARAM index, LPARAM kind);
  LRESULT OnPhotoReady(WPARAM key, LPARAM path);

 private:
  void CreateNameEdit();
  void CreateRadios();
  void CreateButtons();
  void CreateModeList();
  void LoadThumbnails();
  QImage Thumbnail(const CString& skinImage) const;
  QImage PictureThumbnail(const CString& path) const;
  void CheckKindRadio(short kind);
  void RestoreRadios();
  CString BackgroundValueForOk() const;
  void SendRoomNameNotice(const CString& name);
  void ThumbColumns(int cx, int xs[3]) const;

  int generation_;
  CString roomId_;
  CString memberIds_;
  CString roomName_;
  CString picturePath_;
  RoomBackgroundChoice background_;
  short hoveredThumb_ = -1;
  int photoShown_ = 1;
  QImage colourThumb_, patternThumb_, pictureThumb_;
  QImage roomPhoto_, photoOverlay_;
  CString counterText_;
  CRect colourRect_, patternRect_, pictureRect_;
  CUSkinEdit nameEdit_;
  CUSkinCheckBox colourRadio_, patternRadio_, pictureRadio_;
  CUSkinButton okButton_, cancelButton_;
  CUDropDownList modeList_;
  CUFont* labelFont_ = nullptr;
  CUFont* smallFont_ = nullptr;
};

class CTalkWindowSettingView2 : public CTalkWindowSettingView {
 public:
  CTalkWindowSettingView2() : CTalkWindowSettingView(2) {}
};
