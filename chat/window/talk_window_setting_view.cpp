/*
 * Shows and edits one chat room's settings: its name, its background (colour, pattern or picture)
 * and, in the older layout, its photo. CreateForRoom loads the stored values, OnCreate builds the
 * controls from them, and OnSize sets the rectangles that drawing, hovering and clicking share.
 * Choices collect in background_, picturePath_ and the controls, and reach the room's record only
 * in OnOK, which then tells the open chat window and closes the frame. generation_ selects between
 * two layouts, and value 2 differs in images, positions, offered kinds and counter handling.
 */
#include "chat/window/talk_window_setting_view.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <QPainter>

#include "chat/window/background_pickers.h"
#include "chat/window/room_settings_messages.h"
#include "common/open_window_list.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "platform/open_file_dialog.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/server_database_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"
#include "platform/draw/image.h"

namespace {

const CString kMoreImagesTip = QStringLiteral(u"클릭하시면 더 많은 이미지를 볼 수 있습니다.");
const CString kRoomNameHint = QStringLiteral(u"대화창 이름");

// An empty path and a directory both count as missing, so callers can pass a cancelled dialog's
// result or an unset setting without testing it first.
bool FileExists(const CString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The font comes from the shared CGdiMgr, and the view keeps only the pointer without deleting it.
CUFont* ViewFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QImage RoundRoomPhoto(const QImage& photo) {
  // The photo is first brought to 100 by 100, the size DrawContent paints. The 50 is half of that
  // side, so the two numbers have to change together to keep the round shape.
  return MakeRoundedImage(ScaleImage(photo, 100, 100, false), 50, qRgb(255, 255, 255));
}

// The other members of the room, joined by "&": the key and name of the room photo.
CString OtherMembersKey(const CString& memberIds) {
  QStringList others;
  // Empty entries are skipped and the user's own id is left out, while the order of the list is
  // kept: "u1,me,,u2" gives "u1&u2" for the user "me". A room with nobody else gives an empty key.
  for (const QString& id : memberIds.split(',', Qt::SkipEmptyParts))
    if (id != GetMyUserId()) others << id;
  return others.join('&');
}

}  // namespace

BEGIN_MESSAGE_MAP(CTalkWindowSettingView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(kColourRadio, &CTalkWindowSettingView::OnColourRadio)
  ON_COMMAND(kPatternRadio, &CTalkWindowSettingView::OnPatternRadio)
  ON_COMMAND(kPictureRadio, &CTalkWindowSettingView::OnPictureRadio)
  ON_COMMAND(kOk, &CTalkWindowSettingView::OnOkButton)
  ON_COMMAND(kCancel, &CTalkWindowSettingView::OnCancelButton)
  ON_MESSAGE(UM_EDIT_CHANGED, &CTalkWindowSettingView::OnNameChanged)
  ON_MESSAGE(UM_PICKER_SELECTED, &CTalkWindowSettingView::OnPickerSelected)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CTalkWindowSettingView::OnPhotoReady)
END_MESSAGE_MAP()

CTalkWindowSettingView::CTalkWindowSettingView(int generation) : generation_(generation) {
  // value(0) turns a cancelled dialog, which yields no file, into an empty path. Both functions
  // can be replaced from outside, and the handlers test them for being set before calling them.
  chooseFile = [](CWnd* owner) { return ChooseFilesToOpen(owner).value(0); };
  openPicker = [](short kind, CWnd* frame) { PopUpBackgroundPicker(kind, frame, nullptr); };
}

// Generation 2 has every kind; otherwise the site profile's bit mask decides. A kind that is not
// offered gets no radio button, which is why other methods test GetSafeHwnd before touching one.
bool CTalkWindowSettingView::Offers(int kindBit) const {
  if (generation_ == 2) return true;
  return (qv::SiteProfile().Get(&SiteProfileValues::talkBackgroundKinds) & kindBit) != 0;
}

// In the older layout it takes two settings to hide the photo: photoShown_ must be 0 and the site
// profile must have its hide option on. Either one alone leaves it visible. Layout, drawing,
// clicks and the download all ask here, so they agree on whether the photo area exists.
bool CTalkWindowSettingView::PhotoShown() const {
  if (generation_ == 2) return false;
  if (qv::SiteValues().Get(&SiteEditionValues::talk).site38Edition) return false;
  return !(photoShown_ == 0 && qv::SiteProfile().Get(&SiteProfileValues::hideUserPhotoOption) != 0);
}

BOOL CTalkWindowSettingView::CreateForRoom(const RECT& rect, CWnd* parent, COLORREF backColour,
                                           const CString& roomId, const CString& memberIds) {
  // The members are filled before CreateView because OnCreate builds the thumbnails, name field,
  // radio buttons and photo from them.
  roomId_ = roomId;
  memberIds_ = memberIds;
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The user's general background setting is passed to the parser along with the room's own value.
  // Generation 2 does not read it and passes an empty default.
  const CString userDefault =
      generation_ == 2 ? CString() : ReadSetting("MESSAGE", "TALK_BACKGROUND", CString(), CString());
  background_ = ParseRoomBackground(store.GetRoomInfoField(roomId, "sSkinPath"), generation_, userDefault);
  roomName_ = store.GetRoomInfoField(roomId, "sRoomName");
  picturePath_ = store.GetRoomInfoField(roomId, "sPicturePath");
  return CreateView(rect, parent, backColour, 0, 1);
}

// A kind that is neither colour nor pattern falls through to the picture button, so callers get a
// valid reference for whatever value they pass. The button's window may still not exist.
CUSkinCheckBox& CTalkWindowSettingView::Radio(short kind) {
  if (kind == kBackgroundColour) return colourRadio_;
  if (kind == kBackgroundPattern) return patternRadio_;
  return pictureRadio_;
}

CRect CTalkWindowSettingView::ThumbRect(short kind) const {
  if (kind == kBackgroundColour) return colourRect_;
  if (kind == kBackgroundPattern) return patternRect_;
  return pictureRect_;
}

int CTalkWindowSettingView::OnCreate(LPCREATESTRUCT cs) {
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  SetTitleText(texts.GetString("ST_SETTING_TALK_TITLE", QStringLiteral(u"대화창 설정")));
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  if (generation_ == 2) {
    SetTitleButtonImages(CString(), CString(), CString(), "pop_btn_top_close.png");
    SetTitleFont(ViewFont(16, 700));
  } else {
    SetTitleButtonImages(CString(), CString(), CString(), "chat_btn_close.png");
    SetTitleFont(ViewFont(18, 400));
    SetTitleBackColour(RGB(255, 255, 255));
    SetTitleLineColour(RGB(0xDB, 0xDB, 0xDB));
  }
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // This has to come before the first PhotoShown call below, which reads photoShown_.
  if (ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y")) photoShown_ = 0;
  labelFont_ = generation_ == 2 ? ViewFont(16, 700) : ViewFont(16, 400);
  smallFont_ = generation_ == 2 ? ViewFont(14, 400) : ViewFont(15, 400);
  CreateModeList();
  if (PhotoShown()) {
    const QImage photo = FileExists(picturePath_) ? QImage(picturePath_) : QImage();
    if (!photo.isNull()) {
      roomPhoto_ = RoundRoomPhoto(photo);
    } else {
      // Without a readable stored photo, a stock image is shown while the photo named after the
      // other members is downloaded. The result comes to this window as UM_PROFILE_IMAGE_READY and
      // OnPhotoReady swaps it in. If it fails, the stock image stays.
      roomPhoto_ = qv::ReadImageFile(GetSkinImagePath("img_profile100.png"));
      const ServerAddresses servers = qv::GetServerAddresses();
      const CString others = OtherMembersKey(memberIds_);
      QueueUserPhotoDownload("http://" + servers.proxyHost + ":" + QString::number(servers.proxyPort) + "/" + others + ".jpg", others,
                             m_hWnd, false, false);
    }
    photoOverlay_ = qv::ReadImageFile(GetSkinImagePath("img_profile100_modify.png"));
  }
  CreateNameEdit();
  LoadThumbnails();
  CreateRadios();
  CreateButtons();
  // The radio buttons and the mode list must exist by now, because CheckKindRadio skips controls
  // without a window. It also makes the mode list visible for a picture background.
  CheckKindRadio(background_.kind);
  // Generation 2 uses the stored mode as the list index. The older list has just two entries, so
  // stretch selects index 1 and every other mode selects index 0 (tile).
  if (background_.kind == kBackgroundPicture && Offers(kOfferPicture))
    modeList_.SetCurSel(generation_ == 2 ? background_.pictureMode : (background_.pictureMode == kPictureStretch));
  return 0;
}

void CTalkWindowSettingView::CreateModeList() {
  if (!Offers(kOfferPicture)) return;
  // Created without WS_VISIBLE: the list matters only for a picture background, and CheckKindRadio
  // shows or hides it.
  modeList_.Create(CString(), WS_CHILD, CRect(0, 0, 90, 23), this, kModeList);
  modeList_.SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                    GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
  modeList_.AddItem(CString(), QStringLiteral(u"바둑판"));
  modeList_.AddItem(CString(), QStringLiteral(u"늘이기"));
  if (generation_ == 2) modeList_.AddItem(CString(), QStringLiteral(u"맞춤"));
  modeList_.SetCurSel(0);
}

void CTalkWindowSettingView::CreateNameEdit() {
  const CString hint = GETSINGLE(CResourceMgr).GetString("ST_SETTING_ROOM_NAME", kRoomNameHint);
  const bool second = generation_ == 2;
  nameEdit_.Create(second ? WS_CHILD | WS_VISIBLE : WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 10, 10), this,
                   kNameEdit);
  nameEdit_.CreateEdit(CString(), CString(), CString(), RGB(255, 255, 255),
                       second ? RGB(0, 0, 0) : RGB(0x33, 0x33, 0x33), second ? 16 : 15, 0, FALSE, hint,
                       second ? RGB(0x88, 0x88, 0x88) : RGB(0x33, 0x33, 0x33), 255, 0, !second,
                       RGB(255, 255, 255), FALSE);
  nameEdit_.SetLimitText(NameLimit());
  if (second) nameEdit_.SetLeftMargin(10);
  // The counter text has two meanings. In generation 2 it is only the "/limit" suffix, and
  // DrawContent puts the current length in front. In the older layout it is the whole text,
  // rewritten by OnNameChanged.
  counterText_ = second ? QStringLiteral("/%1").arg(NameLimit()) : QStringLiteral("0/50");
  if (!roomName_.isEmpty()) nameEdit_.SetText(roomName_);
}

QImage CTalkWindowSettingView::Thumbnail(const CString& skinImage) const {
  const QImage image(GetSkinImagePath(skinImage));
  // An image that failed to load is returned as it is, and DrawContent skips null thumbnails.
  if (generation_ != 2 || image.isNull()) return image;
  return MakeRoundedImage(image, 15, qRgb(255, 255, 255));
}

// A missing file and one that cannot be decoded both give the stock picture swatch. A good image
// is cropped to 90 by 110, the size of the older layout's area, and gets rounded corners only in
// generation 2.
QImage CTalkWindowSettingView::PictureThumbnail(const CString& path) const {
  const QImage image = FileExists(path) ? QImage(path) : QImage();
  if (image.isNull()) return Thumbnail("chat_setting_picture.png");
  const QImage crop = MakeProfileThumbnail(image, 90, 110);
  return generation_ == 2 ? MakeRoundedImage(crop, 15, qRgb(255, 255, 255)) : crop;
}

void CTalkWindowSettingView::LoadThumbnails() {
  if (Offers(kOfferColour)) {
    const bool colour = background_.kind == kBackgroundColour;
    const bool pattern = background_.kind == kBackgroundPattern && Offers(kOfferPattern);
    // The stored index counts only when its kind is the current background; otherwise the swatch
    // with index 0 is shown. A room with pattern 4 therefore starts with colour swatch 0 and
    // pattern swatch 4.
    colourThumb_ = Thumbnail(ColourSwatchImageName(colour ? background_.colorIndex : 0));
    patternThumb_ = Thumbnail(PatternSwatchImageName(pattern ? background_.patternIndex : 0));
  }
  if (Offers(kOfferPicture)) {
    // The picture swatch comes from the last picture chosen on this page, which
    // ChooseBackgroundPicture keeps in the configuration and not in the room's record. It can
    // therefore show a picture while the room uses a colour.
    const CString remembered = CDBEmulator::GetInstance().GetConfigValue("OldTalkBackImage");
    pictureThumb_ = FileExists(remembered) ? PictureThumbnail(remembered) : Thumbnail("chat_setting_picture.png");
  }
}

void CTalkWindowSettingView::CreateRadios() {
  const CString image = generation_ == 2 ? "form_radiobtn15.png" : "form_radiobtn.png";
  const UINT ids[] = {kColourRadio, kPatternRadio, kPictureRadio};
  const int bits[] = {kOfferColour, kOfferPattern, kOfferPicture};
  for (int k = 0; k < 3; ++k) {
    if (!Offers(bits[k])) continue;
    // k + 1 is used as the background kind, here and in OnSize and DrawContent. The kinds must
    // stay consecutive from 1 in the order colour, pattern, picture, matching the arrays above.
    CUSkinCheckBox& radio = Radio(static_cast<short>(k + 1));
    radio.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 18, 18), this, ids[k]);
    radio.SetSkin(GetSkinImagePath(image), CString(), 0, RGB(255, 255, 255), 16, RGB(0, 0, 0));
    SetToolTipText(&radio, kMoreImagesTip);
  }
}

