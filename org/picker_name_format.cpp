// The display modes of a picker tree's user rows.
#include "org/picker_name_format.h"

namespace {

class NameParts {
 public:
  NameParts(const CString& text, const PickerNameOptions& options)
      : parts_(text.split(QLatin1Char('#'))), options_(options) {}
  int Count() const { return static_cast<int>(parts_.size()); }
  CString At(int index) const { return index >= 0 && index < Count() ? parts_[index] : CString(); }
  // a, a blank, the separator, a blank, b.
  CString Joint() const { return QLatin1Char(' ') + options_.separator + QLatin1Char(' '); }

  // The position (and the work status when it is shown) after the name.
  CString PositionSuffix() const {
    if (options_.workStatus && Count() >= 7) return QLatin1Char(' ') + At(1) + QLatin1Char(' ') + At(6);
    if (!options_.workStatus && Count() >= 2) return QLatin1Char(' ') + At(1);
    return CString();
  }
  CString WorkSuffix() const {
    return options_.workStatus && Count() >= 7 ? QLatin1Char(' ') + At(6) : CString();
  }
  CString PhoneSuffix() const {
    if (options_.workStatus && Count() >= 7) return QLatin1Char(' ') + At(3) + QLatin1Char(' ') + At(6);
    if (!options_.workStatus && Count() >= 4) return QLatin1Char(' ') + At(3);
    return CString();
  }
  CString Extra() const { return options_.extraPartIndex < Count() ? At(options_.extraPartIndex) : CString(); }
  bool HasExtra() const { return options_.extraPartIndex < Count(); }
  bool ShowsDuties() const { return options_.showDuties && Count() > 10 && !At(10).isEmpty(); }

  // "first" alone when "other" is empty, else the two joined (first, then other).
  CString EitherOrJoint(const CString& first, const CString& other) const {
    return other.isEmpty() ? first : first + Joint() + other;
  }

 private:
  CStringArray parts_;
  const PickerNameOptions& options_;
};

}  // namespace

CString FormatPickerUserName(int showType, const CString& text, CString& second, const PickerNameOptions& options) {
  if (text.isEmpty()) return text;
  const NameParts p(text, options);
  const int n = p.Count();
  const CString nickname = second;
  CString name = p.At(0);
  switch (showType) {
    case 32854:  // name, department
      name += p.WorkSuffix();
      if (n > 2) second = p.At(2);
      break;
    case 32855:  // name, nickname
      name += p.WorkSuffix();
      break;
    case 32856:  // name and position, nickname
      name += p.PositionSuffix();
      break;
    case 32858:  // name and position, department and nickname
      name += p.PositionSuffix();
      if (n > 2) second = p.EitherOrJoint(p.At(2), nickname);
      break;
    case 32913:  // name and position, phone
      name += p.PositionSuffix();
      if (n >= 4) second = p.At(3);
      break;
    case 32935:  // name and position, phone and department
      name += p.PositionSuffix();
      if (n >= 4) second = p.At(3).isEmpty() ? p.At(2) : p.At(3) + p.Joint() + p.At(2);
      break;
    case 32936:  // name, phone and department
      name += p.WorkSuffix();
      if (n >= 4) second = p.At(3).isEmpty() ? p.At(2) : p.At(3) + p.Joint() + p.At(2);
      break;
    case 32937:  // name, phone
      name += p.WorkSuffix();
      if (n >= 4) second = p.At(3);
      break;
    case 32938:  // name, department and nickname
      name += p.WorkSuffix();
      if (n > 2) second = p.EitherOrJoint(p.At(2), nickname);
      break;
    case 40016:  // name and phone, nickname
      name += p.PhoneSuffix();
      break;
    case 40024:  // name, phone, nickname and duties
    case 40029:  // name and position, phone, nickname and duties
      name += showType == 40024 ? p.WorkSuffix() : p.PositionSuffix();
      if (n >= 4) {
        second = p.At(3);
        if (!nickname.isEmpty()) second += p.Joint() + nickname;
        if (p.ShowsDuties()) second += p.Joint() + p.At(10);
      }
      break;
    case 40030:  // name and position, phone and job
      name += p.PositionSuffix();
      if (n >= 4) {
        second = p.At(3);
        if (!p.Extra().isEmpty()) second += p.Joint() + p.Extra();
      }
      break;
    case 40031:  // name and position, job
      name += p.PositionSuffix();
      if (p.HasExtra()) second = p.Extra();
      break;
    case 40032:  // name and position, phone, nickname and job
      name += p.PositionSuffix();
      if (n >= 4) {
        second = p.At(3);
        if (!nickname.isEmpty()) second += p.Joint() + nickname;
        if (!p.Extra().isEmpty()) second += p.Joint() + p.Extra();
      }
      break;
    case 40037:  // name, department and phone
      name += p.WorkSuffix();
      if (n >= 4) second = p.At(3).isEmpty() ? p.At(2) : p.At(2) + p.Joint() + p.At(3);
      break;
    case 40038:  // name and position, department and phone
      name += p.PositionSuffix();
      if (n >= 4) second = p.At(3).isEmpty() ? p.At(2) : p.At(2) + p.Joint() + p.At(3);
      break;
    default:  // name and position, department
      name += p.PositionSuffix();
      if (n > 2) second = p.At(2);
      break;
  }
  return name;
}
