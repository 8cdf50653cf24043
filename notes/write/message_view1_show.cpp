// Showing a stored note in the first-generation view: the sender, the receivers with
// their read marks, the body, the attachments and their pictures, the subject, the
// sent time and the note's picture, the read report; and the view's own painting of
// its bands, headers, counts, validity text and picture, with the picture's mouse.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <json/json.h>

#include "common/attachment_names.h"
#include "common/browser_open.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "notes/box/original_note.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "net/processor.h"
#include "notes/box/note_read_marking.h"
#include "notes/write/message_view1.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_opener.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

// Columns of a note row (named apart from the view's control ids).
enum Column {
  // Indexes into one row of SelectMessages. LoadNote reads them through its cell helper, so a row
  // shorter than an index gives an empty string instead of a read past the end.
  kColId = 0, kColSenderId = 1, kColSenderName = 2, kColSenderPart = 3, kColDate = 4, kColSubject = 6,
  kColImage = 7, kColRead = 8, kColContent = 9, kColAttach = 10, kColReceivers = 11, kColAttachOriginal = 13,
  kColHidden = 21
};

const CString kGroupMarker = QStringLiteral("{GROUP}");
const CString kSuffix = QStringLiteral("@^^@");

// The test is at > 0, so an id that begins with the suffix is kept whole: "kim@^^@2" becomes
// "kim", while "@^^@2" stays as it is.
CString CutSuffix(const CString& id) {
  const qsizetype at = id.indexOf(kSuffix);
  return at > 0 ? id.left(at) : id;
}

// Two ids match when they are equal or when their parts before the suffix are equal, so a reader
// stored as "kim@^^@2" still marks the receiver "kim".
bool SameId(const CString& a, const CString& b) { return a == b || CutSuffix(a) == CutSuffix(b); }

// The callers here pass a last path component, which holds no backslash, so for them the prefix
// test decides. The second test serves a whole Windows path, where the prefix follows a backslash.
bool IsPictureName(const CString& name) {
  return name.startsWith(QStringLiteral(u"(그림")) || name.indexOf(QStringLiteral(u"\\(그림")) > 0;
}

// Takes whichever separator stands last, since stored paths may use either. A name without one
// comes back whole, and a path that ends in one gives an empty name.
CString LastComponent(const CString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return slash >= 0 ? path.mid(slash + 1) : path;
}

// A COLORREF keeps red in its lowest byte, the reverse of QColor's packed form, so the channels
// are taken apart one by one.
QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

// The subject as stored, less its size information and the alert-all mark.
CString ShownNoteSubject(const CString& stored) {
  // The prefixes are looked for only at the start and in this order:
  // "{SIZEINFO:12}{ALERTALL}Hello" loses its size part first, which brings the alert mark to the
  // front, and then ends as "Hello".
  CString subject = stored;
  if (subject.startsWith(QLatin1String("{SIZEINFO:"))) {
    // A size part without its closing brace takes the whole subject with it, and the untitled text
    // below is shown instead.
    const qsizetype end = subject.indexOf(QLatin1Char('}'));
    subject = end >= 0 ? subject.mid(end + 1) : CString();
  }
  if (subject.startsWith(QLatin1String("{ALERTALL}"))) subject = subject.mid(10);
  return subject.isEmpty() ? QStringLiteral(u"제목 없음") : subject;
}

