#pragma once
// The meeting rooms as the reservation server lists them, and the location map the
// room views and the reservation form copy: for each location, in order of first
// appearance ("전체" first), its placeholder (all rooms of the location) and then its
// rooms in reply order. "전체" holds every room. A room id repeated in the reply is
// stored twice (the list shows it once).
#include <map>
#include <vector>

#include "platform/win_types.h"

inline constexpr char16_t kAllLocations[] = u"전체";
inline constexpr char16_t kAllRoomsId[] = u"%ALL%";
inline constexpr char16_t kChooseRoomName[] = u"회의실 선택";

struct ConferenceResource {
  CString rowNo;  // the reply line's number from 1; empty in a placeholder
  CString roomId;
  CString location;
  CString roomName;
  CString projector;  // "Y" with a beam projector
  CString capacity;
  CString roomNote;
  CString bookable;  // "N" when it cannot be booked
  CString unavailableReason;
  CString spare;

  bool IsPlaceholder() const { return roomName == QStringView(kChooseRoomName); }
  // rowNo to unavailableReason, as the lists take them.
  CStringArray ListTexts() const;
};

// The placeholder of a location.
ConferenceResource PlaceholderOf(const CString& location);
// A room from its reply line's index and the 8 fields after the reply word.
ConferenceResource ResourceFromReply(int lineIndex, const CStringArray& fields);

class ConferenceResourceMap {
 public:
  // Starts over with "전체" and its placeholder alone.
  void Reset();
  void AddRoom(const ConferenceResource& room);
  // Null for a location not in the map.
  const std::vector<ConferenceResource>* Rooms(const CString& location) const;
  const CStringArray& Locations() const { return locations_; }
  // The first index of the room id in the location's vector, -1 when absent.
  int FindRoomIndex(const CString& location, const CString& roomId) const;
  // The room names of the location's vector, the placeholder first.
  CStringArray RoomChoices(const CString& location) const;

 private:
  CStringArray locations_;
  std::map<CString, std::vector<ConferenceResource>> rooms_;
};
