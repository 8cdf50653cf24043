// The co-worker web service of the development server (coworker_service.h).
#include "tools/devserver/coworker_service.h"

#include <QDir>
#include <QFile>
#include <mutex>

#include "tools/devserver/json_file.h"
#include "tools/devserver/user_directory.h"
#include "tools/devserver/web_services.h"

namespace devserver {
namespace {

// Lookup holds this while it reads, and Submit holds it from the duplicate check to the write, so
// two registrations at once can neither both pass the check nor drop each other's entry.
// ReadCoworkers and WriteCoworkers leave the locking to their callers: the mutex is not recursive.
std::mutex g_coworkersLock;

QString CoworkersPath(const QString& dataDir) { return QDir(dataDir).filePath("coworkers.json"); }

// The entries; an absent or unreadable file reads as none.
Json::Value ReadCoworkers(const QString& dataDir) {
  Json::Value root;
  // isObject() has to come before the member look-up, since jsoncpp refuses a look-up by name on a
  // root that is an array or a plain value.
  if (!QFile::exists(CoworkersPath(dataDir)) || !ReadJsonFile(CoworkersPath(dataDir), root, nullptr) ||
      !root.isObject() || !root["coworkers"].isArray())
    return Json::Value(Json::arrayValue);
  return root["coworkers"];
}

bool WriteCoworkers(const QString& dataDir, const Json::Value& entries) {
  Json::Value root(Json::objectValue);
  root["coworkers"] = entries;
  return WriteJsonFile(CoworkersPath(dataDir), root);
}

// A field of the form body, else of the query.
std::string Field(const HttpRequest& request, const char* name) {
  const auto form = request.FormFields();
  // A name present in the form wins even with an empty value; the query counts only when the form
  // lacks the name.
  if (auto found = form.find(name); found != form.end()) return found->second;
  const auto query = request.QueryFields();
  auto found = query.find(name);
  return found != query.end() ? found->second : std::string();
}

// Refusals go out with HTTP status 200 too, so a client has to read "result". A null `list` leaves
// the member out, while an empty array is sent as [], as in Lookup's "nothing" answer.
HttpResponse Answer(const char* result, const std::string& message, const Json::Value* list = nullptr) {
  Json::Value answer(Json::objectValue);
  answer["result"] = result;
  answer["message"] = message;
  if (list != nullptr) answer["list"] = *list;
  return JsonResponse(200, answer);
}

HttpResponse Lookup(const HttpRequest& request, const QString& dataDir, const char* field, bool byEmail) {
  const std::string wanted = Field(request, field);
  Json::Value list(Json::arrayValue);
  {
    std::lock_guard<std::mutex> hold(g_coworkersLock);
    for (const Json::Value& entry : ReadCoworkers(dataDir)) {
      const std::string value = entry[field].asString();
      // Whole values are compared, not parts. Only the e-mail look-up ignores case, and only for
      // ASCII letters.
      if (byEmail ? LowerAscii(value) == LowerAscii(wanted) : value == wanted) list.append(entry);
    }
  }
  if (list.empty()) return Answer("nothing", "등록된 협업사용자가 없습니다. 신규로 등록해 주세요.", &list);
  return Answer("success", std::string(), &list);
}

// A key the client may name: one plain folder name under DIR/files.
bool IsPlainKey(const std::string& key) {
  // The key becomes one step of a path. "." would name the files folder itself and ".." the data
  // folder above it, and a separator would reach into other folders; "a.b" passes.
  return !key.empty() && key != "." && key != ".." && key.find_first_of("/\\") == std::string::npos;
}

// The name of the uploaded document beginning with `base` under the key, or "".
std::string StoredDocument(const QString& dataDir, const std::string& key, const char* base) {
  if (!IsPlainKey(key)) return std::string();
  const QDir folder(QDir(dataDir).filePath("files/" + QString::fromStdString(key)));
  // Sorting by name makes the choice repeatable when several uploads share the prefix: of
  // promise-1.pdf and promise-2.pdf the first is taken.
  const QStringList names = folder.entryList({QString::fromLatin1(base) + "*"}, QDir::Files, QDir::Name);
  return names.isEmpty() ? std::string() : names.first().toStdString();
}

// "01012345678" as "010-1234-5678" and its shown form "010-****-5678".
std::pair<std::string, std::string> PhoneForms(const std::string& digits) {
  // Three leading and four trailing digits are fixed, so the middle needs at least one more. Ten
  // digits work as well: "0212345678" gives "021-234-5678" and "021-***-5678".
  if (digits.size() <= 7) return {digits, digits};
  const std::string prefix = digits.substr(0, 3), middle = digits.substr(3, digits.size() - 7),
                    last = digits.substr(digits.size() - 4);
  return {prefix + "-" + middle + "-" + last, prefix + "-" + std::string(middle.size(), '*') + "-" + last};
}

HttpResponse Submit(const HttpRequest& request, const QString& dataDir) {
  const std::string name = Field(request, "name"), email = Field(request, "email");
  if (name.empty() || email.empty()) return Answer("fail", "이름과 이메일을 입력해 주세요.");
  std::lock_guard<std::mutex> hold(g_coworkersLock);
  Json::Value entries = ReadCoworkers(dataDir);
  // Only the e-mail makes an entry a duplicate; two people may share a name.
  for (const Json::Value& entry : entries)
    if (LowerAscii(entry["email"].asString()) == LowerAscii(email)) return Answer("fail", "이미 등록된 사용자입니다.");
  const std::string key = Field(request, "attach");
  const auto [phone, visiblePhone] = PhoneForms(Field(request, "phone"));
  Json::Value entry(Json::objectValue);
  entry["name"] = name;
  entry["company"] = Field(request, "company");
  entry["phone"] = phone;
  entry["visiblephone"] = visiblePhone;
  entry["email"] = email;
  // A document that is not there is stored as an empty name and does not stop the registration.
  entry["agreement"] = StoredDocument(dataDir, key, "agreemen");
  entry["promise"] = StoredDocument(dataDir, key, "promise");
  entry["attach"] = key;
  entry["registered_by"] = Field(request, "myid");
  entries.append(entry);
  if (!WriteCoworkers(dataDir, entries)) return Answer("fail", "등록 정보를 저장하지 못했습니다.");
  return Answer("success", "협업사용자 등록이 완료되었습니다.");
}

}  // namespace

// On any other path it returns false and leaves `response` untouched, so the caller can offer the
// request to another service.
bool AnswerCoworkerService(const HttpRequest& request, const QString& dataDir, HttpResponse& response) {
  if (request.path == "/dodazo/name") response = Lookup(request, dataDir, "name", false);
  else if (request.path == "/dodazo/email") response = Lookup(request, dataDir, "email", true);
  else if (request.path == "/dodazo/submit") response = Submit(request, dataDir);
  else return false;
  return true;
}

}  // namespace devserver