// Fills the controls from the stored row, then asks for what is not at hand: the files go to the
// frame in one transfer and the unknown users into one request. When the store returns no row, the
// controls stay unfilled and only the importance and the font recording are set.
void CMessageView::LoadNote() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable rows;
  store.SelectMessages(rows, 2, record_.key, 0, 0, 1, CString(), CString(), 0, CString());
  // Gathers the sender and the receivers the local store has no user record for. Each id is added
  // once, and the list is sent after the note has been laid out.
  CStringArray unknown;
  if (rows.GetSize() > 0) {
    CStringArray row;
    rows.GetRow(0, row);
    auto cell = [&row](int column) { return column < row.size() ? row[column] : CString(); };
    const CString senderId = cell(kColSenderId);
    const bool own = IsSameUserId(senderId);
    if (store.FindUser(senderId) == nullptr) unknown << senderId;
    sentDate_ = cell(kColDate);
    senderName_ = cell(kColSenderName);
    CString caption = senderName_;
    if (!own && ReadIniCached("MESSAGE", "USE_RECEIVER_PART_NAME", "Client.ini", "N") == QLatin1String("Y"))
      caption = QStringLiteral("%1(%2)").arg(senderName_, cell(kColSenderPart));
    senderList_.AddEntry(senderId, caption, FALSE, FALSE, -1, TRUE);
    receiversText_ = cell(kColReceivers);
    const bool replyAll = ReadIniCached("MESSAGE", "USE_REPLY_ALL", "Client.ini", "Y") == QLatin1String("Y");
    if (own) {
      // The readers must be loaded before FillReceivers runs, because that method compares each
      // receiver with readerIds_ to set the read marks.
      store.AppendMessageReaders(record_.key, readerIds_, readerNames_, readerDates_);
      if (CUSkinButton* b = Button(kReadStatus)) b->ShowWindow(SW_SHOW);
      for (UINT id : {kDownloadAll, kReply, kChat})
        if (CUSkinButton* b = Button(id)) b->ShowWindow(SW_HIDE);
      if (replyAll)
        if (CUSkinButton* b = Button(kReplyAll)) b->ShowWindow(SW_HIDE);
    } else {
      for (UINT id : {kReply, kChat})
        if (CUSkinButton* b = Button(id)) b->ShowWindow(SW_SHOW);
      if (replyAll)
        if (CUSkinButton* b = Button(kReplyAll)) b->ShowWindow(SW_SHOW);
      if (CUSkinButton* b = Button(kResend)) b->ShowWindow(SW_HIDE);
    }
    // The receivers are cut down only when the note is flagged hidden, this view reads it and
    // somebody else sent it; the sender keeps the full list.
    FillReceivers(receiversText_, cell(kColHidden) == QLatin1String("Y") && Reads() && !own, own);
    // The ids come back from the filled list and not from the stored text, so receivers that were
    // filtered out of a hidden note are not asked for.
    for (const CString& id : [&] {
           CStringArray ids;
           receiverList_.GetUserIds(ids);
           return ids;
         }())
      if (store.FindUser(id) == nullptr && !unknown.contains(id)) unknown << id;
    const CStringArray entries = receiversText_.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Covers a note whose single receiver is the user. The backslash belongs to the prefix, so
    // user "kim" matches "kim\Kim" but not "kim2\Lee". This comes after the branch for own notes
    // because it reverses two of the button states set there.
    if (entries.size() == 1 && entries[0].startsWith(GetMyUserId() + QLatin1Char('\\'))) {
      if (CUSkinButton* b = Button(kReadStatus)) b->ShowWindow(SW_HIDE);
      if (state_.attachingAllowed)
        if (CUSkinButton* b = Button(kDownloadAll)) b->ShowWindow(SW_SHOW);
    }
    const CString content = cell(kColContent);
    // The content may be plain text, then the marker, then a rich part. In "Hi{RTF}..." the marker
    // is at 2 and the rich part starts at 7, five characters on. With no marker, or with one at
    // position 0, the content is added as text without trying the rich form.
    const qsizetype rtf = content.indexOf(QLatin1String("{RTF}"));
    // A rich part this view cannot read shows the plain part before it.
    if (rtf <= 0 || !body_.AppendRtfOrText(content.mid(rtf + 5)))
      body_.AppendTextWithEmoticons(rtf > 0 ? content.left(rtf) : content);
    CStringArray downloads;
    firstAttachItem_ = cell(kColAttach).section(QLatin1Char('/'), 0, 0);
    // A note without a column of original names uses its own attachment column as partner list, so
    // each item is then paired with itself.
    FillAttachments(cell(kColAttach), cell(kColAttachOriginal).isEmpty() ? cell(kColAttach) : cell(kColAttachOriginal), own,
                    downloads);
    if (labelsCreated_) {
      subjectLabel_.SetText(ShownNoteSubject(cell(kColSubject)));
      timeLabel_.SetText(QStringLiteral(u"보낸 시간 : ") +
                         ExpandTimeKeyTemplate(sentDate_, QStringLiteral(u"[YEAR]년 [MONTH]월 [DAY]일 [AMPM] [HOUR]:[MINUTE]"),
                                               0, 0));
    }
    CString pictureTarget;
    const CString folder = NoteDownloadFolder(record_.key);
    // The note's picture has a fixed name inside the note's folder. A copy already on disk is
    // shown at once through the same method that a finished transfer uses, so both ways end in the
    // same layout.
    if (!cell(kColImage).isEmpty() && !folder.isEmpty()) {
      const CString path = folder + QStringLiteral("/default.png");
      if (QFileInfo::exists(path)) OnFileTransferred(1, path);
      else pictureTarget = path;  // the frame fetches it; the transfer's end shows it
    }
    if (!downloads.isEmpty() || !pictureTarget.isEmpty())
      if (auto* frame = dynamic_cast<CMessageWindow*>(GetParent()))
        frame->ShowUploadProgress(downloads, pictureTarget, record_.key, FALSE);
    // Only a note still stored as unread is marked, so opening it again does not repeat the
    // marking.
    if (cell(kColRead) == QLatin1String("N")) MarkNoteRead(record_.key, 0);
  }
  if (!unknown.isEmpty()) RequestUserInfoList(unknown, GetSafeHwnd());
  CStringTable important;
  // Both conditions count: the lookup must succeed and must return at least one row, otherwise the
  // important icon is not painted.
  important_ = store.GetImportantMessage(record_.key, important) && important.GetSize() > 0 ? 1 : 0;
  body_.SetFontRecord(FALSE);
  // A read-only body shows no caret.
}

