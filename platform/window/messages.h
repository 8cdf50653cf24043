/*
 * Gives window code the vocabulary of the Win32 message model on top of Qt types. A message is a
 * number with two words, wParam and lParam: small values are packed into those words, larger ones
 * travel as a pointer to one of the records further down. Notification records begin with an
 * NMHDR, so a receiver reads the header's code first and then casts to the full record that the
 * code implies. Some groups of constants are bits to be combined, others plain numbers to be
 * compared whole, and the same value often returns in another group, so a constant has meaning
 * only in the field it was made for.
 */
#pragma once
// Window message numbers, notification codes, styles and the records that messages
// carry. The numbers are the ones the client's code and its peers use, so that a
// message that crosses a process or is stored keeps its meaning.
#include "platform/geometry.h"
#include "platform/threads.h"
#include "platform/win_types.h"

class CWnd;
class CScrollBar;
// The records below hold only pointers to CDC and QPainter, so these declarations are enough and
// the header needs no painting include for them.
class CDC;
class QPainter;

// ---- Messages -------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
// wParam is a virtual key code, not a character; CDialog::PreTranslateMessage compares it with
// VK_RETURN and VK_ESCAPE.
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
// Sent by CDialog::CreateFromTemplate once the template's controls exist and before the window is
// shown. A nonzero result asks the dialog to choose the first focus itself.
constexpr UINT WM_INITDIALOG = 0x0110;
// wParam packs the sender's id in the low word and the notification code in the high word.
// EN_CHANGE from control 100 is 0x03000064; a click on IDOK is just 1, as BN_CLICKED is 0.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
// Each button takes three numbers in a row, down, up and double click, so the right button's are
// the left's plus 3 and the middle's plus 6.
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_SIZING = 0x0214;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_MOVING = 0x0216;
constexpr UINT WM_POWERBROADCAST = 0x0218;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_EXITSIZEMOVE = 0x0232;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;

// Control messages the client sends to the standard controls.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;

// ---- Notification codes (WM_COMMAND high word, NMHDR code) ----------------------
constexpr UINT BN_CLICKED = 0;
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_MAXTEXT = 0x0501;
// Codes are unique only within one kind of control: 1 is also STN_DBLCLK, and 5 is both
// CBN_EDITCHANGE and BN_DOUBLECLICKED. A handler must know from the id what sent the command.
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;

// Notification codes count down from zero in unsigned arithmetic, which wraps by definition: with
// a 32-bit UINT, NM_CLICK is 0xFFFFFFFE. Keep them in a UINT; widened to a signed 64-bit value the
// code becomes 4294967294 and no longer equals -2.
constexpr UINT NM_FIRST = 0U;
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RETURN = NM_FIRST - 4;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;
// Each family counts down from its own base, which keeps the codes apart: LVN_ITEMCHANGED is -101
// wrapped (0xFFFFFF9B), while HDN_ITEMCLICK is -322 wrapped. One switch on NMHDR::code can
// therefore hold cases of several families.
constexpr UINT LVN_FIRST = 0U - 100U;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
constexpr UINT HDN_FIRST = 0U - 300U;
constexpr UINT HDN_ITEMCLICKW = HDN_FIRST - 22;
constexpr UINT HDN_ITEMCLICK = HDN_ITEMCLICKW;
constexpr UINT MCN_FIRST = 0U - 746U;
constexpr UINT MCN_SELCHANGE = MCN_FIRST - 3;  // as the common controls of version 6 number it
constexpr UINT MCN_SELECT = MCN_FIRST;
constexpr UINT TRBN_FIRST = 0U - 1501U;

// Scroll and track-bar codes (WM_HSCROLL / WM_VSCROLL low word).
constexpr UINT SB_LINEUP = 0;
// Left shares its value with up, and right with down. The message, WM_HSCROLL or WM_VSCROLL, tells
// the direction, not the code.
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_ENDSCROLL = 8;
// These equal the SB_ codes value for value from 0 to 8, so one scroll handler can serve both
// scroll bars and track bars.
constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;
// These name a bar, not a scroll action, though the values 0 to 2 are also SB_LINEUP, SB_LINEDOWN
// and SB_PAGEUP.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

