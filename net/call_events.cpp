// "SetCallID", "DELIVERED", "ESTABLISHED", "CLEARED" and the JSON events
// "DeliveredEvent", "EstablishedEvent", "ClearedEvent", "ClosedEvent".
#include "net/call_events.h"

#include "common/call_log.h"
#include "common/ring_ledger.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/toast_notification.h"
#include "common/web_link_values.h"
#include "net/current_call.h"
#include "net/directory_reply_helpers.h"
#include "net/directory_reply_state.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/window_post.h"
#include "platform/text_codec.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_targets.h"

// ---- the current call ----

std::mutex& CurrentCallLock() {
  // Made on first use, so it is ready for whichever code asks first, static initialisers included.
  static std::mutex lock;
  return lock;
}

// Gives out the one shared record itself, so the caller must hold CurrentCallLock for as long as
// it uses the reference. Code without the lock takes a copy from GetCurrentCall.
CurrentCall& CurrentCallValuesLocked() {
  static CurrentCall call;
  return call;
}

// Reads the record in place and therefore expects the lock to be held already; taking it here
// again would block on a std::mutex.
void PublishCurrentCallLocked() {
  const CurrentCall& call = CurrentCallValuesLocked();
  // The web links fill their call placeholders from these; the call-log viewer and
  // the phone windows read the state.
  SetCurrentCallValues({call.callId, call.callingDevice, call.calledDevice, call.callType});
  // The handlers below use three states: 0 for no call, 1 for ringing and 2 for connected.
  SetCallState(static_cast<std::int16_t>(call.state));
}

CurrentCall GetCurrentCall() {
  std::lock_guard<std::mutex> hold(CurrentCallLock());
  return CurrentCallValuesLocked();
}

void ResetCurrentCall() {
  // Replaces the whole record at once, so no value of the last call is left beside new ones.
  ChangeCurrentCall([](CurrentCall& c) { c = CurrentCall(); });
}

