#pragma once
// The rules of the co-worker registration form that hold without a window: the
// addresses its templates are filled into, the web service's look-up answer, the
// lines of the pick menu, the phone number split over the three phone fields, and
// the names the signed documents and their upload key get.
#include <vector>

#include "platform/win_types.h"

// The look-up template with its one placeholder ("[NAME]" or "[EMAIL]") filled,
// the value percent-encoded as UTF-8.
CString FillCoworkerLookupAddress(const CString& templateText, const char* placeholder, const CString& value);

struct CoworkerSubmitValues {
  CString email;
  CString name;
  CString company;
  CString ownId;
  CString attachKey;
  CString phone;
};
// The submit template with every placeholder filled, each value percent-encoded as UTF-8.
CString FillCoworkerSubmitAddress(const CString& templateText, const CoworkerSubmitValues& values);

// One co-worker the web service already knows.
struct CoworkerEntry {
  CString name;
  CString company;
  CString phone;
  CString visiblePhone;
  CString email;
  CString agreement;
  CString promise;
};

struct CoworkerLookup {
  CString result;
  CString message;
  std::vector<CoworkerEntry> entries;
  // Nobody matched: the service's message is shown and the full form opens.
  bool NothingFound() const { return entries.empty() && result == QLatin1String("nothing"); }
};
// A look-up answer read from its JSON text; anything unreadable reads as empty.
CoworkerLookup ReadCoworkerLookup(const CString& reply);

// The pick menu's line of an entry: "name(company) visible phone".
CString CoworkerMenuLine(const CoworkerEntry& entry);

// A phone number over the prefix list and the two digit fields. Without dashes it
// must be longer than 7 characters: the first three are the prefix, the last four
// the last field and the rest the middle one.
struct CoworkerPhoneFields {
  bool split = false;
  CString prefix;
  CString middle;
  CString last;
};
CoworkerPhoneFields SplitCoworkerPhone(const CString& phone);

// The name a document's copy gets: the base and the source's extension (from its
// last ".", when its file name has one).
CString CoworkerDocumentCopyName(const CString& base, const CString& sourcePath);

// The upload key: the own id, "_", and the first 14 characters of a time key.
CString CoworkerUploadKey(const CString& ownId, const CString& timeKey);
