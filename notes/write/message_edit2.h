#pragma once
// CMessageEdit2: the body of a note. Over the program's rich edit it turns files
// dropped on it and pictures pasted into it into attachment objects, each after the
// checks a note attachment must pass (name length, empty file, blocked extension,
// the note's total size), and lists the attachments a note being written carries.
// Pictures may show inline (the preview form) instead of as file icons; a cloud
// forwarder's shortcut dropped on it becomes "[CLOUD<type>]folder/name" entries.
#include "ui/list/rich_edit_ctrl.h"

class CMessageEdit2 : public CURichEditCtrl {
 public:
  // A received note's body takes no drops.
  int dropsDisabled = 0;
  // The large-attachment box is checked: no total-size limit.
  int skipSizeLimit = 0;
  // Pictures are inserted as inline previews; otherwise every file as an icon.
  int previewMode = 1;
  // The shown note's key, given to objects carrying the writing placeholder when the
  // preview form changes.
  CString messageId;

  int IsPreviewMode() const { return previewMode; }
  // Flips previewMode and puts every file object back in the other form.
  void TogglePreviewMode();
  // One attachment: a picture (not a cloud entry) as a preview at most half the
  // client width, anything else as a file object. fileItem is "path[|name|time]".
  void InsertFileWithPreview(const CString& fileItem, BOOL ownLine, BOOL atSavedCaret, const CString& noteKey,
                             const CString& sizeText);
  // A local file added while writing, in the body's current form.
  void InsertAttachment(const CString& path, BOOL ownLine, BOOL atSavedCaret, const CString& sizeText);
  // The file objects of the body: per object the referenced path (the name field of
  // an uploaded one), its note key and, when names is given, its file name.
  int CollectFileLinks(CStringArray& paths, CStringArray& keys, BOOL picturesOnly, CStringArray* names) const;
  // After an upload: the object of that file names the local copy with its time, and
  // the stored body of the note follows. Returns the number of objects.
  int RelinkUploadedFile(const CString& noteKey, const CString& fileName, const CString& localName,
                         const CString& localPath, const CString& extra);
  // The entries of a cloud forwarder's shortcut ("[CLOUD<type>]folder/name"); 0 for a
  // shortcut of any other program.
  static int ParseCloudShortcut(const CString& shortcut, CStringArray& entries);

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
  void InsertFileToken(const CString& fileItem, const CString& key) override;

 private:
  void Notice(const CString& text);
  // The checks before the total size: name length, empty file, blocked extension.
  bool PassesFileChecks(const CString& path, CStringArray* refusedExtensions);
  bool WithinTotalSize(qint64 size);
  bool UnpackDrmDocument(const CString& path, CString& used);
  void RelinkStoredBody(const CString& noteKey, const CString& objectKey, const CString& fileName,
                        const CString& encoded);
  CString pasteFolder_;
};
