/*
 * Fills a rich edit with chat lines and lets a click on a file object open or fetch its file. Both
 * append calls write a header, then pass the content to one shared routine that adds text,
 * emoticon pictures or a file object at the end of the edit. A file object leaves a TELink in
 * links_, which clicks find by character position and finished downloads by chat key. Uploads and
 * downloads report back through window messages whose posted data the handlers take over. The
 * external scroll bar must attach itself by message before any scroll state is sent to it.
 */
#include "chat/window/talk_edit.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>

#include "chat/window/talk_edit_content.h"
#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/string_table.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "files/transfer/wait_downloader.h"
#include "net/processor.h"
#include "net/transfer_done_message.h"
#include "platform/draw/qt_convert.h"
#include "platform/file_dialogs.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/talk_record.h"
#include "ui/skin/skin_image.h"

// The pop-up reports with its own constant while the message map below listens for this one, so
// the two values have to stay equal.
static_assert(UM_TALK_EDIT_DOWNLOAD_DONE == UM_WAIT_DOWNLOAD_DONE, "the wait pop-up reports the download's end");

namespace {

constexpr DWORD kTalkEditStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_WANTRETURN;
constexpr COLORREF kNotifyWriterColour = 0xCB7500;
constexpr int kEmoticonSide = 24;
const QString kNotFound = QStringLiteral("[NotFound]");
const QString kBreak = QStringLiteral("\r\n");

// These names must match what TalkEditFileIconName returns; a type whose image is not loaded from
// this list is drawn without an icon.
const char* const kFileIcons[] = {
    "chat_icon_addfile16_excel.png", "chat_icon_addfile16_han.png",  "chat_icon_addfile16_movie.png",
    "chat_icon_addfile16_word.png",  "chat_icon_addfile16_ppt.png",  "chat_icon_addfile16_pdf.png",
    "chat_icon_addfile16_text.png",  "chat_icon_addfile16_img.png",  "chat_icon_addfile16_zip.png",
    "chat_icon_addfile16_file.png",
};

CString DefaultFace() { return qv::SiteValues().Get(&SiteEditionValues::defaultFontFace); }

// The time of day a chat key's second half carries ("<id>_<time key>").
CString KeyTime(const CString& chatKey) {
  const qsizetype underscore = chatKey.indexOf(QLatin1Char('_'));
  return FormatAmPmTime(underscore < 0 ? CString() : chatKey.mid(underscore + 1));
}

// A missing image stays null, which FileObjectPicture checks before it draws.
QImage LoadIcon(const char* name) {
  QImage icon(GetSkinImagePath(QString::fromLatin1(name)));
  if (!icon.isNull()) icon = icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return icon;
}

void EdgeLines(QPainter& p, int width, int height) {
  p.setPen(Qt::white);
  p.drawLine(0, 0, width - 1, 0);
  p.drawLine(0, 0, 0, height - 1);
}

// A file object's name opens only as an absolute path that names a file (its
// download's target), never against the working folder.
bool IsExistingAbsoluteFile(const CString& path) {
  const QFileInfo info(path);
  return !path.isEmpty() && info.isAbsolute() && info.isFile();
}

}  // namespace