void CTalkWindowSettingView::CreateButtons() {
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  const bool second = generation_ == 2;
  okButton_.Create(GETSINGLE(CResourceMgr).GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
                   CRect(0, 0, 60, 30), this, kOk);
  okButton_.SetSkin(GetSkinImagePath(second ? "pop_btn_blue.png" : "form_btn_blue.png"), RGB(255, 255, 255),
                    buttonText, 16, TRUE, CString(), second);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath(second ? "pop_btn_gray.png" : "form_btn_white.png"), RGB(255, 255, 255),
                        second ? buttonText : RGB(0x33, 0x33, 0x33), 16, TRUE, CString(), second);
}

void CTalkWindowSettingView::OnDestroy() {
  CUSkinView::OnDestroy();
  colourThumb_ = patternThumb_ = pictureThumb_ = roomPhoto_ = photoOverlay_ = QImage();
}

// The three thumbnail columns of the second generation: a centred row 30 apart.
void CTalkWindowSettingView::ThumbColumns(int cx, int xs[3]) const {
  const int w = colourThumb_.isNull() ? 90 : colourThumb_.width();
  // The 60 is the two gaps of 30. With cx 400 and a width of 90, x0 is (400 - 270 - 60) / 2 = 35
  // and the columns start at 35, 155 and 275.
  const int x0 = (cx - 3 * w - 60) / 2;
  for (int k = 0; k < 3; ++k) xs[k] = x0 + k * (w + 30);
}

