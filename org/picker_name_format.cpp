// The display modes of user rows.
#include "org/picker_name_format.h"

namespace {

const CString kMasked = QStringLiteral("****");

class NameParts {
 public:
  NameParts(const CString& text, const PickerNameOptions& options)
      : parts_(text.split(QLatin1Char('#'))), options_(options) {}
  int Count() const { return static_cast<int>(parts_.size()); }
  CString At(int index) const { return index >= 0 && index < Count() ? parts_[index] : CString(); }
  bool Public() const { return options_.isPublic; }
  bool Work() const { return options_.workStatus; }
  // a, a blank, the separator, a blank, b.
  CString Joint() const { return QLatin1Char(' ') + options_.separator + QLatin1Char(' '); }
  CString Join(const CString& a, const CString& b) const { return a + Joint() + b; }
  // The header and footer separators around a value; nothing around nothing.
  CString Wrap(const CString& value) const {
    return value.isEmpty() ? CString() : options_.header + value + options_.footer;
  }
  CString Nickname(const CString& nickname) const {
    return options_.nicknameLabel ? QStringLiteral("대화명: ") + nickname : nickname;
  }

  // The position (and the work status when it is shown) after the name.
  CString PositionSuffix() const {
    if (!Public()) return Count() >= 2 && !At(1).isEmpty() ? QLatin1Char(' ') + kMasked : CString();
    if (Work() && Count() >= 7) return QLatin1Char(' ') + Wrap(At(1)) + QLatin1Char(' ') + Wrap(At(6));
    if (!Work() && Count() >= 2) return QLatin1Char(' ') + At(1);
    return CString();
  }
  // The work status after the name (never for a user who is not public).
  CString WorkSuffix() const { return Public() ? AnyWorkSuffix() : CString(); }
  CString AnyWorkSuffix() const { return Work() && Count() >= 7 ? QLatin1Char(' ') + Wrap(At(6)) : CString(); }
  CString PhoneSuffix() const {
    if (!Public()) return Count() >= 4 && !At(3).isEmpty() ? QLatin1Char(' ') + kMasked : CString();
    if (Work() && Count() >= 7) return QLatin1Char(' ') + Wrap(At(3)) + QLatin1Char(' ') + Wrap(At(6));
    if (!Work() && Count() >= 4) return QLatin1Char(' ') + At(3);
    return CString();
  }
  CString Extra() const { return options_.extraPartIndex < Count() ? At(options_.extraPartIndex) : CString(); }
  bool HasExtra() const { return options_.extraPartIndex < Count(); }
  bool ShowsDuties() const { return options_.showDuties && Count() > 10 && !At(10).isEmpty(); }
  CString Duties() const { return ShowsDuties() ? Joint() + At(10) : CString(); }
  // A value, or the mask for a user who is not public.
  CString Shown(int index) const { return Public() ? At(index) : kMasked; }

 private:
  CStringArray parts_;
  const PickerNameOptions& options_;
};

// Department, then the nickname when there is one (32858, 32938).
void DepartmentAndNickname(const NameParts& p, const CString& nickname, CString& second) {
  if (p.Count() < 3) return;
  second = nickname.isEmpty() ? p.Shown(2) : p.Join(p.Shown(2), p.Nickname(nickname));
}

// Phone, then department, or the department alone without a phone (32935, 32936).
void PhoneAndDepartment(const NameParts& p, CString& second) {
  if (p.Count() < 4) return;
  second = p.At(3).isEmpty() ? p.Shown(2) : p.Join(p.Shown(3), p.Shown(2));
}

// Department, then phone, or the department alone without a phone (40037, 40038).
void DepartmentAndPhone(const NameParts& p, CString& second) {
  if (p.Count() < 4) return;
  second = p.At(3).isEmpty() ? p.Shown(2) : p.Join(p.Shown(2), p.Shown(3));
}

// Phone and nickname, and the job when shown (40024, 40029).
void PhoneNicknameDuties(const NameParts& p, const CString& nickname, CString& second) {
  if (p.Count() < 4) return;
  if (!p.Public()) {
    if (!p.At(3).isEmpty()) second = p.Join(kMasked, nickname);
    return;
  }
  second = p.At(3);
  if (!nickname.isEmpty()) second += p.Joint() + nickname;
  second += p.Duties();
}

// Phone, nickname and the job part, each joined only when there (40032).
void PhoneNicknameJob(const NameParts& p, const CString& nickname, CString& second) {
  if (p.Count() < 4) return;
  if (!p.Public() && p.At(3).isEmpty()) return;
  second = p.Public() ? p.At(3) : kMasked;
  if (!nickname.isEmpty()) second += p.Joint() + nickname;
  if (!p.Extra().isEmpty()) second += p.Joint() + p.Extra();
}

}  // namespace