BEGIN_MESSAGE_MAP(CUTalkEdit, CRichEditCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_VSCROLL()
  ON_NOTIFY_REFLECT(EN_LINK, &CUTalkEdit::OnLinkNotify)
  ON_MESSAGE(UM_TALK_EDIT_APPEND_LINE, &CUTalkEdit::OnAppendChannelLine)
  ON_MESSAGE(UM_TALK_EDIT_UPLOAD_DONE, &CUTalkEdit::OnUploadDone)
  ON_MESSAGE(UM_TALK_EDIT_DOWNLOAD_DONE, &CUTalkEdit::OnDownloadDone)
  ON_MESSAGE(UM_TALK_EDIT_SCROLL_BAR, &CUTalkEdit::OnAttachScrollBar)
END_MESSAGE_MAP()

CUTalkEdit::CUTalkEdit() = default;
// Destroying the window here, while the members still exist, lets OnDestroy work on a whole
// object.
CUTalkEdit::~CUTalkEdit() { DestroyWindow(); }

// The background is stored first because OnCreate, which runs during the base call, already reads
// it for the palette.
BOOL CUTalkEdit::Create(const RECT& rect, CWnd* parent, UINT id, COLORREF background) {
  background_ = background;
  return CRichEditCtrl::Create(kTalkEditStyle, rect, parent, id);
}

int CUTalkEdit::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  for (const char* name : kFileIcons) icons_[QString::fromLatin1(name)] = LoadIcon(name);
  if (QTextEdit* edit = TextEdit()) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, qv::ToQColor(background_));
    edit->setPalette(palette);
  }
  labelFont_.CreateScaledFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, DefaultFace());
  // Without ENM_LINK the control sends no EN_LINK, and clicks on file objects would never reach
  // OnLinkNotify.
  SetEventMask(GetEventMask() | ENM_LINK);
  textFormat_ = Format(320, false, 0);
  return 0;
}

void CUTalkEdit::OnDestroy() {
  CWnd::OnDestroy();
  links_.clear();
  // The bar is not owned here; with the pointer cleared, SendScrollState returns at once.
  scrollBar_ = nullptr;
}

// The edit's own scroll bar stays hidden; any change of its state goes to the bar
// beside it.
void CUTalkEdit::OnWidgetCreated() {
  CRichEditCtrl::OnWidgetCreated();
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return;
  QScrollBar* bar = edit->verticalScrollBar();
  // With the edit as context object, both connections end together with it. Scrolling changes the
  // value, while added text or a new size changes the range, so both signals are needed.
  QObject::connect(bar, &QScrollBar::valueChanged, edit, [this] { SendScrollState(); });
  QObject::connect(bar, &QScrollBar::rangeChanged, edit, [this] { SendScrollState(); });
}

void CUTalkEdit::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  SendScrollState();
}

void CUTalkEdit::SendScrollState() {
  // Does nothing until OnAttachScrollBar has stored a bar, or once that bar's window is gone.
  if (scrollBar_ == nullptr || !IsWindow(scrollBar_->m_hWnd)) return;
  CRect client;
  GetClientRect(&client);
  if (client.Height() <= 0 || client.Width() <= 0) return;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(SB_VERT, &info);
  // This has to be a send, not a post: the bar receives a pointer to the local info, which is gone
  // once this method returns.
  scrollBar_->SendMessage(UM_TALK_EDIT_SCROLL_BAR, reinterpret_cast<WPARAM>(&info), client.Height());
}

// The same message number runs both ways: the bar sends its handle here, and the edit answers with
// its scroll state. Position 0 counts as no request, so the edit then stays where it is.
LRESULT CUTalkEdit::OnAttachScrollBar(WPARAM wParam, LPARAM lParam) {
  scrollBar_ = CWnd::FromHandle(static_cast<HWND>(wParam));
  ShowNativeScrollBar(false);
  if (lParam != 0) SetScrollPos(POINT{0, static_cast<LONG>(lParam)});
  SendScrollState();
  return 0;
}

// A right click neither moves the caret nor opens a menu.
void CUTalkEdit::OnRButtonDown(UINT, CPoint) {}

void CUTalkEdit::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  QTextEdit* edit = TextEdit();
  // This is where the message posted by ScrollToEndUnlessHeld arrives. The maximum is read only
  // now, so it takes in text added since the post.
  if (code == SB_BOTTOM && edit != nullptr) {
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
    return;
  }
  CWnd::OnVScroll(code, position, bar);
}

// ---- appending ----