void CTalkWindowSettingView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // Without the name field's window the controls are not built yet, so there is nothing to place.
  if (nameEdit_.GetSafeHwnd() == 0) return;
  if (generation_ == 2) {
    nameEdit_.MoveWindow(25, 78, cx - 105, 22);
    int xs[3];
    ThumbColumns(cx, xs);
    const int w = colourThumb_.isNull() ? 90 : colourThumb_.width();
    const int h = colourThumb_.isNull() ? 90 : colourThumb_.height();
    CRect* rects[] = {&colourRect_, &patternRect_, &pictureRect_};
    for (int k = 0; k < 3; ++k) {
      *rects[k] = CRect(xs[k], 163, xs[k] + w, 163 + h);
      CUSkinCheckBox& radio = Radio(static_cast<short>(k + 1));
      // Centres the 15-pixel button under its thumbnail: for a column at 35 and a width of 90 it
      // starts at 35 + 37 = 72.
      if (radio.GetSafeHwnd() != 0) radio.MoveWindow(xs[k] + (w - 15) / 2, rects[k]->bottom + 10, 15, 15);
    }
    if (modeList_.GetSafeHwnd() != 0) modeList_.MoveWindow(274, 136, 90, 23);
    // The buttons take the size of their images but never less than 60 by 30. With cx 400 and a
    // width of 60, OK spans 137 to 197 and Cancel starts at 202.
    const int bw = std::max(okButton_.GetImageWidth(), 60), bh = std::max(okButton_.GetImageHeight(), 30);
    okButton_.MoveWindow(cx / 2 - bw - 3, cy - bh - 20, bw, bh);
    cancelButton_.MoveWindow(cx / 2 + 2, cy - bh - 20, bw, bh);
  } else {
    if (PhotoShown()) nameEdit_.MoveWindow(130, 90, cx - 145, 75);
    else nameEdit_.MoveWindow(16, 90, cx - 31, 75);
    colourRect_ = CRect(15, 234, 105, 344);
    patternRect_ = CRect(115, 234, 205, 344);
    if (colourRadio_.GetSafeHwnd() != 0) colourRadio_.MoveWindow(51, 353, 18, 18);
    if (patternRadio_.GetSafeHwnd() != 0) patternRadio_.MoveWindow(151, 353, 18, 18);
    // The picture area gets its rectangle only when its controls exist. The colour and pattern
    // rectangles are set in any case, so drawing and clicking must also ask Offers.
    if (pictureRadio_.GetSafeHwnd() != 0 && modeList_.GetSafeHwnd() != 0) {
      pictureRect_ = CRect(215, 234, 305, 344);
      pictureRadio_.MoveWindow(251, 353, 18, 18);
      modeList_.MoveWindow(215, 202, 90, 23);
    }
    okButton_.MoveWindow(cx / 2 - 65, cy - 40, 60, 30);
    cancelButton_.MoveWindow(cx / 2 + 5, cy - 40, 60, 30);
  }
  // The three areas' tools (1000-1002) are replaced, not added again, on every resize.
  const CRect* areas[] = {&colourRect_, &patternRect_, &pictureRect_};
  for (UINT k = 0; k < 3; ++k) {
    ToolTip().DelTool(this, 1000 + k);
    if (!areas[k]->IsRectEmpty()) ToolTip().AddTool(this, kMoreImagesTip, areas[k], 1000 + k);
  }
}