// Entries have the form "id\name" and are separated by "/". The filter works on a copy, so
// receiversText_ keeps the complete list that ContinueForward later quotes.
void CMessageView::FillReceivers(const CString& receivers, bool hidden, bool ownNote) {
  CString list = receivers;
  if (hidden) FilterOwnAndGroupEntries(list);
  for (const CString& entry : list.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    // An entry without a backslash has no id to compare or list, so it is passed over.
    if (slash < 0) continue;
    const CString id = entry.left(slash);
    const CString name = entry.mid(slash + 1);
    if (entry.contains(kGroupMarker)) {
      receiverList_.AddGroupEntry(id, name, FALSE, FALSE);
      continue;
    }
    // The user's own entry is marked from the start. In an own note the readers are added: with
    // readers "lee" and "park", the entries of those two and of the user are marked and the others
    // are not.
    bool marked = SameId(id, GetMyUserId());
    if (ownNote)
      for (const CString& reader : readerIds_)
        if (SameId(reader, id)) marked = true;
    receiverList_.AddEntry(id, name, FALSE, marked ? TRUE : FALSE, -1, TRUE);
  }
  receiverList_.Invalidate();
}

// Only the user's own notes name local files; a received item is a plain name in the
// note's download folder (names that climb out of it are dropped).
void CMessageView::FillAttachments(const CString& attach, const CString& original, bool own,
                                   CStringArray& downloads) {
  const CStringArray items = attach.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  // The two lists are paired by position. An item with no partner at its index gets an empty
  // string, and as an empty partner is no JSON, a JSON item then has an empty original name.
  const CStringArray partners = original.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < items.size(); ++i) {
    const CString& item = items[i];
    const CString partner = i < partners.size() ? partners[i] : CString();
    const bool json = IsJsonText(item);
    // An item is either "path\size" or a JSON object; anything else gives no row and no download.
    if (!item.contains(QLatin1Char('\\')) && !json) continue;
    CString pathOrName, display, size, originalName, data;
    bool local = false;
    if (json) {
      Json::Value value;
      if (!ParseJsonText(item, value)) continue;
      size = QString::number(value.get("fileLength", 0).asInt64());
      pathOrName = display = GetJsonString(item, "filename");
      originalName = IsJsonText(partner) ? GetJsonString(partner, "filename") : CString();
      data = item;
    } else {
      const CString decoded = EscapeReservedChars(item, 15, false);
      const CString decodedPartner = EscapeReservedChars(partner, 15, false);
      // The size stands after the last backslash: "C:\docs\a.txt\120" gives the path
      // "C:\docs\a.txt", the size "120" and the shown name "a.txt".
      const qsizetype cut = decoded.lastIndexOf(QLatin1Char('\\'));
      pathOrName = decoded.left(cut);
      size = decoded.mid(cut + 1);
      display = LastComponent(pathOrName);
      // The full path is kept only if the user sent the note and the file is still on this disk.
      // An own note whose file is gone is treated like a received one and falls back to the plain
      // name.
      if (own && QFileInfo(pathOrName).isFile()) {
        local = true;
      } else {
        pathOrName = display;
        if (!IsPlainAttachmentName(pathOrName)) continue;
      }
      const qsizetype partnerCut = decodedPartner.lastIndexOf(QLatin1Char('\\'));
      originalName = LastComponent(partnerCut >= 0 ? decodedPartner.left(partnerCut) : decodedPartner);
    }
    attachList_.AddFileEntry(pathOrName, display, size, record_.key, local ? TRUE : FALSE, originalName, data,
                             CString());
    const CString folder = NoteDownloadFolder(record_.key);
    // A picture goes straight into the body when its copy is in the folder. Otherwise its target
    // path joins the downloads, which LoadNote hands to the frame, and OnFileTransferred inserts
    // it once that path is reported.
    if (!json && IsPictureName(display) && !folder.isEmpty()) {
      const CString copy = folder + QLatin1Char('/') + display;
      if (QFileInfo::exists(copy)) body_.InsertPictureFile(copy);
      else downloads << copy;
    }
  }
  attachList_.Invalidate();
}