CHARFORMAT2 CUTalkEdit::Format(LONG twips, bool bold, COLORREF colour) const {
  CHARFORMAT2 format;
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_FACE | CFM_SIZE | CFM_COLOR;
  format.dwEffects = bold ? CFE_BOLD : 0;
  format.yHeight = twips;
  format.crTextColor = colour;
  format.szFaceName = DefaultFace();
  return format;
}

void CUTalkEdit::AppendText(const CString& text, const CHARFORMAT2& format) {
  // The caret may stand anywhere after a click or selection. Collapsing it at the end makes
  // ReplaceSel insert rather than overwrite, and the format must be set before the insertion to
  // apply to it.
  const LONG end = GetTextLengthEx();
  SetSel(end, end);
  SetSelectionCharFormat(format);
  ReplaceSel(text);
}

// Affects only the paragraph at the end of the text, so it has to be called before that
// paragraph's content is added and again after a break that needs another indent.
void CUTalkEdit::SetStartIndent(LONG twips) {
  const LONG end = GetTextLengthEx();
  SetSel(end, end);
  PARAFORMAT2 para;
  para.dwMask = PFM_STARTINDENT;
  para.dxStartIndent = twips;
  SetParaFormat(para);
}

void CUTalkEdit::ScrollToEndUnlessHeld() {
  // Posted rather than sent, so the scroll runs after the current append has finished.
  if (!holdScroll_) PostMessage(WM_VSCROLL, SB_BOTTOM, 0);
}

// Writes a header for every line and leaves lastWriter_ and lastTime_ alone, so it has no effect
// on how channel lines are grouped.
void CUTalkEdit::AppendEntry(const CString& writerName, const CString& content, const CString& chatKey) {
  SetStartIndent(200);
  AppendText(kBreak, Format(60, false, 0));
  AppendText(writerName + QLatin1Char(' '), Format(180, true, kNotifyWriterColour));
  AppendText(QLatin1Char(' ') + KeyTime(chatKey) + kBreak, Format(170, false, 0));
  // Must be set before AppendContent, which writes the text pieces and their closing break with
  // textFormat_.
  textFormat_ = Format(180, false, 0);
  AppendContent(content, chatKey);
}

void CUTalkEdit::AppendChannelEntry(const CString& writerId, const CString& writerName, const CString& content,
                                    const CString& chatKey) {
  SetStartIndent(0);
  const CString time = KeyTime(chatKey);
  // Two lines of one writer that both show 9:05 share a header; a line at 9:06 or from someone
  // else starts a new one.
  if (writerId != lastWriter_ || time != lastTime_) {
    AppendText(kBreak, Format(60, false, 0));
    AppendText(writerName, Format(180, true, 0));
    AppendText(QStringLiteral("  ") + time + kBreak, Format(160, false, 0));
  }
  // The header ended with a break, so this indents the content's own paragraph. Without a header
  // it replaces the zero indent set above on the same paragraph.
  SetStartIndent(200);
  if (ClassifyTalkEditContent(content) == kTalkEditText) {
    const TalkEditFont font = ParseTalkEditFontTag(content);
    // The tag's size is a factor: 1.5 gives 480 twips (24 points) normally and 270 with the small
    // font. Text without a tag has factor 1.
    CHARFORMAT2 format = Format(static_cast<LONG>(font.size * (smallFont_ ? 180 : 320)), font.bold, font.colour);
    if (font.italic) format.dwEffects |= CFE_ITALIC;
    if (font.underline) format.dwEffects |= CFE_UNDERLINE;
    if (!font.face.isEmpty()) format.szFaceName = font.face;
    textFormat_ = format;
  }
  lastWriter_ = writerId;
  lastTime_ = time;
  AppendContent(content, chatKey);
}