void CTalkWindowSettingView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  if (painter == nullptr) return;
  CRect client;
  GetClientRect(&client);
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  const CString nameLabel = texts.GetString("ST_SETTING_ROOM_NAME", kRoomNameHint);
  const CString backgroundLabel = texts.GetString("ST_SETTING_BACKGROUND_TITLE", QStringLiteral(u"배경"));
  const bool second = generation_ == 2;
  const QImage* thumbs[] = {&colourThumb_, &patternThumb_, &pictureThumb_};
  const CRect* rects[] = {&colourRect_, &patternRect_, &pictureRect_};
  const CString captions[] = {QStringLiteral(u"색상"), QStringLiteral(u"패턴"), QStringLiteral(u"사진")};
  const int bits[] = {kOfferColour, kOfferPattern, kOfferPicture};
  // Pen changes below stay between this save and the restore at the end, so the caller gets its
  // painter back unchanged. Nothing in between may return early.
  painter->save();
  painter->setPen(QColor(second ? 0 : 0x99, second ? 0 : 0x99, second ? 0 : 0x99));
  painter->drawText(second ? QRect(20, 51, client.Width(), 20) : QRect(15, 40, client.Width(), 40),
                    Qt::AlignLeft | Qt::AlignVCenter, nameLabel);
  painter->drawText(second ? QRect(20, 142, client.Width(), 20) : QRect(15, 200, client.Width(), 34),
                    Qt::AlignLeft | Qt::AlignVCenter, backgroundLabel);
  if (!second && PhotoShown()) {
    if (!roomPhoto_.isNull()) painter->drawImage(QRect(15, 85, 100, 100), roomPhoto_);
    if (!photoOverlay_.isNull()) painter->drawImage(QRect(15, 85, 100, 100), photoOverlay_);
    painter->setPen(Qt::white);
    // This caption strip, 155 to 180 from the top, is the part of the photo that OnLButtonDown
    // accepts clicks on; move both together.
    painter->drawText(QRect(15, 155, 100, 25), Qt::AlignCenter, QStringLiteral(u"편집"));
  }
  painter->setPen(QColor(second ? 0xDD : 0xDB, second ? 0xDD : 0xDB, second ? 0xDD : 0xDB));
  if (second) painter->drawRect(20, 72, client.Width() - 40, 30);
  else if (PhotoShown()) painter->drawRect(125, 85, client.Width() - 140, 100);
  else painter->drawRect(15, 85, client.Width() - 30, 100);
  // The newer layout measures the field at each paint. The older one uses the stored text, and
  // trimmed() drops the line break that OnNameChanged appends.
  const CString counter =
      second ? QString::number(nameEdit_.GetText().size()) + counterText_ : counterText_.trimmed();
  painter->setPen(QColor(0x99, 0x99, 0x99));
  painter->drawText(second ? QRect(client.Width() - 120, 73, 90, 35) : QRect(125, 160, client.Width() - 150, 20),
                    Qt::AlignRight | Qt::AlignVCenter, counter);
  for (int k = 0; k < 3; ++k) {
    if (!Offers(bits[k]) || rects[k]->IsRectEmpty()) continue;
    const QRect area = ToQRect(*rects[k]);
    if (!thumbs[k]->isNull()) painter->drawImage(QRect(area.left(), area.top(), area.width(), second ? 90 : 110),
                                                 *thumbs[k]);
    // The hover shade covers 234 to 314 and the caption band of the older layout starts at 314, so
    // the two translucent fills meet without darkening each other.
    if (!second && hoveredThumb_ == k + 1) painter->fillRect(QRect(area.left(), 234, 90, 80), QColor(0, 0, 0, 0x32));
    // In generation 2 the band runs from 223 to 253, which is the bottom edge of a thumbnail drawn
    // 90 high from 163.
    const QRect band = second ? QRect(area.left(), 163 + 60, area.width(), 30) : QRect(area.left(), 314, 90, 30);
    painter->fillRect(band, second ? QColor(70, 86, 97) : QColor(0, 0, 0, 0x7D));
    painter->setPen(Qt::white);
    painter->drawText(band, Qt::AlignCenter, captions[k]);
  }
  if (!second) {
    painter->setPen(QColor(0xDB, 0xDB, 0xDB));
    painter->drawLine(0, client.Height() - 50, client.Width(), client.Height() - 50);
  }
  painter->restore();
}

