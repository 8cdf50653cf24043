#pragma once
// The meeting rooms of the reservation server behind the one-shot channel, from the
// data folder (read at each request, so a test may change the file between them):
//   DIR/meeting_rooms.json {"rooms": [{"id", "location", "name", "projector" (bool),
//                          "capacity" (number), "note", "bookable" (bool), "reason",
//                          "closed": [first, last day offset from today]}]}
// "ConferenceResource\t<day>\t<user>" answers one line per room in file order,
// "ConferenceResource\t<id>\t<location>\t<name>\t<projector Y/N>\t<capacity>\t<note>
// \t<bookable Y/N>\t<reason>", then "OK"; with another field count "ERROR".
#include <QString>
#include <string>
#include <vector>

namespace devserver {

class CMeetingRoomService {
 public:
  explicit CMeetingRoomService(const QString& dataDir) : dataDir_(dataDir) {}
  // True when the word is one of the commands answered here; `lines` then holds the
  // whole answer, its end line included.
  bool Answer(const std::vector<std::string>& fields, std::vector<std::string>& lines) const;

 private:
  void AnswerResources(std::vector<std::string>& lines) const;

  QString dataDir_;
};

}  // namespace devserver