// ---- Window styles --------------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// This is the top bit of 32, so a style kept in a signed LONG, as in CREATESTRUCT, turns negative.
// Test it with a mask, not with a comparison to zero such as style > 0.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Equals WS_BORDER | WS_DLGFRAME. A plain nonzero test of style & WS_CAPTION also passes for a
// window with only a border; compare the masked value with WS_CAPTION itself.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_TABSTOP have the same bits as WS_MINIMIZEBOX and WS_MAXIMIZEBOX. They are read
// as the first pair on a control inside a dialog and as the second on a framed window, so the kind
// of window must be known before testing them.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Comes to 0x00CF0000.
constexpr DWORD WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Extended styles live in a word of their own (CREATESTRUCT::dwExStyle) and reuse the bits of the
// WS_ styles: WS_EX_CONTROLPARENT has the value of WS_TABSTOP. Never or the two sets together.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_LAYERED = 0x00080000;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
// The button kinds are numbers, not flags: BS_OWNERDRAW (0xB) contains the bit of BS_CHECKBOX
// (0x2). Mask the style with this and compare the result for equality.
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
// A bit that stands beside the check value: a state of 5 is a checked button that is being held
// down.
constexpr int BST_PUSHED = 4;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Combo box styles and messages (texts travel as const CString*).
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// Has the bits of both kinds above it, so style & CBS_DROPDOWN is nonzero here too. Compare the
// low two bits as a number to tell the three kinds apart.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
// Index 0 is a real item, so test a returned index against this value rather than for zero.
constexpr int CB_ERR = -1;

// Static styles.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_OWNERDRAW = 0xD;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;

// List view, header, track bar and scroll bar styles.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
// Extended list styles are a separate word from the LVS_ ones: LVS_EX_GRIDLINES has the same value
// as LVS_REPORT.
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
// Horizontal is the absence of the vertical bit, for track bars and scroll bars alike. It cannot
// be tested with a mask; test for TBS_VERT or SBS_VERT instead.
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

// ---- ShowWindow, SetWindowPos, WM_SIZE, WM_ACTIVATE -------------------------------
constexpr int SW_HIDE = 0;
// Show commands are numbers to pass one at a time: SW_SHOWMAXIMIZED (3) is not a mix of 1 and 2.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// Most of these flags hold something back, so passing 0 applies position, size and stacking order
// together. SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE (0x0013) changes the stacking order alone.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// Insert-after values of SetWindowPos (never a live handle: handles start far above).
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
// HWND is an integer type here, so the model's -1 and -2 are written as the two highest unsigned
// 32-bit values. HWND_TOP above is the same 0 that stands for no window elsewhere, so an
// insert-after left at zero means the top.
constexpr HWND HWND_TOPMOST = 0xFFFFFFFFu;
constexpr HWND HWND_NOTOPMOST = 0xFFFFFFFEu;

constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
// Zero is the only inactive state, so a handler that does not care how the window was activated
// can test for nonzero.
constexpr UINT WA_INACTIVE = 0;
constexpr UINT WA_ACTIVE = 1;
constexpr UINT WA_CLICKACTIVE = 2;

// Mouse key flags of mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
// Bits that add up: a left drag with Ctrl held carries 0x0009.
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;
// The distance of one notch of an ordinary wheel. Finer wheels report parts of it, so add up the
// deltas before dividing: three events of 40 make one step, while dividing each of them alone
// gives 0.
constexpr int WHEEL_DELTA = 120;

// Hit-test codes.
constexpr int HTERROR = -2;
// Hit-test results can be negative, so keep them in a signed type.
constexpr int HTTRANSPARENT = -1;
constexpr int HTNOWHERE = 0;
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
// The sides and corners run without a gap from 10 to 17, so a range test from HTLEFT to
// HTBOTTOMRIGHT covers the whole sizing border.
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;

// Mouse tracking.
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
// Combined with the kind of tracking to stop: TME_CANCEL | TME_LEAVE is 0x80000002.
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

// Dialog results.
constexpr int IDOK = 1;
// Results are control ids as well: CDialog treats a click from id 1 as OK and from id 2 as Cancel.
// All are positive, so none is mistaken for the -1 that DoModal returns when the dialog could not
// be made.
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Owner-draw: control types, actions and item states of WM_DRAWITEM/WM_MEASUREITEM.
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODT_STATIC = 5;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;
constexpr UINT ODS_HOTLIGHT = 0x0040;

// Layered windows.
constexpr DWORD LWA_COLORKEY = 0x00000001;
constexpr DWORD LWA_ALPHA = 0x00000002;

// ---- Records carried by messages -------------------------------------------------
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HWND hwndParent = 0;
  // Height stands before width, and y before x. A positional initialiser written in the usual x,
  // y, width, height order would swap them, so set these fields by name.
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  CString lpszName;
  CString lpszClass;
  DWORD dwExStyle = 0;
  UINT_PTR hMenu = 0;  // the control id of a child window
};
using LPCREATESTRUCT = CREATESTRUCT*;

// Carried by WM_GETMINMAXINFO as a pointer the handler writes through: the limits it changes are
// its answer.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