// The buttons are check boxes, which do not clear one another, so exclusivity is made here by
// setting all three. This changes only the controls; callers update background_ themselves.
void CTalkWindowSettingView::CheckKindRadio(short kind) {
  for (short k = kBackgroundColour; k <= kBackgroundPicture; ++k) {
    CUSkinCheckBox& radio = Radio(k);
    if (radio.GetSafeHwnd() != 0) radio.SetCheck(k == kind ? BST_CHECKED : BST_UNCHECKED);
  }
  if (modeList_.GetSafeHwnd() != 0) modeList_.ShowWindow(kind == kBackgroundPicture ? SW_SHOW : SW_HIDE);
}

// Puts the buttons back to the kind still held in background_ after a file choice came to nothing.
// Any kind other than colour or pattern counts as picture.
void CTalkWindowSettingView::RestoreRadios() {
  CheckKindRadio(background_.kind == kBackgroundColour || background_.kind == kBackgroundPattern
                     ? background_.kind
                     : kBackgroundPicture);
}

void CTalkWindowSettingView::OnPictureRadio() {
  // Only a picture that is already this page's background and still exists can be selected without
  // asking. Coming from a colour or pattern, the file dialog opens even if the swatch shows a
  // remembered picture.
  if (!FileExists(background_.kind == kBackgroundPicture ? background_.value : CString())) {
    ChooseBackgroundPicture();
    return;
  }
  CheckKindRadio(kBackgroundPicture);
}

