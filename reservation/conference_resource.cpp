/*
 * Turns reply fields into room records and files each under its location and under the list of all
 * rooms. Index 0 of every vector is a placeholder, so real rooms start at 1. Reset starts a new
 * map, and AddRoom then fills it in the order of its calls.
 */
#include "reservation/conference_resource.h"

// The resource list reads these by position, for instance 1 for the id and 7 for bookable, so the
// order must not change on its own.
CStringArray ConferenceResource::ListTexts() const {
  return {rowNo, roomId, location, roomName, projector, capacity, roomNote, bookable, unavailableReason};
}

ConferenceResource PlaceholderOf(const CString& location) {
  ConferenceResource placeholder;
  placeholder.roomId = QString::fromUtf16(kAllRoomsId);
  placeholder.location = location;
  placeholder.roomName = QString::fromUtf16(kChooseRoomName);
  return placeholder;
}

ConferenceResource ResourceFromReply(int lineIndex, const CStringArray& fields) {
  ConferenceResource room;
  room.rowNo = QString::number(lineIndex + 1);
  CString* targets[] = {&room.roomId,   &room.location, &room.roomName, &room.projector,
                        &room.capacity, &room.roomNote, &room.bookable, &room.unavailableReason};
  // A short reply leaves the remaining members empty, and fields past the eighth are ignored.
  for (int i = 0; i < 8 && i < fields.size(); ++i) *targets[i] = fields[i];
  return room;
}

void ConferenceResourceMap::Reset() {
  locations_ = {QString::fromUtf16(kAllLocations)};
  rooms_.clear();
  rooms_[QString::fromUtf16(kAllLocations)] = {PlaceholderOf(QString::fromUtf16(kAllLocations))};
}

void ConferenceResourceMap::AddRoom(const ConferenceResource& room) {
  if (locations_.isEmpty()) Reset();
  std::vector<ConferenceResource>& own = rooms_[room.location];
  if (own.empty()) {
    locations_ << room.location;
    own.push_back(PlaceholderOf(room.location));
  }
  own.push_back(room);
  // The reference own stays valid up to here, as inserting into a std::map moves no other entry. A
  // room whose location is the all-rooms name itself is already stored and is not added twice.
  if (room.location != QStringView(kAllLocations)) rooms_[QString::fromUtf16(kAllLocations)].push_back(room);
}

const std::vector<ConferenceResource>* ConferenceResourceMap::Rooms(const CString& location) const {
  const auto found = rooms_.find(location);
  return found == rooms_.end() ? nullptr : &found->second;
}

int ConferenceResourceMap::FindRoomIndex(const CString& location, const CString& roomId) const {
  const std::vector<ConferenceResource>* rooms = Rooms(location);
  if (rooms == nullptr) return -1;
  for (std::size_t i = 0; i < rooms->size(); ++i) {
    if ((*rooms)[i].roomId == roomId) return static_cast<int>(i);
  }
  return -1;
}

CStringArray ConferenceResourceMap::RoomChoices(const CString& location) const {
  CStringArray names;
  if (const std::vector<ConferenceResource>* rooms = Rooms(location)) {
    for (const ConferenceResource& room : *rooms) names << room.roomName;
  }
  return names;
}
