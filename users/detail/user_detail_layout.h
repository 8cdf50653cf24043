#pragma once
// What the user detail window works out from a user's "#"-separated detail record
// and the site's settings before it draws anything: the padded items, the window
// sizes of both generations, the action buttons a viewer gets, the rows of the
// default and the configured layouts, the editable fields and the second look's extra
// extension numbers. Pure functions, so the rules stand apart from the widgets.
#include <functional>
#include <vector>

#include "platform/win_types.h"

// The record split at "#" and padded with empty items to at least minimum items.
CStringArray PaddedDetailItems(const CString& record, int minimum);

// ---- sizes ----
inline constexpr int kDetailWidth = 330;
inline constexpr int kDetailWidth2 = 360;
inline constexpr int kDetailHeight2 = 485;
// The first look's height before its content arrives: 165 with a configured
// layout, else 561, 30 more with a web page.
int FirstDetailHeight(bool configuredLayout, bool webPage);
// The default rows' height: the photo band (or only the title with the photo hidden),
// three section headers, four labelled rows and the button row.
int DefaultRowsHeight(bool photoHidden);
// The second look grows by 20 for two extra extensions and by 40 for three.
int ExtensionGrowth(int extensions);

// ---- the action buttons of the first look ----
struct DetailButtonRights {
  bool chatFunction = true;    // the tab configuration's chat bit
  bool noteFunction = true;    // its note bit
  bool useUc = false;          // the server's telephony option
  bool remoteAllowed = false;  // USE_REMOTE not "N", the record passes, the manager list allows
  bool ownRecord = false;      // the shown user is the viewer
  bool ownInfoEdit = false;    // the site lets users edit their own record here
  bool webPage = false;        // a web page replaces the native content (no buttons)
};
struct DetailButtons {
  bool chat = false;
  bool note = false;
  bool call = false;
  bool remote = false;
  bool operator==(const DetailButtons&) const = default;
};
DetailButtons DecideDetailButtons(const DetailButtonRights& rights);

// ---- rows ----
struct DetailRow {
  int kind = 1;  // 1 a section header, 2 a labelled row
  CString label;
  CString value;
};
// The default layout: phone (office D3, personal D5), e-mail (D4), other (duties D11).
std::vector<DetailRow> DefaultDetailRows(const CStringArray& items);

// One configured row: "label:index:lines".
struct ConfiguredRow {
  CString label;
  int index = 0;
  int lines = 1;
  int Height() const { return lines * 22 + 20; }
};
// Items that do not have exactly three parts are left out.
std::vector<ConfiguredRow> ParseDetailLayout(const CString& layoutText);
// The shown value of a configured row: the item (empty out of range), "****" for a
// user not public except in the first row, "<BR>" as line breaks.
CString ConfiguredRowValue(const CStringArray& items, const ConfiguredRow& row, bool firstRow, bool infoPublic);

// The editable fields of USER_INFO_EDIT: "label:placeholder" pairs.
struct EditableField {
  CString label;
  CString placeholder;
};
std::vector<EditableField> ParseEditableFields(const CString& editText);

// The address a submit posts to: "[ID]" the own id, each placeholder every time it
// occurs its UTF-8, URL-encoded value (fields given in order).
CString FillSubmitAddress(const CString& address, const CString& ownId,
                          const std::vector<std::pair<CString, CString>>& placeholderValues);

// ---- the second look ----
// The digits of a number, every other character dropped.
CString DigitsOf(const CString& number);
// D22 to D24 in order, empties and repeats skipped, each kept only with exactly seven
// digits (as written).
CStringArray ExtraExtensionNumbers(const CStringArray& items);
// A number is callable unless it has seven digits and its line is not idle ("1").
bool IsCallableNumber(const CString& number, const CString& phoneState);

// The second look's wrap of the duties: pieces end after a space or "/" (looked for
// among the next nine characters), before a line break, else after one character;
// a piece that makes the line wider than `width` starts the next line. Lines past
// `limit` are dropped (a negative limit keeps all); joined with line breaks.
CString WrapDetailText(const CString& text, int width, int limit, const std::function<int(const CString&)>& measure);