// Scales once on loading so that each repaint only draws. An unreadable file keeps its path but
// gets size 0 and an empty image, so DrawContent reserves no height for it and draws nothing.
void CMessageView::SetPicture(const CString& path) {
  picturePath_ = path;
  const QImage image(path);
  float w = 0, h = 0;
  if (!image.isNull()) ScaleNotePicture(image.width(), image.height(), w, h);
  pictureWidth_ = w;
  pictureHeight_ = image.isNull() ? 0 : h;
  picture_ = image.isNull() ? QImage()
                            : image.scaled(static_cast<int>(w), static_cast<int>(h), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
}

// A zero flag changes nothing. The file name then decides the place: "default.png" is the note's
// picture above the lower panels, and any other path is inserted into the body.
void CMessageView::OnFileTransferred(int flag, const CString& path) {
  if (flag == 0) return;
  if (path.indexOf(QLatin1String("default.png")) > 0) {
    SetPicture(path);
    Invalidate();
    CRect client;
    GetClientRect(&client);
    // The window size has not changed, but the picture now needs room, so the layout is run again
    // with the current client size.
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return;
  }
  body_.InsertPictureFile(path);
  attachList_.Invalidate();
}

CString CMessageView::AttachHeaderText() const {
  return fileCount_ > 0 ? QStringLiteral(u"첨부파일 ([ACOUNT]개)").replace("[ACOUNT]", QString::number(fileCount_))
                        : QStringLiteral(u"첨부파일");
}

// The result is empty when no keeping period is set or the sent time cannot be read. A note sent
// on 5 January with a period of 7 days shows "~01-12", and once that moment is reached the expired
// text replaces it. A period that is not a number counts as 0 days.
CString CMessageView::ValidityText(std::int64_t nowSeconds) const {
  const CString days = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("FILE_KEEPING_DAY"));
  if (days.isEmpty() || sentDate_.size() < 14) return CString();
  const QDateTime sent = QDateTime::fromString(sentDate_.left(14), QStringLiteral("yyyyMMddHHmmss"));
  if (!sent.isValid()) return CString();
  const QDateTime expiry = sent.addDays(days.toInt());
  if (expiry.toSecsSinceEpoch() > nowSeconds)
    return QString::asprintf("(유효기간 ~%02d-%02d)", expiry.date().month(), expiry.date().day());
  return QStringLiteral(u"유효기간 만료");
}

