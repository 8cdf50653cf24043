/*
 * Lays chat lines and notes out in a rich edit and sends the result to a printer. Indent, Insert
 * and CaretToEnd write at the current selection, so the Append methods depend on the order of
 * their calls. A chat line is added after what is there, while both note methods clear the edit
 * first. PrintDocument asks for the printer and hands it to PrintTo; the image functions split the
 * work the same way but draw the file without the edit.
 */
#include "ui/list/print_edit.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

#include "common/attachment_names.h"
#include "common/json_helpers.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/date_display.h"
#include "common/message_markup.h"
#include "common/text_escapes.h"
#include "common/user_folders.h"
#include "storage/db_emulator.h"

namespace {

CString AmPm(int hour) { return hour < 12 ? QStringLiteral(u"오전") : QStringLiteral(u"오후"); }

// Heights are in twips, 20 to a point, so 180 is 9 points and 160 is 8. Italic and underline are
// in the mask without their effect bits, which turns them off instead of leaving what the
// selection had.
CHARFORMAT2 PrintFormat(bool bold, int twips) {
  CHARFORMAT2 cf;
  cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  cf.dwEffects = bold ? CFE_BOLD : 0;
  cf.crTextColor = RGB(0, 0, 0);
  cf.yHeight = twips;
  cf.szFaceName = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  return cf;
}

// An entry of a slash list that holds a "\" after its first character.
bool HasBackslashPart(const CString& entry) { return entry.indexOf(QLatin1Char('\\'), 1) > 0; }

}  // namespace

CString FormatPrintTimeStamp(const CString& timeKey) {
  // The hour passes through an int and loses its leading zero, so "09" prints as 9, while
  // FormatPrintDate prints both digits of the key. Both keep the 24-hour value beside the morning
  // or afternoon word.
  const int hour = timeKey.mid(8, 2).toInt();
  return QStringLiteral("[ %1 %2:%3 %4-%5-%6 ]")
      .arg(AmPm(hour))
      .arg(hour)
      .arg(timeKey.mid(10, 2), timeKey.mid(0, 4), timeKey.mid(4, 2), timeKey.mid(6, 2));
}

CString FormatPrintDate(const CString& timeKey) {
  return QStringLiteral(u"%1년 %2월 %3일 %4 %5:%6")
      .arg(timeKey.mid(0, 4), timeKey.mid(4, 2), timeKey.mid(6, 2), AmPm(timeKey.mid(8, 2).toInt()),
           timeKey.mid(8, 2), timeKey.mid(10, 2));
}

// Links in the edit are protected and CURichEditCtrl::OnProtected refuses some changes to them, so
// the event is masked while the whole text is replaced by nothing. The former mask is put back
// afterwards.
void CUPrintEdit::ClearText() {
  SetSel(0, -1);
  const DWORD events = GetEventMask();
  SetEventMask(events & ~ENM_PROTECTED);
  ReplaceSel(CString());
  SetEventMask(events);
}

namespace {

void Indent(CUPrintEdit& edit, LONG twips, bool left) {
  PARAFORMAT2 para;
  para.dwMask = PFM_STARTINDENT | (left ? PFM_ALIGNMENT : 0);
  para.dxStartIndent = twips;
  para.wAlignment = PFA_LEFT;
  edit.SetParaFormat(para);
}

void Insert(CUPrintEdit& edit, const CString& text, bool bold, int twips) {
  edit.SetSelectionCharFormat(PrintFormat(bold, twips));
  edit.ReplaceSel(text);
}

void CaretToEnd(CUPrintEdit& edit) { edit.SetSel(edit.GetTextLength(), edit.GetTextLength()); }

}  // namespace

void CUPrintEdit::AppendChatLineForPrint(const CString& sender, const CString& timeKey, const CString& content) {
  CString shown = content;
  if (IsJsonText(shown)) shown = GetJsonString(shown, QStringLiteral("filename"));
  CaretToEnd(*this);
  Indent(*this, 0, false);
  Insert(*this, sender + QStringLiteral("  "), true, 180);
  Insert(*this, FormatPrintTimeStamp(timeKey), false, 160);
  Insert(*this, QStringLiteral("\r\n"), false, 180);
  Indent(*this, 200, false);
  // Tokens become objects only in the text branch, once the text is in the edit. In the other
  // branch mid(7) drops the seven characters of "$IMAGE$" and leaves the picture's path.
  if (!shown.startsWith(QLatin1String("$IMAGE$"))) {
    Insert(*this, shown + QStringLiteral("\r\n\r\n"), false, 180);
    ConvertTokensToObjects();
  } else {
    InsertScaledPicture(shown.mid(7));
    Insert(*this, QStringLiteral("\r\n\r\n\r\n"), false, 180);
  }
  CaretToEnd(*this);
}

void CUPrintEdit::AppendSimpleNoteForPrint(const CString&, const CString& subject, const CString& sender,
                                           const CString& timeKey, const CString& body) {
  ClearText();
  Indent(*this, 0, true);
  Insert(*this, QStringLiteral(u"제 목 : ") + subject + QStringLiteral("\r\n"), true, 180);
  Insert(*this, QStringLiteral(u"발신자 : ") + sender + QStringLiteral("\r\n"), true, 180);
  Insert(*this, QStringLiteral(u"발신일시 : ") + FormatPrintDate(timeKey) + QStringLiteral("\r\n"), true, 180);
  // Without this the body would start from the bold of the heading lines.
  SetSelectionCharFormat(PrintFormat(false, 180));
  AppendTextWithEmoticons(body);
}