namespace {

// Lets handlers read optional trailing fields without a size test of their own.
CString ArgOrEmpty(const CStringArray& args, int index) { return index < args.size() ? args[index] : CString(); }

DirectoryReplySwitches ReplySwitches() { return DirectoryReplyState::Instance().Switches(); }

// The state changes first, then an open call-log viewer hears of it.
void ChangeCallState(int state) {
  ChangeCurrentCall([state](CurrentCall& c) { c.state = state; });
  NotifyRingLedger();
}

CString WithLineBreaks(CString text) {
  // Only these two spellings are replaced; a mixed one such as "<Br>" stays in the text.
  text.replace("<BR>", "\r\n");
  text.replace("<br>", "\r\n");
  return text;
}

// ---- the telephony controller ----

// Sent and waited for: the controller reads the record during the call.
void SendToAgent(HWND agent, UINT_PTR code, const CStringArray& args, int fieldCount) {
  CStringArray fields;
  // Always sends fieldCount fields: three arguments with a count of 5 give three values and two
  // empty ones, which show as two trailing spaces.
  for (int i = 0; i < fieldCount; ++i) fields.append(ArgOrEmpty(args, i));
  QByteArray bytes = qv::ToAnsi(fields.join(' '));
  // The closing zero counts as part of the record, so "1 2 3" goes over with a cbData of 6.
  bytes.append('\0');
  COPYDATASTRUCT record;
  record.dwData = code;
  record.cbData = static_cast<DWORD>(bytes.size());
  record.lpData = bytes.data();
  // The record points into the local byte array, so the call must not be turned into a posted one:
  // the bytes are gone once this function returns.
  SendMessage(agent, WM_COPYDATA, static_cast<WPARAM>(CProcessor::GetInstance().MainWindow()),
              reinterpret_cast<LPARAM>(&record));
}

// Looked up anew for each event, so a controller started or closed in between is noticed. 0 means
// that none is running.
HWND AgentWindow() { return FindWindow(kTelephonyAgentWindow, CString()); }

void OnSetCallId(CProcessor&, const CStringArray& args) {
  if (args.isEmpty()) return;
  // Changes the id alone; the call state stays as it is.
  ChangeCurrentCall([&](CurrentCall& c) { c.callId = args[0]; });
}

void OnDelivered(CProcessor&, const CStringArray& args) {
  // Five fields are required; the sixth, the caller's name, and the seventh, which decides on the
  // toast, are optional.
  if (args.size() < 5) return;
  ChangeCurrentCall([&](CurrentCall& c) {
    c.lineValue1 = args[0];
    c.lineValue2 = args[1];
    c.callId = args[2];
    c.callingDevice = args[3];
    c.calledDevice = args[4];
    if (args.size() > 5) c.callerName = args[5];
  });
  ChangeCallState(1);
  const HWND agent = AgentWindow();
  // Without the controller the handler ends here, with the call already stored and its state set
  // but no toast shown.
  if (agent == 0) return;
  SendToAgent(agent, kCallDeliveredCode, args, 5);
  CString text;
  if (User* user = ReplyDirectory().FindUser(args[3])) {
    CString name;
    {
      auto read = ReplyDirectory().ReadLock();
      // The name is the part of the info before the first "#": "name#title" gives "name". It is
      // copied so that the lock can go before the text is built.
      name = user->info.section('#', 0, 0);
    }
    text = Text("ST_CALLING_MESSAGE", u"[USERNAME] 님으로부터 걸려온 전화입니다.");
    text.replace("[USERNAME]", name);
  } else {
    text = Text("ST_CALLING_MESSAGE2", u"[USERNAME] 로부터 걸려온 전화입니다.");
    text.replace("[USERNAME]", ArgOrEmpty(args, 5));
  }
  // Needs the seventh field to be "2"; a shorter command reads as empty there and shows no toast.
  if (ReplySwitches().callToast && ArgOrEmpty(args, 6) == "2") {
    PostToastNotification(TOAST_INCOMING_CALL, text, args[2], args[3], CString(), CString(), CString(), 0, 0, 0);
  }
}

void OnEstablished(CProcessor&, const CStringArray& args) {
  // Three fields are enough here; missing devices are stored as empty and clear the earlier ones.
  if (args.size() < 3) return;
  ChangeCurrentCall([&](CurrentCall& c) {
    c.lineValue1 = args[0];
    c.lineValue2 = args[1];
    c.callId = args[2];
    c.callingDevice = ArgOrEmpty(args, 3);
    c.calledDevice = ArgOrEmpty(args, 4);
  });
  if (const HWND agent = AgentWindow()) SendToAgent(agent, kCallEstablishedCode, args, 5);
  ChangeCallState(2);
}

void OnCleared(CProcessor&, const CStringArray& args) {
  // Unlike the two handlers before it, this one wants exactly three fields. The devices are
  // emptied, while the call id stays.
  if (args.size() != 3) return;
  ChangeCurrentCall([&](CurrentCall& c) {
    c.lineValue1 = args[0];
    c.lineValue2 = args[1];
    c.callId = args[2];
    c.callingDevice.clear();
    c.calledDevice.clear();
  });
  if (const HWND agent = AgentWindow()) SendToAgent(agent, kCallClearedCode, args, 3);
  ChangeCallState(0);
}

// ---- the JSON events ----

CString EventValue(const char* name) { return ReplyStore().GetCallEventField(name); }

// The event's values as they arrived; a member the event lacks reads as empty.
struct CallEvent {
  CString callId, callingDevice, calledDevice, callType, callingId, callingName, calledId, calledName, alert;
};

CallEvent LoadEvent(const CStringArray& args) {
  // The event is parsed into the store's map, from which each value is then read by name, so the
  // loading has to come first. The result is a copy that no later event changes.
  ReplyStore().LoadCallEventMap(args.isEmpty() ? CString() : args[0]);
  return {EventValue("CALL_ID"),     EventValue("CALLING_DEVICE"), EventValue("CALLED_DEVICE"),
          EventValue("CALL_TYPE"),   EventValue("CALLING_ID"),     EventValue("CALLING_NAME"),
          EventValue("CALLED_ID"),   EventValue("CALLED_NAME"),    WithLineBreaks(EventValue("ALERT_MSG"))};
}

// Only where the organisation's telephone system is linked (Client.ini or the
// server's USE_UC), and for the ringing and connected events only while the own
// telephone is not switched off ("0").
bool TelephonyOn() { return Switches().useUc.load() != 0; }

bool OwnPhoneOff() {
  User* own = ReplyDirectory().FindUser(GetMyUserId());
  // A user record not found counts as a telephone that is on, so events are not lost before the
  // directory is there.
  if (own == nullptr) return false;
  auto read = ReplyDirectory().ReadLock();
  return own->phoneStatus == "0";
}

void OpenCallLogWhenAsked() {
  // Off unless the ini file says "Y".
  if (ReadIniCached("CALL", "CALLLOG_AUTO_OPEN", "Client.ini", "N") == "Y") OpenRingLedger(GetMyUserId(), 1, false);
}

// Closes, with a sent WM_CLOSE, every open toast of these kinds whose key is the call id.
void CloseCallToasts(const CString& callId, std::initializer_list<int> kinds) {
  // Walks a copy of the list, because a toast may leave the real one while its WM_CLOSE is being
  // handled.
  for (const OpenNotice& notice : OpenNoticeSnapshot()) {
    if (notice.key != callId) continue;
    for (int kind : kinds) {
      if (notice.kind == kind) {
        SendMessage(notice.hwnd, WM_CLOSE, 0, 0);
        // One WM_CLOSE per toast is enough, even if a kind were listed twice.
        break;
      }
    }
  }
}

void PostCallToast(WORD kind, const CString& text, const CString& callId, const CString& peerId,
                   const CString& peerName) {
  // The call id goes in as the toast's key, by which CloseCallToasts and TurnRingingToast find it
  // again.
  PostToastNotification(kind, text, callId, peerId, peerName, CString(), CString(), 0, 0, 0);
}

void OnDeliveredEvent(CProcessor&, const CStringArray& args) {
  if (!TelephonyOn() || OwnPhoneOff()) return;
  ChangeCallState(1);
  const CallEvent event = LoadEvent(args);
  ChangeCurrentCall([&](CurrentCall& c) {
    // An event without an id keeps the one already stored, such as one set by "SetCallID".
    if (!event.callId.isEmpty()) c.callId = event.callId;
    c.callingDevice = event.callingDevice;
    c.calledDevice = event.calledDevice;
    c.callType = event.callType;
    c.calledId = event.calledId;
  });
  OpenCallLogWhenAsked();
  const DirectoryReplySwitches switches = ReplySwitches();
  const bool ringingToast = switches.callToast && switches.ringingToast;
  // Only type "2" is an incoming call; any other value, an empty one included, is treated as
  // outgoing.
  const bool outgoing = event.callType != "2";
  CString text;
  if (outgoing) {
    text = Text("ST_CALLED_MESSAGE", u"[USERNAME] 님에게 전화를 걸고있습니다.");
    const bool anonymous = event.calledId.isEmpty() && event.calledName.isEmpty();
    // With neither an id nor a name for the called party, its device number stands in the text.
    text.replace("[USERNAME]", anonymous ? event.calledDevice : event.calledName);
    if (ringingToast) {
      // An alert text sent with the event takes the place of the one built here.
      PostCallToast(TOAST_OUTGOING_CALL, event.alert.isEmpty() ? text : event.alert, event.callId, event.calledId,
                    event.calledName);
    }
  } else {
    // The caller is stored here for incoming calls only; OnEstablishedEvent later writes it for
    // both directions.
    ChangeCurrentCall([&](CurrentCall& c) {
      c.callingId = event.callingId;
      c.callingName = event.callingName;
    });
    if (!event.callingId.isEmpty() || !event.callingName.isEmpty()) {
      text = Text("ST_CALLING_MESSAGE", u"[USERNAME] 님으로부터 걸려온 전화입니다.");
      text.replace("[USERNAME]", event.callingName);
    } else {
      text = Text("ST_CALLING_MESSAGE3", u"[USERNAME] (으)로부터 걸려온 전화입니다.");
      text.replace("[USERNAME]", event.callingDevice);
    }
    if (ringingToast) {
      PostCallToast(TOAST_INCOMING_CALL, event.alert.isEmpty() ? text : event.alert, event.callId, event.callingId,
                    event.callingName);
    }
  }
  // Kept for OnEstablishedEvent, which takes the direction from the record and not from its own
  // event.
  ChangeCurrentCall([&](CurrentCall& c) { c.outgoing = outgoing ? 1 : 0; });
  // The log gets the other side's device: the called one for an outgoing call, the calling one for
  // an incoming call.
  if (switches.callLog) WriteCallingLog(outgoing ? event.calledDevice : event.callingDevice);
}

// The ringing toast of this call becomes the connected one, when it still shows the
// party that answered; otherwise it closes and a new connected toast may open.
bool TurnRingingToast(const CallEvent& event, const CurrentCall& call) {
  const std::vector<OpenNotice> notices = OpenNoticeSnapshot();
  // Goes from the end of the list and settles on the first toast with this call's id, so at most
  // one is changed or closed.
  for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
    if (it->key != call.callId) continue;
    const bool outgoing = call.outgoing != 0;
    const CString party = outgoing ? call.calledId : call.callingId;
    // If a call rang as from "u1" and the connected event names "u2", the toast no longer fits: it
    // is closed, and the false result lets the caller open a new one.
    if (it->peerId != party) {
      SendMessage(it->hwnd, WM_CLOSE, 0, 0);
      return false;
    }
    const int kind = outgoing ? TOAST_CONNECTED_OUTGOING : TOAST_CONNECTED_INCOMING;
    const CString name = outgoing ? event.calledName : event.callingName;
    if (it->refill) it->refill({kind, event.alert, call.callId, party, name});
    // The list entry must follow the toast's new content, since later searches go by the kind and
    // the party noted there.
    ChangeOpenNotice(it->hwnd, kind, party);
    return true;
  }
  return false;
}