void CTalkWindowSettingView::ChooseBackgroundPicture() {
  const CString path = chooseFile ? chooseFile(this) : CString();
  const QImage image = FileExists(path) ? QImage(path) : QImage();
  // A cancelled dialog, a missing file and an unreadable image end the same way: background_ keeps
  // its earlier kind and value, and the radio buttons go back to it.
  if (path.isEmpty() || image.isNull()) {
    RestoreRadios();
    return;
  }
  pictureThumb_ = PictureThumbnail(path);
  // The remembered picture is written at once, so it stays after Cancel. The room's own background
  // waits for OnOK.
  CDBEmulator::GetInstance().SetConfigValue("OldTalkBackImage", path);
  Invalidate();
  CheckKindRadio(kBackgroundPicture);
  background_.kind = kBackgroundPicture;
  background_.value = path;
}

void CTalkWindowSettingView::OnLButtonDown(UINT flags, CPoint point) {
  CUSkinView::OnLButtonDown(flags, point);
  if (colourRect_.PtInRect(point) && Offers(kOfferColour)) {
    // Opening the picker changes nothing here. The choice arrives later as UM_PICKER_SELECTED, and
    // OnPickerSelected updates the swatch, the buttons and background_.
    if (openPicker) openPicker(kBackgroundColour, GetParent());
  } else if (patternRect_.PtInRect(point) && Offers(kOfferPattern)) {
    if (openPicker) openPicker(kBackgroundPattern, GetParent());
  } else if (pictureRect_.PtInRect(point) && Offers(kOfferPicture)) {
    ChooseBackgroundPicture();
  } else if (PhotoShown() && CRect(15, 155, 115, 180).PtInRect(point)) {
    const CString path = chooseFile ? chooseFile(this) : CString();
    const QImage photo = FileExists(path) ? QImage(path) : QImage();
    if (path.isEmpty() || photo.isNull()) {
      RestoreRadios();
      return;
    }
    // The path stays in this member until OnOK stores it, so Cancel leaves the room's photo as it
    // was.
    picturePath_ = path;
    roomPhoto_ = RoundRoomPhoto(photo);
    Invalidate();
  }
}