CString CMessageView::ReceiverHeaderText() const {
  CString text = QStringLiteral(u"수신자 (부서 : [PCOUNT], 수신인 : [UCOUNT])");
  text.replace("[PCOUNT]", QString::number(groupCount_));
  text.replace("[UCOUNT]", QString::number(userCount_));
  return text;
}

// Most positions are measured up from the bottom edge. R, A, S and P are the heights of the open
// receiver, attachment and sender panels and of the picture, each 0 when closed or absent, so
// closing a panel moves everything above it down.
void CMessageView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  if (painter == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int W = client.Width(), H = client.Height();
  const int R = state_.receiverOpen ? state_.receiverHeight : 0;
  const int A = state_.attachOpen ? state_.attachHeight : 0;
  const int S = state_.senderOpen ? 50 : 0;
  const int P = picturePath_.isEmpty() ? 0 : static_cast<int>(pictureHeight_);
  const COLORREF title = TitleColour();
  auto band = [&](int y, int h, COLORREF c) { painter->fillRect(0, y, W, h, Colour(c)); };
  auto line = [&](int y, COLORREF c) { painter->fillRect(0, y, W, 1, Colour(c)); };
  // Returns the width of the drawn text, which lets the validity text follow the attachment header
  // with a gap of 4 pixels.
  auto text = [&](CUFont* font, int x, int y, int h, const CString& s, COLORREF c) {
    if (font != nullptr) painter->setFont(font->ToQFont());
    painter->setPen(Colour(c));
    painter->drawText(QRect(x, y, W - x, h), Qt::AlignLeft | Qt::AlignVCenter, s);
    return painter->fontMetrics().horizontalAdvance(s);
  };
  band(0, 42, title);
  text(fontTitle_, 10, 0, 43, Composes() ? QStringLiteral(u"쪽지 전송") : QStringLiteral(u"쪽지 읽기"), RGB(255, 255, 255));
  line(42, RGB(255, 255, 255));
  if (Reads()) {
    band(43, 38, RGB(0xF2, 0xF2, 0xF2));
    line(80, RGB(0xDB, 0xDB, 0xDB));
    band(82, 32, RGB(0xF2, 0xF2, 0xF2));
    line(113, RGB(0xDB, 0xDB, 0xDB));
  } else {
    band(43, 38, RGB(0xF2, 0xF2, 0xF2));
    line(80, RGB(0xDB, 0xDB, 0xDB));
    band(81, 39, RGB(0xF8, 0xF8, 0xF8));
    line(120, RGB(0xDB, 0xDB, 0xDB));
  }
  // With H = 600, A = 100 and R = 80 the attachment header has its lines at 294 and 332, the list
  // fills the 100 pixels down to 432, the receiver header ends at 470, its list takes the 80
  // pixels to 550, and 50 remain below. These offsets and those in OnLButtonDown have to change
  // together.
  line(H - A - R - 126, RGB(0xDB, 0xDB, 0xDB));
  band(H - A - R - 125, 37, RGB(0xF2, 0xF2, 0xF2));
  if (state_.attachingAllowed) {
    const int width = text(fontLarge_, 34, H - A - R - 125, 37, AttachHeaderText(), RGB(0x33, 0x33, 0x33));
    if (Reads())
      text(fontSmall_, 34 + width + 4, H - A - R - 125, 37, ValidityText(QDateTime::currentSecsSinceEpoch()),
           RGB(0, 0, 0));
  }
  line(H - A - R - 88, RGB(0xDB, 0xDB, 0xDB));
  line(H - R - 88, RGB(0xDB, 0xDB, 0xDB));
  band(H - R - 87, 37, RGB(0xF2, 0xF2, 0xF2));
  text(fontLarge_, 34, H - R - 87, 37, ReceiverHeaderText(), RGB(0x33, 0x33, 0x33));
  line(H - R - 50, RGB(0xDB, 0xDB, 0xDB));
  line(H - 50, RGB(0xDB, 0xDB, 0xDB));
  if (Reads()) {
    // The sender block sits on top of the attachment header. In the same example, with S = 50, it
    // starts at 206 and its lower line is at 244, 50 pixels above 294; with S = 0 the lower line
    // falls exactly on 294.
    const int top = H - S - A - R - 164;
    line(top, RGB(0xDB, 0xDB, 0xDB));
    band(top + 1, 37, RGB(0xF2, 0xF2, 0xF2));
    text(fontLarge_, 34, top + 1, 37, QStringLiteral(u"발신자"), RGB(0x33, 0x33, 0x33));
    line(top + 38, RGB(0xDB, 0xDB, 0xDB));
  }
  if (!picture_.isNull()) {
    // Each of the three offsets puts the bottom of the picture 5 pixels above the line beneath it:
    // the attachment header's line when composing, the sender block's upper line when reading.
    const int y = Composes() ? H - A - R - P - 131 : (state_.senderOpen ? H - A - R - P - 219 : H - A - R - P - 169);
    pictureRect_ = CRect(10, y, 10 + static_cast<int>(pictureWidth_), y + P);
    painter->drawImage(QRect(pictureRect_.left, pictureRect_.top, pictureRect_.Width(), pictureRect_.Height()),
                       picture_);
    if (Composes() && !pictureDeleteIcon_.isNull()) {
      // The 18 pixel icon is centred on the picture's right edge, at 10 plus the width, and on its
      // vertical middle. Its rectangle is kept because the mouse handlers test against it.
      const int x = static_cast<int>(pictureWidth_) + 1;
      const int iy = H - P / 2 - A - R - 140;
      pictureDeleteRect_ = CRect(x, iy, x + 18, iy + 18);
      // The skin image holds four equally wide frames side by side, and the first is the one
      // drawn.
      const int frame = pictureDeleteIcon_.width() / 4;
      painter->drawImage(QRect(x, iy, 18, 18), pictureDeleteIcon_, QRect(0, 0, frame, pictureDeleteIcon_.height()));
    }
  }
  if (Composes() && !importantIcon_.isNull()) painter->drawImage(W - 88, 54, importantIcon_);
  if (Reads() && important_ != 0 && !importantIconOn_.isNull()) painter->drawImage(10, 54, importantIconOn_);
}