CString FormatPickerUserName(int showType, const CString& text, CString& second, const PickerNameOptions& options,
                             CString* extra) {
  if (text.isEmpty()) return text;
  const NameParts p(text, options);
  const int n = p.Count();
  const bool pub = p.Public();
  const CString nickname = second;
  CString name = p.At(0);
  switch (showType) {
    case 32854:  // name, department
      name += p.WorkSuffix();
      if (!pub) {
        second = kMasked;
      } else if (n >= 3) {
        second = p.At(2);
      }
      break;
    case 32855:  // name, nickname
      name += p.AnyWorkSuffix();
      second = p.Nickname(nickname);
      break;
    case 32856:  // name and position, nickname
      if (options.site11) {
        if (n >= 2 && extra != nullptr) *extra = p.At(1);
      } else {
        name += p.PositionSuffix();
      }
      second = p.Nickname(nickname);
      break;
    case 32858:  // name and position, department and nickname
      name += p.PositionSuffix();
      DepartmentAndNickname(p, nickname, second);
      break;
    case 32913:  // name and position, phone
      name += p.PositionSuffix();
      if (n < 4) break;
      if (pub) {
        second = p.At(3);
        if (options.dutiesInAllModes) second += p.Duties();
      } else if (!p.At(3).isEmpty()) {
        second = kMasked;
      }
      break;
    case 32935:  // name and position, phone and department
      name += p.PositionSuffix();
      PhoneAndDepartment(p, second);
      break;
    case 32936:  // name, phone and department
      name += p.WorkSuffix();
      PhoneAndDepartment(p, second);
      break;
    case 32937:  // name, phone
      name += p.WorkSuffix();
      if (!pub) {
        second = kMasked;
      } else if (n >= 4) {
        second = p.At(3);
      }
      break;
    case 32938:  // name, department and nickname
      if (pub && options.phoneInName) {
        if (p.Work() && n >= 7) name += QLatin1Char(' ') + p.Wrap(p.At(3)) + QLatin1Char(' ') + p.Wrap(p.At(6));
      } else {
        name += p.WorkSuffix();
      }
      DepartmentAndNickname(p, nickname, second);
      break;
    case 40016:  // name and phone, nickname
      name += p.PhoneSuffix();
      if (pub && options.dutiesInAllModes) second = nickname + p.Duties();
      break;
    case 40024:  // name, phone, nickname and duties
    case 40029:  // name and position, phone, nickname and duties
      if (pub) name += showType == 40024 ? p.WorkSuffix() : p.PositionSuffix();
      PhoneNicknameDuties(p, nickname, second);
      break;
    case 40030:  // name and position, phone and job
      name += p.PositionSuffix();
      if (n < 4) break;
      if (pub) {
        second = p.At(3);
        if (!p.Extra().isEmpty()) second += p.Joint() + p.Extra();
      } else if (!p.At(3).isEmpty()) {
        second = kMasked;
      }
      break;
    case 40031:  // name and position, job
      name += p.PositionSuffix();
      if (pub && p.HasExtra()) second = p.Extra();
      break;
    case 40032:  // name and position, phone, nickname and job
      if (pub) name += p.PositionSuffix();
      PhoneNicknameJob(p, nickname, second);
      break;
    case 40037:  // name, department and phone
      name += p.WorkSuffix();
      DepartmentAndPhone(p, second);
      break;
    case 40038:  // name and position, department and phone
      name += p.PositionSuffix();
      DepartmentAndPhone(p, second);
      break;
    default:  // name and position, department
      name += p.PositionSuffix();
      if (n < 3) break;
      if (pub) {
        second = p.At(2);
      } else if (!p.At(2).isEmpty()) {
        second = kMasked;
      }
      break;
  }
  return name;
}