void CTalkWindowSettingView::OnMouseMove(UINT flags, CPoint point) {
  CUSkinView::OnMouseMove(flags, point);
  short hovered = -1;
  if (colourRect_.PtInRect(point)) hovered = kBackgroundColour;
  else if (patternRect_.PtInRect(point)) hovered = kBackgroundPattern;
  else if (pictureRect_.PtInRect(point)) hovered = kBackgroundPicture;
  // Mouse moves come in quick succession, so the page is repainted only when the pointer enters
  // another area or leaves them, where hovered is -1.
  if (hovered == hoveredThumb_) return;
  hoveredThumb_ = hovered;
  Invalidate();
}

LRESULT CTalkWindowSettingView::OnNameChanged(WPARAM edit, LPARAM) {
  // Five characters give "5/50" plus a line break. Generation 2 needs only the repaint, because
  // DrawContent reads the length itself.
  if (generation_ == 1 && edit == reinterpret_cast<WPARAM>(&nameEdit_))
    counterText_ = QStringLiteral("%1/50\n").arg(nameEdit_.GetText().size());
  Invalidate();
  return 0;
}

// The first parameter is the chosen index and the second the background kind. A kind other than
// colour or pattern is ignored before anything changes.
LRESULT CTalkWindowSettingView::OnPickerSelected(WPARAM index, LPARAM kind) {
  const int chosen = static_cast<int>(index);
  if (kind == kBackgroundColour) {
    colourThumb_ = Thumbnail(ColourSwatchImageName(chosen));
    background_.colorIndex = chosen;
  } else if (kind == kBackgroundPattern) {
    patternThumb_ = Thumbnail(PatternSwatchImageName(chosen));
    background_.patternIndex = chosen;
  } else {
    return 0;
  }
  Invalidate();
  CheckKindRadio(static_cast<short>(kind));
  background_.kind = static_cast<short>(kind);
  // value holds a number for colours and patterns but a file path for pictures, so it must be read
  // together with kind. The two indices are kept apart, and picking a pattern does not lose the
  // colour index.
  background_.value = QString::number(chosen);
  return 0;
}

