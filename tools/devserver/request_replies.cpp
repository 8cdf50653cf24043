// The answers of a signed-in session's requests: organisation, search, presence and
// user information, information barriers, relayed records and team channels.
#include "tools/devserver/client_session.h"

namespace devserver {

bool CClientSession::AnswerRequest(const std::vector<std::string>&, std::vector<std::string>&) { return false; }

}  // namespace devserver
