#pragma once
// The rows of the advanced page: for each setting its store (a section of Client.ini or
// Setting.ini, or a bare key of the settings table), its kind (a check of "Y"/"N" or
// one choice of a few), its built-in value, its label and choices, and when each
// generation lists it. A value read may carry a mark: "[H]" keeps the row hidden,
// "[D]" shows it greyed and fixed; the marked installed value wins over the user's.
#include <vector>

#include "platform/win_types.h"

inline constexpr short kOptionCheck = 1;
inline constexpr short kOptionChoice = 2;

struct CONFIGURATION_OPTION {
  CString configKey;  // "SECTION/KEY", or the bare settings-table key
  CString fileName;   // "Client.ini", "Setting.ini" or "CDBEmulator"
  short optionType = kOptionCheck;
  CString label;
  CStringArray choices;  // "VALUE\text"
  int flag = 0;
  CString value;  // without its mark, as read when the page was built
  CString mark;   // "[H]", "[D]" or empty
};

// What decides the rows besides the generation.
struct AdvancedOptionSwitches {
  int mainFunctions = 3;  // 1 chat, 2 notes
  bool telephony = false;
  int featureMask = 0x17;
  int noteVersion = 1;
  bool restrictsFiles = false;
  bool widePhotoOption = false;
  bool hideNameId = false;
  bool nameOnly = false;
  bool recipientList = false;
  bool site03 = false;
};
AdvancedOptionSwitches CurrentAdvancedOptionSwitches();

// The page's rows in the order they are shown (check rows before choice rows), each
// with its value read now.
std::vector<CONFIGURATION_OPTION> BuildAdvancedOptions(int generation, const AdvancedOptionSwitches& switches);

// Splits a read value into its mark and the rest.
void SplitOptionMark(const CString& text, CString* mark, CString* value);

// The rows whose change asks for a restart.
bool AdvancedOptionNeedsRestart(int generation, const CString& configKey);