void CMessageView::OnMouseMove(UINT flags, CPoint point) {
  if (pictureDeleteRect_.PtInRect(point)) ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  CUSkinView::OnMouseMove(flags, point);
}

void CMessageView::OnLButtonDown(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  const int R = state_.receiverOpen ? state_.receiverHeight : 0;
  const int A = state_.attachOpen ? state_.attachHeight : 0;
  // Dragging starts within 2 pixels of a line inside each header band. With H = 600, A = 100 and R
  // = 80 these are rows 312 to 316 and 450 to 454. A press that starts a drag is not passed to the
  // base class.
  const int attachTop = client.Height() - A - R - 106, receiverTop = client.Height() - R - 68;
  if (state_.attachingAllowed && std::abs(point.y - attachTop) <= 2) {
    attachSplitter_.MoveBar(attachTop);
    attachSplitter_.BeginDrag();
    return;
  }
  if (std::abs(point.y - receiverTop) <= 2) {
    receiverSplitter_.MoveBar(receiverTop);
    receiverSplitter_.BeginDrag();
    return;
  }
  CUSkinView::OnLButtonDown(flags, point);
}

void CMessageView::OnLButtonUp(UINT flags, CPoint point) {
  if (Composes() && pictureDeleteRect_.PtInRect(point)) {
    // Emptying the rectangle keeps a second click on the same spot from counting as another
    // delete. Clearing the path makes DrawContent reckon with a picture height of 0, and the
    // layout is then run again to use the freed room.
    pictureDeleteRect_.SetRectEmpty();
    picturePath_.clear();
    picture_ = QImage();
    Invalidate();
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return;
  }
  CUSkinView::OnLButtonUp(flags, point);
}

