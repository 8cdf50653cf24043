/*
 * Translates Qt key events into Windows virtual-key codes and keeps a table of the keys that are
 * down. An event yields a code from VirtualKeyFromEvent and a side from KeySideFromEvent;
 * NoteKeyDown and NoteKeyUp take both and update the table, which GetKeyState then reads. Shift,
 * Control and Alt occupy two slots, the generic code and the left or right one, and the two must
 * stay consistent.
 */
#include "platform/window/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <atomic>

namespace qv {
namespace {

struct KeyPair {
  int qt;
  UINT vk;
};

// Keys whose code is not the character itself.
constexpr KeyPair kSpecialKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB}, {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT}, {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU}, {Qt::Key_Pause, VK_PAUSE}, {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Hangul, VK_HANGUL}, {Qt::Key_Hangul_Hanja, VK_HANJA}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE}, {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END}, {Qt::Key_Home, VK_HOME}, {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP}, {Qt::Key_Right, VK_RIGHT}, {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT}, {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Meta, VK_LWIN}, {Qt::Key_Super_L, VK_LWIN}, {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Semicolon, VK_OEM_1}, {Qt::Key_Colon, VK_OEM_1}, {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS}, {Qt::Key_Comma, VK_OEM_COMMA}, {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS}, {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD}, {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2}, {Qt::Key_Question, VK_OEM_2}, {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3}, {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4}, {Qt::Key_Backslash, VK_OEM_5}, {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7}, {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Shifted digits on a US layout carry the digit's code, as on Windows.
constexpr KeyPair kShiftedDigits[] = {
    {Qt::Key_ParenRight, '0'}, {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'}, {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
};

// Covers the keys whose keypad code differs from the main block: Key_5 gives 0x60 + 5 = 0x65. For
// others, such as the keypad's Enter, 0 sends the caller on to the general tables.
UINT KeypadKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + static_cast<UINT>(qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
  }
}

// X11 keysyms and key codes of the right-hand members of the modifier pairs.
constexpr quint32 kKeysymShiftR = 0xffe2, kKeysymControlR = 0xffe4, kKeysymAltR = 0xffea;
constexpr quint32 kKeysymShiftL = 0xffe1, kKeysymControlL = 0xffe3, kKeysymAltL = 0xffe9;
constexpr quint32 kKeycodeShiftR = 62, kKeycodeControlR = 105, kKeycodeAltR = 108;

// Indexed by virtual-key code. Atomic elements let GetKeyState read the table from any thread
// without a lock.
std::array<std::atomic<bool>, 256> g_down{};

// The right-hand code is this value plus one (VK_LSHIFT 0xA0, VK_RSHIFT 0xA1), which the callers
// rely on; 0 means the key has no pair.
UINT LeftOf(UINT vk) {
  switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return 0;
  }
}

void SetDown(UINT vk, bool down) {
  if (vk < g_down.size()) g_down[vk] = down;
}

}  // namespace

UINT VirtualKeyFromQtKey(int qtKey, bool keypad) {
  if (keypad) {
    // The keypad goes first, since its digits would otherwise match the ordinary digit test.
    if (const UINT vk = KeypadKey(qtKey)) return vk;
  }
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
    return static_cast<UINT>(qtKey);  // Qt uses the ASCII codes, as Windows does
  }
  // Both ranges run without gaps, so an offset is enough: Key_F5 gives 0x70 + 4 = 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
  for (const KeyPair& k : kSpecialKeys) {
    if (k.qt == qtKey) return k.vk;
  }
  for (const KeyPair& k : kShiftedDigits) {
    if (k.qt == qtKey) return k.vk;
  }
  return 0;
}

UINT VirtualKeyFromEvent(const QKeyEvent& event) {
  return VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

KeySide KeySideFromEvent(const QKeyEvent& event) {
  const int key = event.key();
  if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_AltGr) {
    return KeySide::kNone;
  }
  if (key == Qt::Key_AltGr) return KeySide::kRight;
  const quint32 sym = event.nativeVirtualKey();
  // The keysym decides when it names a side; the key code is consulted only when it names neither,
  // and a pair key that stays undecided counts as left.
  if (sym == kKeysymShiftR || sym == kKeysymControlR || sym == kKeysymAltR) return KeySide::kRight;
  if (sym == kKeysymShiftL || sym == kKeysymControlL || sym == kKeysymAltL) return KeySide::kLeft;
  const quint32 code = event.nativeScanCode();
  if (code == kKeycodeShiftR || code == kKeycodeControlR || code == kKeycodeAltR) return KeySide::kRight;
  return KeySide::kLeft;
}

// A key of a pair sets two slots: right Ctrl marks 0x11 and 0xA3.
void NoteKeyDown(UINT vk, KeySide side) {
  SetDown(vk, true);
  if (const UINT left = LeftOf(vk)) SetDown(side == KeySide::kRight ? left + 1 : left, true);
}

void NoteKeyUp(UINT vk, KeySide side) {
  if (const UINT left = LeftOf(vk)) {
    // With both Shifts held, releasing the right one clears 0xA1, finds 0xA0 still set and leaves
    // 0x10 down.
    SetDown(side == KeySide::kRight ? left + 1 : left, false);
    // The generic code stays down while the other hand still holds its key.
    if (g_down[left] || g_down[left + 1]) return;
  }
  SetDown(vk, false);
}

void ResetKeyStates() {
  for (auto& d : g_down) d = false;
}

}  // namespace qv

short GetKeyState(int vk) {
  if (vk < 0 || vk >= 256) return 0;
  bool down = qv::g_down[static_cast<size_t>(vk)];
  // Modifiers pressed before any of our windows had focus are known to Qt only.
  if (!down && QGuiApplication::instance() != nullptr) {
    // Qt reports modifiers without a side, so only the three generic codes get this second chance;
    // VK_LSHIFT and its like rest on the table alone.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    if (vk == static_cast<int>(VK_SHIFT)) down = mods.testFlag(Qt::ShiftModifier);
    if (vk == static_cast<int>(VK_CONTROL)) down = mods.testFlag(Qt::ControlModifier);
    if (vk == static_cast<int>(VK_MENU)) down = mods.testFlag(Qt::AltModifier);
  }
  // 0x8000 as a short is negative, so callers may test the sign or the bit. The low toggle bit is
  // never set.
  return down ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int vk) { return GetKeyState(vk); }