void OnEstablishedEvent(CProcessor&, const CStringArray& args) {
  if (!TelephonyOn() || OwnPhoneOff()) return;
  // Leaving state 1 here is what keeps OnClearedEvent from reporting an answered call as missed.
  ChangeCallState(2);
  const CallEvent event = LoadEvent(args);
  ChangeCurrentCall([&](CurrentCall& c) {
    c.callingDevice = event.callingDevice;
    c.calledDevice = event.calledDevice;
    c.callType = event.callType;
    c.callingId = event.callingId;
    c.callingName = event.callingName;
    if (!event.callId.isEmpty()) c.callId = event.callId;
  });
  const DirectoryReplySwitches switches = ReplySwitches();
  if (!switches.callToast) return;
  // Copied after the update, so it joins this event's caller and devices with the direction and
  // the called id stored while the call was ringing.
  const CurrentCall call = GetCurrentCall();
  // Without an alert text there is no connected toast. The ringing toasts then stay open unless
  // the setting asks for them to close.
  if (event.alert.isEmpty()) {
    if (ReplyStore().GetConfigValue("USE_ESTABLISHED_CLOSE") == "Y") {
      CloseCallToasts(call.callId, {TOAST_INCOMING_CALL, TOAST_OUTGOING_CALL});
    }
    return;
  }
  OpenCallLogWhenAsked();
  // The order matters: a ringing toast is turned even when connected toasts are switched off, as
  // that switch only governs opening a new one.
  if (TurnRingingToast(event, call) || !switches.connectedToast) return;
  if (call.outgoing != 0) {
    PostCallToast(TOAST_CONNECTED_OUTGOING, event.alert, call.callId, event.calledId, event.calledName);
  } else {
    PostCallToast(TOAST_CONNECTED_INCOMING, event.alert, call.callId, event.callingId, event.callingName);
  }
}

