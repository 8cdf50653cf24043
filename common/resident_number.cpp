#include "common/resident_number.h"

#include <array>
#include <deque>

#include "common/text_convert.h"

namespace {

constexpr int kDigits = 13;
constexpr int kLongestSpan = 57;  // characters from the first digit to the last

struct FoundDigit {
  int value;
  std::int32_t textPosition;
  int countedPosition;  // within the piece, carriage returns not counted
};

std::deque<FoundDigit> DigitsOf(const CString& piece, std::int32_t pieceOffset) {
  std::deque<FoundDigit> digits;
  int counted = 0;
  for (int i = 0; i < piece.size(); ++i) {
    const QChar c = piece[i];
    if (c >= '0' && c <= '9') digits.push_back({c.unicode() - '0', pieceOffset + i, counted});
    if (c != '\r') ++counted;
  }
  return digits;
}

int Distance(const std::deque<FoundDigit>& digits, size_t from, size_t to) {
  return digits[to].countedPosition - digits[from].countedPosition;
}

// Six adjacent digits, at most one character, seven adjacent digits somewhere in the piece.
bool HasNumberShape(const std::deque<FoundDigit>& digits) {
  const size_t n = digits.size();
  if (n < kDigits) return false;
  for (size_t j = 5; j + 8 <= n; ++j) {
    if (Distance(digits, j - 5, j) == 5 && Distance(digits, j, j + 1) <= 2 && Distance(digits, j + 1, j + 7) == 6) {
      return true;
    }
  }
  return false;
}

bool MonthPasses(int d2, int d3) { return d2 == 0 || (d2 == 1 && d3 <= 2); }

bool DayPasses(int year, int month, int d4, int d5) {
  if (d4 == 0 || d4 == 1) return true;
  if (d4 == 2) return !(month == 2 && year % 4 != 0 && d5 == 9);
  if (month == 0) return true;
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
      return d4 == 3 && (d5 == 0 || d5 == 1);
    case 4: case 6: case 9: case 11:
      return d4 == 3 && d5 == 0;
    default:
      return false;
  }
}

bool CheckDigitPasses(const std::deque<FoundDigit>& digits) {
  static constexpr std::array<int, 12> kWeights{2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
  int sum = 0;
  for (size_t i = 0; i < kWeights.size(); ++i) sum += digits[i].value * kWeights[i];
  return (11 - sum % 11) % 10 == digits[12].value;
}

bool IsNumberAtFront(const std::deque<FoundDigit>& d) {
  const int month = d[2].value * 10 + d[3].value;
  const int year = d[0].value * 10 + d[1].value;
  return MonthPasses(d[2].value, d[3].value) && DayPasses(year, month, d[4].value, d[5].value) && CheckDigitPasses(d);
}

}  // namespace

int FindNumberPatterns(const CString& text, std::vector<std::int32_t>& positions, const CString& separator,
                       std::vector<std::int32_t>* pieces) {
  CStringArray parts;
  if (separator.isEmpty()) {
    parts << text;
  } else {
    SplitString(text, parts, separator);
  }
  bool found = false;
  std::int32_t offset = 0;
  for (int k = 0; k < parts.size(); ++k) {
    const CString& piece = parts[k];
    const std::int32_t pieceOffset = offset;
    offset += static_cast<std::int32_t>(piece.size() + separator.size());
    if (piece.size() < kDigits) continue;
    std::deque<FoundDigit> digits = DigitsOf(piece, pieceOffset);
    if (!HasNumberShape(digits)) continue;
    while (digits.size() >= kDigits) {
      if (Distance(digits, 0, kDigits - 1) > kLongestSpan || !IsNumberAtFront(digits)) {
        digits.pop_front();
        continue;
      }
      for (int i = 7; i < kDigits; ++i) positions.push_back(digits[static_cast<size_t>(i)].textPosition);
      digits.erase(digits.begin(), digits.begin() + kDigits);
      if (pieces != nullptr) pieces->push_back(k);
      found = true;
    }
  }
  return found ? 1 : 0;
}