// The content part of either line kind; a picture whose file is missing, or a file
// line without its byte count or name, leaves only the header (and no scroll).
void CUTalkEdit::AppendContent(const CString& content, const CString& chatKey) {
  const int kind = ClassifyTalkEditContent(content);
  if (kind == kTalkEditText) {
    InsertTextWithEmoticons(StripTalkEditFontTag(content));
    AppendText(kBreak, textFormat_);
    ScrollToEndUnlessHeld();
    return;
  }
  const TalkEditAttachment attachment = SplitTalkEditAttachment(content);
  if (kind == kTalkEditPicture) {
    QFile file(attachment.path);
    if (attachment.path.isEmpty() || !QFileInfo(attachment.path).isFile() || !file.open(QIODevice::ReadOnly)) return;
    const CString size = FormatFileSize(QString::number(static_cast<qulonglong>(file.size())));
    InsertFileObject(QStringLiteral(u"[%1] 이미지").arg(attachment.sizePart), size, chatKey, attachment.path);
  } else {
    // For a file the byte count comes from the content itself, so the line can be shown before the
    // file exists on this machine.
    const CString name = TalkEditFileName(attachment.path);
    if (attachment.sizePart.isEmpty() || name.isEmpty()) return;
    InsertFileObject(name, FormatFileSize(attachment.sizePart), chatKey, attachment.path);
  }
  AppendText(kBreak, Format(180, false, 0));
  ScrollToEndUnlessHeld();
}

void CUTalkEdit::InsertTextWithEmoticons(const CString& text) {
  // Each piece goes to the end of the edit, so the order of the pieces is the order on screen.
  for (const TalkEditPiece& piece : SplitTalkEditEmoticons(text, FindImageFileIfExists)) {
    if (piece.emoticonPath.isEmpty()) {
      AppendText(piece.text, textFormat_);
    } else {
      InsertEmoticon(piece.emoticonPath);
    }
  }
}

// Returns what InsertObject gives; InsertFileObject takes 0 as a failed insertion.
DWORD CUTalkEdit::InsertBitmapObject(const QImage& bitmap) {
  const LONG end = GetTextLengthEx();
  SetSel(end, end);
  return InsertObject(bitmap);
}

void CUTalkEdit::InsertEmoticon(const CString& path) {
  const QImage image(path);
  // An emoticon file that cannot be read as an image is left out of the line, with no text in its
  // place.
  if (image.isNull()) return;
  QImage card(kEmoticonSide, kEmoticonSide, QImage::Format_ARGB32_Premultiplied);
  card.fill(qv::ToQColor(background_));
  {
    // The inner block ends the painter before the finished card is handed on.
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Keeps the proportions within the square: a 48 by 24 image becomes 24 by 12, and the rest of
    // the card shows the edit's background.
    const QSize target = image.size().scaled(kEmoticonSide, kEmoticonSide, Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(1, 1), target), image);
    EdgeLines(p, kEmoticonSide, kEmoticonSide);
  }
  InsertBitmapObject(card);
}

QImage CUTalkEdit::FileObjectPicture(const CString& label, const CString& name) const {
  const QFont font = labelFont_.ToQFont();
  const QFontMetrics metrics(font);
  const int tw = metrics.horizontalAdvance(label);
  const int th = metrics.height();
  // The icon takes x 6 to 22 and the label starts at 30, so the extra 50 leaves 20 pixels after
  // the text. A label of 100 by 15 gives a picture of 150 by 21.
  QImage canvas(tw + 50, th + 6, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(qv::ToQColor(background_));
  QPainter p(&canvas);
  p.fillRect(canvas.rect(), QColor(0, 0, 0, 20));
  const auto icon = icons_.find(TalkEditFileIconName(name));
  if (icon != icons_.end() && !icon->second.isNull()) p.drawImage(QRect(6, 3, 16, 16), icon->second);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(30, 0, canvas.width() - 30, th + 6), Qt::AlignLeft | Qt::AlignVCenter, label);
  EdgeLines(p, canvas.width(), canvas.height());
  return canvas;
}