LRESULT CMessageView::OnSavedMessage(WPARAM wParam, LPARAM) {
  OnAttachmentsSaved(qv::TakePostedValue<CString>(wParam));
  return 0;
}

// The pending flags tell why the files were saved: with none set the saved path is opened,
// otherwise the waiting resend or forward goes on. Resend is tested first, and each flag is
// cleared before its step, so the next save starts from a fresh state.
void CMessageView::OnAttachmentsSaved(const CString& path) {
  if (forwardPending_ == 0 && resendPending_ == 0) {
    if (!path.isEmpty()) ShellOpenAsync(path);
    return;
  }
  if (resendPending_ != 0) {
    resendPending_ = 0;
    PostMessage(UM_RESEND_READY);
    return;
  }
  forwardPending_ = 0;
  ContinueForward();
}

// Collects the attachment paths, opens a writing window with them, copies the original note into
// its body and closes this one. It runs after the attachments are saved, because received files
// are passed on by their path in the download folder.
void CMessageView::ContinueForward() {
  CStringArray files;
  CString cloudDocument;
  int pictures = 0;
  const CString folder = NoteDownloadFolder(record_.key);
  for (int row = 0; row < attachList_.GetRowCount(); ++row) {
    if (attachList_.GetItemText(row, 0) != QLatin1String("FILE")) continue;
    const CString item = attachList_.GetItemText(row, 1);
    const CString data = attachList_.GetItemText(row, 6);
    // A JSON attachment is passed on by its name together with its whole data. The request has
    // room for one such document, so with several rows the data of the last one is sent.
    if (IsJsonText(data)) {
      files << GetJsonString(data, "filename");
      cloudDocument = data;
      continue;
    }
    const bool named = !item.contains(QLatin1Char('/')) && !item.contains(QLatin1Char('\\'));
    // A received file is its plain name in the note's download folder; a note whose id
    // names no folder forwards none of them.
    if (named && folder.isEmpty()) continue;
    const CString path = named ? folder + QLatin1Char('/') + item : item;
    if (IsPictureName(LastComponent(path))) ++pictures;
    files << path;
  }
  CString subject = labelsCreated_ ? subjectLabel_.GetText() : CString();
  // Old marks are removed before the new one is added, so "[답장][전달]Plan" becomes "[전달]Plan" and
  // repeated forwarding does not pile them up.
  subject.remove(QStringLiteral(u"[답장]"));
  subject.remove(QStringLiteral(u"[전달]"));
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.flags = NOTE_OPEN_ASK_MISSING;
  request.attachPaths = files;
  request.subject = QStringLiteral(u"[전달]") + subject;
  request.picturePath = picturePath_;
  request.pictureCount = pictures;
  request.docFileId = cloudDocument;
  const HWND opened = OpenNoteWindow(request);
  // If no window was opened, this one stays open and the note remains in view.
  if (opened == 0) return;
  if (auto* next = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(opened))) {
    const CString sender = senderList_.GetRowCount() > 0 ? senderList_.GetItemText(0, 2) : senderName_;
    // The quote is inserted after opening because it needs the new window's body. Font recording
    // is switched on only afterwards.
    InsertOriginalNote(body_.GetRtfText(), sender, sentDate_, receiversText_, next->View().Body(), 0);
    next->View().Body().SetFontRecord(TRUE);
  }
  // The close is posted and not carried out here, so this method returns before the frame begins
  // to go away.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}
