#pragma once
// CSubCloudView: the cloud box tab ("클라우드"). Its list of tiles (cloud_list.h) fills
// the middle; above it seven toolbar buttons (up, upload, download, new folder,
// rename, delete, share settings), enabled as the list's state and the selected
// tiles' owners allow; below it the information area: name, kind, writer and the
// space used of the current folder or item. It turns the buttons and the list's menu
// commands into dialogs and cloud commands, and serves the cloud requests the main
// window's forwarder intake posts (cloud_tab_messages.h). It is the registered cloud
// tab while it exists.
//
// The choices that need a modal dialog (files, a folder, a save name, the upload
// menu) go through CloudTabChoices, the system's dialogs unless replaced.
#include <functional>

#include "files/cloud/cloud_list.h"
#include "files/cloud/cloud_tab_messages.h"
#include "ui/skin/drawn_texts.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/skin_button.h"

struct CloudTabChoices {
  // The files to upload; empty when cancelled.
  std::function<CStringArray(CWnd* parent)> chooseFiles;
  // A local folder; empty when cancelled.
  std::function<CString()> chooseFolder;
  // The local file to save the named item as, with the filter ("*.txt", or "" for
  // every file); empty when cancelled.
  std::function<CString(CWnd* parent, const CString& name, const CString& filter)> chooseSaveFile;
  // The upload menu at the cursor: 1000 "파일", 1001 "폴더", 0 dismissed.
  std::function<UINT(CWnd* owner)> chooseUploadKind;
};
// Empty members go back to the system's dialogs.
void SetCloudTabChoices(CloudTabChoices choices);

// The toolbar's ids are the list's cloud commands (CloudCommandIds, cloud_list.h).
class CSubCloudView : public CNaviTabView, public CloudCommandIds, public IDrawnTexts {
 public:
  static constexpr UINT kListId = 1000;
  static constexpr int kButtonCount = 7;

  struct ButtonEntry {
    UINT id;
    const char* image;
    const char16_t* tooltip;
    int x;
    int width;
    int action;  // the CloudAction that enables it
  };
  static const ButtonEntry kButtons[kButtonCount];

  CSubCloudView();
  ~CSubCloudView() override;

  void LoadCloudRoot();
  // Button 1007 shows only with USE_CLOUD_SHARED "Y".
  void ShowShareButtonBySetting();
  // Enables the buttons (and the list's file drops) as the list's state and the
  // selected tiles' owners allow.
  void UpdateToolbar(const CStringArray& ownerIds);
  CCloudList& List() { return list_; }
  CUSkinButton& Button(UINT id) { return buttons_[id - kUpCommand]; }
  // The four texts of the information area, as drawn.
  CStringArray InfoLines() const;
  // The four information texts where the bottom band draws them, each cut with "…".
  std::vector<DrawnText> DrawnTexts() const override;

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool CreateControls();
  void Layout(int cx, int cy);
  bool OnCommand(UINT id);
  void Upload();
  void Download();
  void NewFolder();
  void Rename();
  void OpenRenameDialog();
  void Delete();
  void OnNameEntered(const CString& name, const CStringArray& context);
  void OnConfirmAnswer(WPARAM answer, const CStringArray& context);
  void OnInfoText(const CString& text);
  void OnOpenRemote(UINT message, const CloudOpenRequest& request);
  bool InSharedFolder() const;
  void Notice(const CString& text);

  CCloudList list_;
  CUSkinButton buttons_[kButtonCount];
  CString title_;
  CString kind_;
  CString writer_;
  CString departmentUsed_;
  CString departmentTotal_;
  CString used_ = QStringLiteral("0");
  CString total_ = QStringLiteral("0");
  CUFont* infoFont_ = nullptr;
};

// The cloud page, created hidden under parent.
CNaviTabView* CreateCloudPage(CWnd* parent);