void CUTalkEdit::InsertFileObject(const CString& name, const CString& sizeText, const CString& chatKey,
                                  const CString& path) {
  // Both values go into one arg call, so a "%2" inside a file name is kept as it is and not filled
  // with the size.
  const CString label = sizeText.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, sizeText);
  // The length before the insertion is the new object's character position, the one that
  // OpenLinkAt later compares with the click's.
  const LONG start = GetTextLengthEx();
  if (InsertBitmapObject(FileObjectPicture(label, name)) == 0) return;
  // The object counts as one character; marking just that one as a link makes the control report
  // clicks on it.
  SetSel(start, start + 1);
  CHARFORMAT2 link;
  link.dwMask = CFM_LINK;
  link.dwEffects = CFE_LINK;
  SetSelectionCharFormat(link);
  const LONG end = GetTextLengthEx();
  SetSel(end, end);
  auto record = std::make_unique<TELink>();
  record->start = start;
  record->chatKey = chatKey;
  record->name = name;
  // Only a bare name at first, which IsExistingAbsoluteFile refuses, until SetLinkFileName puts a
  // full path here.
  record->fileName = TalkEditFileName(path);
  links_.push_back(std::move(record));
}

void CUTalkEdit::LoadLatestNotice() {
  CStringTable rows;
  CDBEmulator::GetInstance().SelectTeamTalks(channelId_, rows, 0, 0, CString(), CString(), false);
  for (int row = 0; row < rows.GetSize(); ++row) {
    // The columns are writer id, writer name, chat key and content, so cells 3 and 2 are passed in
    // swapped order. Rows are added after the text already shown, and SetChannel must have run
    // first because the query uses channelId_.
    AppendChannelEntry(rows.GetCell(row, 0), rows.GetCell(row, 1), rows.GetCell(row, 3), rows.GetCell(row, 2));
  }
}

void CUTalkEdit::ClearText() {
  // With the writer forgotten, the next channel line gets its header back even if it falls in the
  // same minute.
  lastWriter_.clear();
  SetSel(0, -1);
  ReplaceSel(CString());
}

LRESULT CUTalkEdit::OnAppendChannelLine(WPARAM wParam, LPARAM) {
  const std::unique_ptr<TALK_RECORD> line = qv::TakePosted<TALK_RECORD>(wParam);
  // The record belongs to this handler and is freed on return; when none could be taken, nothing
  // is appended.
  if (line) AppendChannelEntry(line->talkerId, line->talkerName, line->content, line->chatId);
  return 0;
}

// ---- file objects ----

bool CUTalkEdit::SetLinkFileName(const CString& chatKey, const CString& path) {
  for (const auto& link : links_) {
    if (link->chatKey == chatKey) {
      link->fileName = path;
      return true;
    }
  }
  return false;
}

void CUTalkEdit::OnLinkNotify(NMHDR* header, LRESULT* result) {
  const auto* link = reinterpret_cast<const ENLINK*>(header);
  *result = 0;
  // EN_LINK also reports other mouse messages over the link; acting on the button's release alone
  // opens the file once per click.
  if (link->msg == WM_LBUTTONUP) OpenLinkAt(link->chrg.cpMin);
}

void CUTalkEdit::OpenLinkAt(LONG position) {
  TELink* found = nullptr;
  for (const auto& link : links_) {
    if (link->start == position) {
      // The records are held by unique_ptr, so this pointer stays good if lines that arrive during
      // the save dialog make links_ grow.
      found = link.get();
      break;
    }
  }
  if (found == nullptr) return;
  if (IsExistingAbsoluteFile(found->fileName)) {
    ShellOpenPathAsync(found->fileName);
    return;
  }
  const CString plainName = qv::PlainFileName(found->name);
  const CString inFolder = plainName.isEmpty() ? CString() : qv::JoinPath(GetTeamTalkDownloadFolder(), plainName);
  if (IsExistingAbsoluteFile(inFolder)) {
    ShellOpenPathAsync(inFolder);
    return;
  }
  const CString target = AskSavePath(TalkEditFileName(found->name));
  if (!target.isEmpty()) StartDownload(*found, target);
}