void TellMissedCall(const CallEvent& event, const CurrentCall& call) {
  const bool site11 = IsSite11Edition();
  // The SITE11 edition takes the caller from the clearing event, the others from the call as it
  // was stored before.
  const CString callingId = site11 ? event.callingId : call.callingId;
  const CString callingName = site11 ? event.callingName : call.callingName;
  CString text = event.alert;
  if (text.isEmpty()) {
    if (callingId.isEmpty() && callingName.isEmpty()) {
      text = Text("ST_CLEARED_MESSAGE2", u"[USERNAME] (으)로부터 부재중 전화가 왔습니다.");
      // With no id and no name, the calling device stands in for the caller.
      text.replace("[USERNAME]", call.callingDevice);
    } else {
      text = Text("ST_CLEARED_MESSAGE", u"[USERNAME] 님으로부터 부재중 전화가 왔습니다.");
      text.replace("[USERNAME]", callingName);
    }
    // Needed for the resource texts; an alert text had its breaks replaced when the event was
    // loaded.
    text = WithLineBreaks(text);
  }
  // One missed-call toast counts every call missed while it is open.
  const std::vector<HWND> open = OpenNoticesOfKind(TOAST_MISSED_CALL);
  if (!open.empty()) {
    // The open toast is only told that another call was missed; the text built above is not sent.
    // This happens before the toast switches are looked at.
    PostPlain(open.front(), UM_TOAST_MISSED_CALL, 0, 0);
    return;
  }
  const DirectoryReplySwitches switches = ReplySwitches();
  if (switches.callToast && switches.missedCallToast) {
    PostCallToast(TOAST_MISSED_CALL, text, call.callId, callingId, callingName);
  }
}