CString CTalkWindowSettingView::BackgroundValueForOk() const {
  auto checked = [this](short kind) {
    CUSkinCheckBox& radio = const_cast<CTalkWindowSettingView*>(this)->Radio(kind);
    return radio.GetSafeHwnd() != 0 && radio.GetCheck() == BST_CHECKED;
  };
  // The checked button decides, not background_.kind. With the colour button checked and
  // colorIndex 3 the result is "COLOR:3"; when neither colour nor pattern is checked, the picture
  // branch below applies.
  if (checked(kBackgroundColour)) return QStringLiteral("COLOR:%1").arg(background_.colorIndex);
  if (checked(kBackgroundPattern)) return QStringLiteral("PATTERN:%1").arg(background_.patternIndex);
  CString path = background_.kind == kBackgroundPicture ? background_.value : CString();
  // The path is looked for in two places: the page's own picture, then the last one remembered in
  // the configuration. If neither file exists, an empty path goes into the value.
  if (!FileExists(path)) path = CDBEmulator::GetInstance().GetConfigValue("OldTalkBackImage");
  if (!FileExists(path)) path.clear();
  // The mode list exists only where pictures are offered; without it the mode is tile.
  const int mode = modeList_.GetSafeHwnd() != 0 ? modeList_.GetCurSel() : kPictureTile;
  return PictureBackgroundValue(path, mode, generation_);
}

void CTalkWindowSettingView::OnOK() {
  const CString value = BackgroundValueForOk();
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.UpdateChatRoomInfo(roomId_, "sSkinPath", value);
  roomName_ = nameEdit_.GetText();
  store.UpdateChatRoomInfo(roomId_, "sRoomName", roomName_);
  store.UpdateChatRoomInfo(roomId_, "sPicturePath", picturePath_);
  // The three fields are stored before this message is posted, so a chat view that reloads the
  // room finds the new values. If the room has no open window, nothing is posted.
  if (const HWND chat = FindTalkWindowHandle(roomId_)) ::PostMessage(chat, UM_CHAT_SYNC_DONE, 0, 0);
  // The close is posted, not sent, so this object still exists when the room name notice below
  // uses its members.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
  if (generation_ == 1) SendRoomNameNotice(roomName_);
}

// Sent also for an unchanged name: the members' stores may still hold an older one.
// The notice goes to the room's members (the user among them).
void CTalkWindowSettingView::SendRoomNameNotice(const CString& name) {
  if (!IsMobilePushCountOn()) return;
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId_);
  if (room == nullptr || room->IsDeleted()) return;
  // One time key serves both as the tail of the chat id and as the notice's own time argument, so
  // the two always match. Taking a second key would break that.
  const CString timeKey = MakeTimeKey(18);
  const CString chatId = GetMyUserId() + "_" + timeKey;
  CProcessor::GetInstance().SendRoomNotify(chatId, room->GetUserIds(), room->GetUserNames(), roomId_, timeKey,
                                           "[ROOM_NAME]=" + name);
}

// Closes without writing to the room's record, so the edited name, background and photo path are
// dropped with the view.
void CTalkWindowSettingView::OnCancelButton() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

// The downloaded photo of the other members; the second generation shows none.
LRESULT CTalkWindowSettingView::OnPhotoReady(WPARAM, LPARAM path) {
  if (generation_ == 2 || path == 0 || !PhotoShown()) return 0;
  // The second parameter is the address of a zero-terminated UTF-16 path, which fromUtf16 copies.
  QImageReader reader(QString::fromUtf16(reinterpret_cast<const char16_t*>(path)));
  // Must be set before read(), so that a photo with an orientation mark is turned upright. An
  // unreadable file leaves the present image. picturePath_ is not touched, so OnOK does not store
  // the downloaded photo as the room's own.
  reader.setAutoTransform(true);
  const QImage photo = reader.read();
  if (photo.isNull()) return 0;
  roomPhoto_ = RoundRoomPhoto(photo);
  Invalidate();
  return 0;
}