CString CUTalkEdit::AskSavePath(const CString& proposedName) {
  QFileDialog dialog(GetWidget());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets this one: "report" is saved as "report.txt".
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  // An existing file is chosen without a question about overwriting it.
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  if (qv::ExecFileDialog(dialog, proposedName) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return dialog.selectedFiles().first();
}

// The wait pop-up fetches the file into the chosen path and reports the end here
// (UM_WAIT_DOWNLOAD_DONE), where the line learns its path and the file is opened.
void CUTalkEdit::StartDownload(const TELink& link, const CString& target) {
  const QFileInfo chosen(target);
  const CString name = qv::PlainFileName(chosen.fileName());
  // Stops before any pop-up is made when the chosen path is relative or its last part gives no
  // plain file name.
  if (name.isEmpty() || !chosen.isAbsolute()) return;
  auto* popup = new CWaitDownloader();
  if (!popup->CreatePopup(this, link.chatKey, link.chatKey, qv::JoinPath(chosen.absolutePath(), name), m_hWnd)) {
    // The pop-up is deleted here only when its window could not be created.
    delete popup;
    return;
  }
  popup->ShowWindow(SW_SHOW);
  popup->UpdateWindow();
}

LRESULT CUTalkEdit::OnDownloadDone(WPARAM wParam, LPARAM) {
  const std::unique_ptr<WaitDownloadOutcome> outcome = qv::TakePosted<WaitDownloadOutcome>(wParam);
  if (!outcome) return 0;
  const CString& key = outcome->key;
  // A failed download puts a marker before the key: "[NotFound]abc" becomes "abc", the form that
  // the store and links_ use.
  const CString cleanKey = key.startsWith(kNotFound) ? key.mid(kNotFound.size()) : key;
  const CString& path = outcome->path;
  if (path.isEmpty()) {
    CWnd* parent = GetParent();
    CWnd* grandparent = parent != nullptr ? parent->GetParent() : nullptr;
    ShowAlertBox(QStringLiteral(u"서버에 파일이 존재하지 않습니다"),
                 grandparent != nullptr ? grandparent->GetSafeHwnd() : GetSafeHwnd());
    return 0;
  }
  // The store and the link both learn the path, so the next click on this object opens the local
  // file without a new download.
  CDBEmulator::GetInstance().UpdateTeamTalkContent(cleanKey, path);
  SetLinkFileName(cleanKey, path);
  // Runs backwards so that removing an entry does not shift those still to be checked.
  for (qsizetype i = openAfterDownload_.size() - 1; i >= 0; --i) {
    if (openAfterDownload_[i] == path) openAfterDownload_.removeAt(i);
  }
  ShellOpenPathAsync(path);
  return 0;
}

// ---- a channel file's upload ----

LRESULT CUTalkEdit::OnUploadDone(WPARAM wParam, LPARAM) {
  const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
  const CString& key = end.key;
  // An empty result means that the upload failed: the pending line is deleted from the store and
  // nothing is sent to the channel.
  if (end.result.isEmpty()) {
    CDBEmulator::GetInstance().DeleteChatContent(channelId_, key, false);
    const LONG end = GetTextLengthEx();
    SetSel(end, end);
    return 0;
  }
  const CString& path = end.result;
  const QFileInfo file(path);
  const qulonglong length = file.isFile() ? static_cast<qulonglong>(file.size()) : 0;
  const CString text = QStringLiteral("ATTACH://%1/%2").arg(length).arg(path);
  const CString sender = QStringLiteral("%1 %2 %3").arg(GetMyDeptName(), GetMyPosition(), GetMyName());
  CProcessor::GetInstance().SendTeamTalk(key, channelId_, sender, text, channelName_);
  return 0;
}
