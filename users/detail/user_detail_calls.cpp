#include "users/detail/user_detail_calls.h"

#include "common/text_resources.h"

namespace {
bool IsBusy(const CString& state) { return state == QLatin1String("2") || state == QLatin1String("3"); }
}  // namespace

DetailCallKind DecideDetailCall(const DetailCallInputs& in) {
  if (!in.checkStates) return DetailCallKind::kCall;
  if (!in.ownRecordFound || IsBusy(in.targetState) || in.calledExtension.isEmpty()) return DetailCallKind::kNone;
  if (in.ownState == QLatin1String("1")) return DetailCallKind::kCall;
  if (in.ownState == QLatin1String("3") && in.transferAllowed) return DetailCallKind::kTransfer;
  return DetailCallKind::kNone;
}

CString DetailCallQuestion(bool ownInCall, const CString& displayName, const CString& calledMessage,
                           const CString& calling, const CString& called) {
  CString text = ownInCall ? Text("ST_FORWARD_CALL_MESSAGE", u"[USERNAME]님께 전화를 전달하시겠습니까?")
                           : Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
  text.replace(QStringLiteral("[USERNAME]"), displayName);
  if (calledMessage.isEmpty()) return text;
  text = calledMessage;
  text.replace(QStringLiteral("<CALLING_USER>"), calling);
  text.replace(QStringLiteral("<CALLED_USER>"), called);
  text.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
  return text;
}

CString DetailCallQuestion2(const CString& displayName) {
  CString text = Text("ST_MAKE_CALL_MESSAGE2", u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n전화를 거시겠습니까?");
  const CStringArray parts = displayName.split(QLatin1Char('#'));
  text.replace(QStringLiteral("[USERNAME]"), parts.value(0));
  const CString position = parts.value(1);
  if (!position.isEmpty()) text.replace(QStringLiteral("[USERPOSITION]"), position);
  else text.replace(QStringLiteral("[[USERPOSITION]]"), CString());
  return text;
}

CString OwnExtensionForQuestion(const CString& officeNumber) {
  const CString first = officeNumber.section(QLatin1Char('/'), 0, 0);
  return first.right(4);
}

RemoteRefusal CheckRemoteRequest(const RemoteRequestFacts& facts) {
  if (facts.self) return RemoteRefusal::kSelf;
  if (!facts.barrierCleared) return RemoteRefusal::kBarrier;
  if (!facts.userKnown) return RemoteRefusal::kUnknownUser;
  if (facts.presence == QLatin1String("0")) return RemoteRefusal::kOffline;
  return RemoteRefusal::kNone;
}

CString RemoteRefusalText(RemoteRefusal refusal) {
  switch (refusal) {
    case RemoteRefusal::kSelf: return QStringLiteral(u"내 자신에게는 사용할 수 없습니다.");
    case RemoteRefusal::kBarrier: return QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다.");
    case RemoteRefusal::kUnknownUser: return QStringLiteral(u"사용자 정보를 불러 올 수 없습니다.");
    case RemoteRefusal::kOffline: return QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다.");
    case RemoteRefusal::kNone: break;
  }
  return CString();
}