// Has to stay the first member of each notification record. Only then does a pointer to the record
// also point to its header, which is what makes the cast from LPNMHDR to the full record work.
struct NMHDR {
  HWND hwndFrom = 0;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
using LPNMHDR = NMHDR*;

// WM_COPYDATA's record. Between processes only dwData and the bytes travel.
struct COPYDATASTRUCT {
  UINT_PTR dwData = 0;
  // Counts bytes, not characters: a text of five UTF-16 units needs 10.
  DWORD cbData = 0;
  void* lpData = nullptr;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

// WM_DRAWITEM's record. The painter is active on the control for the whole call;
// hDC is the drawing layer's DC over it when that layer installed its factory
// (see qv::SetPaintDcFactory in wnd.h), null otherwise.
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  // A set of ODS_ bits, so test them one by one: a pressed button with the focus has 0x0011.
  UINT itemState = 0;
  HWND hwndItem = 0;
  CDC* hDC = nullptr;
  QPainter* painter = nullptr;
  RECT rcItem;
  UINT_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// WM_MEASUREITEM's record (owner-drawn menu items).
struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  // Width and height are the handler's answer; the other fields tell it which item is being asked
  // about.
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  ULONG_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

struct TRACKMOUSEEVENT {
  // Preset, so a caller that default-constructs the record need not fill it; SCROLLINFO does the
  // same.
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = 0;
  DWORD dwHoverTime = HOVER_DEFAULT;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// One message as the message pump sees it (PreTranslateMessage). pt is in screen
// coordinates, as GetMessagePos gives it.
struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};
using LPMSG = MSG*;

// Notification records of the standard controls.
struct NMLISTVIEW {
  NMHDR hdr;
  // -1 means no row, as for a click on the empty area of the list. Check it before using it as an
  // index, since 0 is the first row.
  int iItem = -1;
  int iSubItem = 0;
  // Compare new with old to see what changed: new 0x0003 and old 0 means the row has just gained
  // both focus and selection, while a row losing the selection has LVIS_SELECTED only in the old
  // state.
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
};
// Repeats the fields of NMLISTVIEW in the same order and adds the key flags, but is not derived
// from it; a field added to one is not added to the other.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem = -1;
  int iSubItem = 0;
  UINT uNewState = 0;
  UINT uOldState = 0;
  UINT uChanged = 0;
  POINT ptAction;
  LPARAM lParam = 0;
  UINT uKeyFlags = 0;
};
// Names the key but no row, so a handler that acts on an item has to ask the list which one is
// selected.
struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};
struct NMHEADER {
  NMHDR hdr;
  int iItem = -1;
  int iButton = 0;
};
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
// LVIF_ bits say which fields of an item are meant, LVIS_ bits are the states themselves. The
// values overlap (LVIF_TEXT equals LVIS_FOCUSED), so the two must not be exchanged.
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVNI_ALL = 0;
constexpr int LVNI_SELECTED = 2;

// The month calendar's selection change; its days are SYSTEMTIME (threads.h).
struct NMSELCHANGE {
  // Named nmhdr, unlike hdr in the other records, but first in the record as they require.
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};

// Custom draw (NM_CUSTOMDRAW), as the track bar sends it.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
// Comes to 0x00010001. A test of stage & CDDS_PREPAINT matches the whole control's stage and the
// item's alike, so compare dwDrawStage for equality.
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
// Returned for CDDS_PREPAINT to be asked about the parts as well. The item stages then name a part
// in dwItemSpec, and answering CDRF_SKIPDEFAULT there tells the control that the handler has
// painted that part itself.
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_DISABLED = 0x0004;
constexpr UINT CDIS_FOCUS = 0x0010;
constexpr UINT CDIS_HOT = 0x0040;
constexpr UINT_PTR TBCD_TICS = 0x0001;
constexpr UINT_PTR TBCD_THUMB = 0x0002;
// Part numbers, not bits: 3 is the channel, not ticks and thumb together.
constexpr UINT_PTR TBCD_CHANNEL = 0x0003;
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage = 0;
  CDC* hdc = nullptr;          // the drawing layer's DC over `painter`, when installed
  RECT rc;
  UINT_PTR dwItemSpec = 0;
  UINT uItemState = 0;
  LPARAM lItemlParam = 0;
  QPainter* painter = nullptr;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// Scroll bar information.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_TRACKPOS = 0x0010;
// Comes to 0x0017.
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  // Names the fields that a call reads or fills. It starts at 0, which selects none, so set it
  // before each use.
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  // The range includes nMax, and the page takes up part of it: with 0 to 99 and a page of 10, the
  // highest position the thumb reaches is 99 - 10 + 1 = 90.
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;

// Message box types and results.
constexpr UINT MB_OK = 0x0000;
// The button set is a number in the low four bits and the icon a number in the next four, so
// MessageBox masks with 0xF and 0xF0 before comparing. MB_ICONWARNING (0x30) has the bits of both
// the error and the question icon. MB_DEFBUTTON2 and MB_TOPMOST are tested as single bits.
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_TOPMOST = 0x00040000;
