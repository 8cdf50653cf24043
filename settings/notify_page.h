#pragma once
// The Notify page ("알림/소리", page 3): which events raise a toast and which play a
// sound, what a toast shows, where it appears, how long it stays and which sound file
// plays, with one alert and one sound check per configured notification filter. Every
// value is NOTIFY/<key> through ReadSetting and WriteSetting, so the toasts and sounds
// read it at their next event. Apply writes every value shown and never asks for a
// restart; an empty delay is not written. Generation 1 draws skinned drop-down lists
// and leaves out the chat, note and call rows of switched-off functions; generation 2
// draws choice boxes with pop-up lists and always has its rows, team and broadcast
// alerts included. With no sound file the sound list is empty, listening does nothing
// and SOUND keeps its stored value.
#include <memory>
#include <vector>

#include "settings/settings_page.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

inline constexpr UINT ID_NOTIFY_SELECT = 1099;     // generation 2: 1104
inline constexpr UINT ID_NOTIFY_LISTEN = 1100;     // generation 2: 1103
inline constexpr UINT ID_NOTIFY_DISPLAY = 1005;    // generation 2: box button 1100
inline constexpr UINT ID_NOTIFY_POSITION = 1006;   // generation 2: box button 1101
inline constexpr UINT ID_NOTIFY_DELAY = 1007;
inline constexpr UINT ID_NOTIFY_SOUND = 1013;      // generation 2: box button 1102

class CConfigurationNotify : public CSettingsPage {
 public:
  explicit CConfigurationNotify(int generation = 1) : generation_(generation) {}

  int Apply() override;

  // The check box of a fixed NOTIFY key, or null when the page has none.
  CUSkinCheckBox* Check(const CString& key);
  int FilterCheckCount() const { return static_cast<int>(filterAlerts_.size() + filterSounds_.size()); }
  CUSkinCheckBox* FilterAlert(int index) { return filterAlerts_.at(static_cast<size_t>(index)).get(); }
  CUSkinCheckBox* FilterSound(int index) { return filterSounds_.at(static_cast<size_t>(index)).get(); }
  // The three choices: the text shown and the texts offered.
  CString DisplayText() const;
  CStringArray DisplayChoices() const { return displayChoices_; }
  void ChooseDisplay(const CString& text);
  CString PositionText() const;
  void ChoosePosition(const CString& text);
  CString SoundText() const;
  CStringArray SoundChoices() const { return sounds_; }
  void ChooseSound(const CString& text);
  CUSkinEdit& DelayEdit() { return delayEdit_; }
  bool SelectButtonShown() const;
  CString CheckCaption(const CString& key);
  void OnPlaySound();

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnCommand1099();
  void OnCommand1100();
  void OnCommand1101();
  void OnCommand1102();
  void OnCommand1103();
  void OnCommand1104();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 private:
  struct FixedCheck {
    CString key;
    CString defaultValue;
    CString value;
    std::unique_ptr<CUSkinCheckBox> box;
  };
  bool Second() const { return generation_ == 2; }
  bool CallRows() const;
  void CreateFixedChecks();
  void AddCheck(const CString& key, const CString& defaultValue, UINT id, const CString& caption);
  void CreateChoices();
  void CreateFilterChecks();
  void CreateLabels();
  void LoadValues();
  CString SystemAlertCaption() const;
  FixedCheck* Fixed(const CString& key);
  void LayoutFirstGeneration(int cx, int cy);
  void LayoutSecondGeneration(int cx, int cy);
  void AskForHeight(int cy, int y);
  void TrackBox(CUSkinButton& button, const CRect& box, int widenLeft, const CStringArray& items, CString* text);
  void OpenSystemNotifySelect();

  int generation_;
  std::vector<FixedCheck> checks_;
  std::vector<std::unique_ptr<CUSkinCheckBox>> filterAlerts_;
  std::vector<std::unique_ptr<CUSkinCheckBox>> filterSounds_;
  CStringArray displayChoices_;
  CStringArray positionChoices_;
  CStringArray sounds_;
  CString alertShow_, alertPosition_, alertDelay_, sound_;
  // Generation 1's lists, generation 2's boxes.
  CUDropDownList displayList_, positionList_, soundList_;
  CString displayText_, positionText_, soundText_;
  CRect displayBox_{199, 172, 378, 202};
  CRect positionBox_{199, 207, 378, 237};
  CRect soundBox_{199, 333, 308, 363};
  CUSkinButton displayButton_, positionButton_, soundButton_;
  CUSkinEdit delayEdit_;
  CUSkinButton selectButton_, listenButton_;
  CUSkinLabel alertHeading_, showHeading_, soundHeading_;
  CUSkinLabel displayLabel_, positionLabel_, delayLabel_, delayUnit_, soundLabel_;
  CUFont* pageFont_ = nullptr;
};

class CConfigurationNotify2 : public CConfigurationNotify {
 public:
  CConfigurationNotify2() : CConfigurationNotify(2) {}
};

// "USER_MESSAGE", "USER" or "NO" of a display choice, and the choice of a stored value
// among the offered ones.
CString AlertShowOfChoice(const CString& choice);
CString DisplayChoiceOfAlertShow(const CString& stored, const CStringArray& choices);
