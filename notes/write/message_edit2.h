#pragma once
// CMessageEdit2: the body of a note. Over the program's rich edit it turns files
// dropped on it and pictures pasted into it into attachment objects, each after the
// checks a note attachment must pass (name length, empty file, blocked extension,
// the note's total size), and lists the attachments a note being written carries.
#include "ui/list/rich_edit_ctrl.h"

class CMessageEdit2 : public CURichEditCtrl {
 public:
  // A received note's body takes no drops.
  int dropsDisabled = 0;
  // The large-attachment box is checked: no total-size limit.
  int skipSizeLimit = 0;

  // The full paths of the attachments added while writing that exist on disk, and
  // their total size in bytes.
  CStringArray GetLocalAttachments() const;
  qint64 GetLocalAttachmentsSize() const;

  // The checks of one file; a refusal shows its notice, except a blocked extension of
  // a drop, which is collected into refusedExtensions when given.
  bool AcceptFile(const CString& path, CStringArray* refusedExtensions);
  // The drop's files in order, then one notice naming the refused extensions.
  void AddDroppedFiles(const CStringArray& paths);

  // The clipboard's picture saved as "<chat temp>/<18-digit key>.jpg" and inserted
  // as a file object; a picture that cannot be saved is refused with a notice.
  BOOL PasteClipboardBitmap() override;
  // Where the next pasted picture is saved (tests point it at a place that fails).
  void SetPasteFolder(const CString& folder) { pasteFolder_ = folder; }

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnDroppedFiles(WPARAM wParam, LPARAM lParam);

 private:
  void Notice(const CString& text);
  CString pasteFolder_;
};