void CUPrintEdit::AppendNoteForPrint(const CString& noteId, const CString& subject, const CString& sender,
                                     const CString& timeKey, const CString& receivers, const CString& attachments,
                                     const CString& body) {
  ClearText();
  Indent(*this, 0, true);
  CString from = sender;
  from.replace(QLatin1Char('#'), QLatin1Char(' '));
  Insert(*this, QStringLiteral(u"제 목 : ") + subject + QStringLiteral("\r\n"), true, 180);
  Insert(*this, QStringLiteral(u"발신자 : ") + from + QStringLiteral("\r\n"), true, 180);
  Insert(*this, QStringLiteral(u"발신일시 : ") + FormatPrintDate(timeKey) + QStringLiteral("\r\n"), true, 180);

  // Pictures shown inside the body print from their downloaded copies.
  CStringArray shownFiles;
  // An entry is a path, a backslash and a size. "a\plan.doc\2048" gives the path "a\plan.doc", the
  // size "2048" and the name "plan.doc"; with no folder, lastIndexOf returns -1 and mid(0) keeps
  // the whole path as the name.
  for (const CString& entry : attachments.split(QLatin1Char('/'))) {
    if (!HasBackslashPart(entry)) continue;
    const CString path = entry.left(entry.lastIndexOf(QLatin1Char('\\')));
    const CString size = entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1);
    const CString name = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    shownFiles << QStringLiteral("%1 (%2)").arg(name, FormatFileSize(size));
    // The file is already in the printed list here; this decides only about the picture. It goes
    // on for names beginning with "(그림" and for names the body mentions as note id, colon, name.
    if (!name.startsWith(QStringLiteral(u"(그림")) && !body.contains(noteId + QLatin1Char(':') + name)) continue;
    const CString folder = NoteDownloadFolder(noteId);
    const CString copy = folder + QLatin1Char('/') + name;
    if (!folder.isEmpty() && IsPlainAttachmentName(name) && QFileInfo::exists(copy)) {
      // The token is the name without its extension, "chart.png" giving "chart". With dot > 0 a
      // name whose one dot comes first keeps its full text instead of becoming empty.
      const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
      AddPictureToken(dot > 0 ? name.left(dot) : name, copy);
    }
  }

  const CString showReceivers = ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("USE_RECEIVER_FROM_PRINT"),
                                              QStringLiteral("Client.ini"), QStringLiteral("N"));
  if (showReceivers != QLatin1String("N")) {
    CString list = receivers;
    list.replace(QLatin1Char('#'), QLatin1Char(' '));
    CStringArray shown;
    for (const CString& entry : list.split(QLatin1Char('/'))) {
      if (!HasBackslashPart(entry)) continue;
      const qsizetype cut = entry.indexOf(QLatin1Char('\\'), 1);
      const CString userId = entry.left(cut);
      CString display = entry.mid(cut + 1);
      const int isPublic = userInfoPublic ? userInfoPublic(userId) : CDBEmulator::GetInstance().GetUserInfoPublic(userId);
      // A user who is not public is cut at the first space after the first character and gets four
      // asterisks: "Kim Sales" becomes "Kim****". The # signs were turned into spaces above, so
      // they count as such a cut too.
      if (isPublic == 0) {
        const qsizetype space = display.indexOf(QLatin1Char(' '), 1);
        if (space > 0) display = display.left(space) + QStringLiteral("****");
      }
      shown << display;
    }
    Insert(*this, QStringLiteral(u"수신자 : ") + EscapeReservedChars(shown.join(QStringLiteral(", ")), 15, false) +
                      QStringLiteral("\r\n"),
           true, 180);
  }
  Insert(*this, QStringLiteral(u"첨부파일 : ") + shownFiles.join(QStringLiteral(", ")) + QStringLiteral("\r\n\r\n"), true,
         180);
  SetSelectionCharFormat(PrintFormat(false, 180));
  const qsizetype rtf = body.indexOf(QLatin1String("{RTF}"));
  if (rtf > 0) AppendRtfOrText(body.mid(rtf + 5));
  else AppendTextWithEmoticons(body);
}

BOOL CUPrintEdit::PrintTo(QPrinter& printer) {
  QTextEdit* edit = TextEdit();
  if (edit == nullptr) return FALSE;
  // The tokens stand in for the objects, which plain text cannot hold. The new document has to be
  // given the edit's default font, as it does not share it by itself.
  if (qv::SiteValues().Get(&SiteEditionValues::plainTextPrint)) {
    QTextDocument plain;
    plain.setDefaultFont(edit->document()->defaultFont());
    plain.setPlainText(GetTextWithObjectTokens());
    plain.print(&printer);
    return TRUE;
  }
  edit->document()->print(&printer);
  return TRUE;
}

BOOL CUPrintEdit::PrintDocument() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, GetWidget());
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  return PrintTo(printer);
}

BOOL PrintImageTo(const CString& imagePath, QPrinter& printer) {
  const QImage image(imagePath);
  // Checked before the painter opens the printer, so an unreadable file starts no print job.
  if (image.isNull()) return FALSE;
  QPainter painter(&printer);
  const QRect page = painter.viewport();
  // Only a picture larger than the page is scaled, keeping its shape: 8000 x 3000 on a page of
  // 4000 x 6000 becomes 4000 x 1500. A smaller one is drawn with one image pixel to one printer
  // pixel.
  const bool tooLarge = image.width() > page.width() || image.height() > page.height();
  const QSize size = tooLarge ? image.size().scaled(page.size(), Qt::KeepAspectRatio) : image.size();
  painter.drawImage(QRect(page.topLeft(), size), image);
  return TRUE;
}

BOOL PrintImageFile(const CString& imagePath, HWND, CWnd* parent) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent != nullptr ? parent->GetWidget() : nullptr);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  return PrintImageTo(imagePath, printer);
}