void OnClearedEvent(CProcessor&, const CStringArray& args) {
  if (!TelephonyOn() || OwnPhoneOff()) return;
  const CallEvent event = LoadEvent(args);
  if (!event.callId.isEmpty()) ChangeCurrentCall([&](CurrentCall& c) { c.callId = event.callId; });
  // The copy must be taken before the state goes to 0, because the test for a missed call and the
  // text about it need the old values.
  CurrentCall call = GetCurrentCall();
  // The missed-call kind is left out of the list, so this does not close a toast that is still
  // counting missed calls.
  CloseCallToasts(call.callId, {TOAST_INCOMING_CALL, TOAST_OUTGOING_CALL, TOAST_CONNECTED_OUTGOING,
                                TOAST_CONNECTED_INCOMING});
  // A call is missed when it was still ringing: states 1 then 0 report it, states 1, 2, 0 do not.
  // Type "1" is never reported.
  const bool missed = call.state == 1 && call.callType != "1";
  ChangeCallState(0);
  if (missed) TellMissedCall(event, call);
  ChangeCurrentCall([&](CurrentCall& c) {
    c.callingDevice = event.callingDevice;
    c.calledDevice = event.calledDevice;
    c.callingId = event.callingId;
  });
}

void OnClosedEvent(CProcessor&, const CStringArray& args) {
  // The own telephone's setting is not asked here, so toasts close and the state returns to 0 even
  // while it is off. No missed call is reported either.
  if (!TelephonyOn()) return;
  const CallEvent event = LoadEvent(args);
  if (!event.callId.isEmpty()) ChangeCurrentCall([&](CurrentCall& c) { c.callId = event.callId; });
  CloseCallToasts(GetCurrentCall().callId, {TOAST_INCOMING_CALL, TOAST_OUTGOING_CALL, TOAST_CONNECTED_OUTGOING,
                                            TOAST_CONNECTED_INCOMING});
  ChangeCallState(0);
  ChangeCurrentCall([&](CurrentCall& c) {
    c.callingDevice = event.callingDevice;
    c.calledDevice = event.calledDevice;
    c.callingId = event.callingId;
  });
}

}  // namespace

// The first four commands carry their values by position; the four events carry one JSON text in
// their first field, which LoadEvent reads.
void RegisterCallEventHandlers(CProcessor& p) {
  p.RegisterHandler("SetCallID", OnSetCallId);
  p.RegisterHandler("DELIVERED", OnDelivered);
  p.RegisterHandler("ESTABLISHED", OnEstablished);
  p.RegisterHandler("CLEARED", OnCleared);
  p.RegisterHandler("DeliveredEvent", OnDeliveredEvent);
  p.RegisterHandler("EstablishedEvent", OnEstablishedEvent);
  p.RegisterHandler("ClearedEvent", OnClearedEvent);
  p.RegisterHandler("ClosedEvent", OnClosedEvent);
}
