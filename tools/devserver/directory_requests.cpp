/*
 * Turns one directory request, already split at its TABs, into answer lines that are appended to
 * the caller's list. AnswerDirectoryRequest picks a handler by the first field; the handler takes
 * users and departments from the context's directory, and barriers, folders, groups, positions and
 * settings from JSON files in the data folder. Those files are read again for each request, so an
 * edit counts from the next request on and no state is kept here between two. User records are
 * laid out in one place, UserFields, and the search handlers return the client's handle so that it
 * can match answers to its question.
 */
#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>
#include <set>

#include "tools/devserver/json_file.h"
#include "tools/devserver/request_replies.h"

namespace devserver {

namespace {

constexpr int kDefaultSearchLimit = 50;

// An absent or unreadable file gives a null value. Looking up a member of null gives null again
// and looping over it runs zero times, so the handlers need no branch of their own for a missing
// file.
Json::Value ReadOptional(const QString& dataDir, const char* fileName) {
  Json::Value root;
  const QString path = QDir(dataDir).filePath(fileName);
  if (!QFile::exists(path) || !ReadJsonFile(path, root, nullptr)) return Json::Value();
  return root;
}

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, value);
}

std::string Text(const Json::Value& value) {
  // asString() throws on arrays and objects, so these give an empty text, as null and booleans do.
  // The number 3 and the text "3" read alike.
  return value.isString() ? value.asString() : (value.isNumeric() ? value.asString() : std::string());
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? separator : "") + items[i];
  return joined;
}

// Empty pieces are kept: "a,,b" gives three pieces, "a," gives "a" and "", and an empty text gives
// one empty piece. Callers that loop over ids have to expect empty ones.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

std::string DepartmentName(const CUserDirectory& directory, const std::string& id) {
  for (const DevDepartment& d : directory.Departments()) {
    if (d.id == id) return d.name;
  }
  return std::string();
}

// ---- information barriers ----

bool Matches(const std::string& side, const DevUser& user) {
  // One side of a pair is either a user id, in any ASCII case, or a department id, spelled
  // exactly. Only the user's own department is compared, so a barrier on a department does not
  // reach the departments under it.
  return LowerAscii(side) == LowerAscii(user.id) || side == user.department;
}

// The lowest level of the barrier pairs between the two (a pair's optional third
// value: 1 notes without files; none or 0 nothing), or -1 when no pair parts them.
int BarrierLevel(const Json::Value& barriers, const DevUser& a, const DevUser& b) {
  int level = -1;
  for (const Json::Value& pair : barriers["barriers"]) {
    // An entry that is not an array of two or three values is passed over and the others still
    // count.
    if (!pair.isArray() || (pair.size() != 2 && pair.size() != 3)) continue;
    const std::string x = Text(pair[0]), y = Text(pair[1]);
    // A pair holds in both directions, whichever of the two users asks.
    if (!(Matches(x, a) && Matches(y, b)) && !(Matches(y, a) && Matches(x, b))) continue;
    const int pairLevel = pair.size() == 3 && pair[2].isIntegral() ? pair[2].asInt() : 0;
    // With the pairs ["sales","dev"] and ["kim","dev",1], kim of sales and a user of dev match
    // both: the first gives 0, the second min(0, 1), so the level stays 0.
    level = level < 0 ? pairLevel : std::min(level, pairLevel);
  }
  return level;
}

bool Separated(const Json::Value& barriers, const DevUser& a, const DevUser& b) {
  // Level 1 still lets notes pass, yet it counts as separated here; only -1 does not.
  return BarrierLevel(barriers, a, b) >= 0;
}

// Asks BarrierLevel with a user who has nothing but this department, so a pair naming a single
// member of the department does not count. The id is set because an empty one would match an empty
// side.
int DepartmentBarrierLevel(const Json::Value& barriers, const DevUser& a, const std::string& department) {
  DevUser stand;
  stand.department = department;
  stand.id = "\x01";  // matches no user id
  return BarrierLevel(barriers, a, stand);
}

// ---- lines ----

// A top department (no parent) lists under the chart's root "0".
std::string ParentOf(const DevDepartment& d) { return d.parent.empty() ? std::string("0") : d.parent; }

// A department with menu links names their settings keys in the three fields after its code.
std::string PartLine(const DevDepartment& d, int order) {
  std::string line = "Part\t" + d.id + "\t" + ParentOf(d) + "\t" + d.name + "\t" + std::to_string(order) + "\t" + d.id;
  if (d.links.empty()) return line;
  // All three fields are written once there is a link, with empty ones for the missing, so the
  // positions stay fixed; a fourth link would be left out.
  for (std::size_t at = 0; at < 3; ++at) line += "\t" + (at < d.links.size() ? d.links[at] : std::string());
  return line;
}

// An empty term is found in every value, so callers decide first what an empty word means. Only
// ASCII letters are compared without case.
bool Contains(const std::string& value, const std::string& term) {
  return LowerAscii(value).find(LowerAscii(term)) != std::string::npos;
}

// Where a search without a field looks: the id, name, position and department name.
std::string Haystack(const DevUser& user, const CUserDirectory& directory) {
  // The separator keeps a word from matching across two fields: id "kim" and name "lee" do not
  // answer a search for "ml".
  return user.id + "\x1f" + user.name + "\x1f" + user.position + "\x1f" + DepartmentName(directory, user.department);
}

// Each word has to be found, though each may be in another field, and empty words are passed over,
// so a search without words returns every user. The pointers lead into the directory's own list
// and last only as long as that list is unchanged.
std::vector<const DevUser*> SearchUsers(const CUserDirectory& directory, const std::vector<std::string>& words) {
  std::vector<const DevUser*> found;
  for (const DevUser& user : directory.Users()) {
    const std::string haystack = Haystack(user, directory);
    const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
      return w.empty() || Contains(haystack, w);
    });
    if (all) found.push_back(&user);
  }
  return found;
}

// "SearchRequestForPC"'s field codes: 0 name, 2 id, 3 position, 4 office phone, 5
// mobile, 6 job. Another code looks for the words wherever they are.
std::vector<const DevUser*> SearchUsersByField(const CUserDirectory& directory, const std::string& code,
                                               const std::string& word) {
  // Gives the address of the member inside the passed user, so nothing is copied; null means the
  // code names no field. Code 1 is missing here because Search sends it to the department search.
  const auto fieldOf = [&code](const DevUser& user) -> const std::string* {
    if (code == "0") return &user.name;
    if (code == "2") return &user.id;
    if (code == "3") return &user.position;
    if (code == "4") return &user.phone;
    if (code == "5") return &user.mobile;
    if (code == "6") return &user.job;
    return nullptr;
  };
  // Whether the code names a field does not depend on the user, so the first one serves as the
  // test. The empty list is checked before, since front() needs an element.
  if (directory.Users().empty() || fieldOf(directory.Users().front()) == nullptr) return SearchUsers(directory, {word});
  std::vector<const DevUser*> found;
  for (const DevUser& user : directory.Users()) {
    if (LowerAscii(*fieldOf(user)).find(LowerAscii(word)) != std::string::npos) found.push_back(&user);
  }
  return found;
}

int SearchLimit(const QString& dataDir) {
  const Json::Value settings = ReadOptional(dataDir, "settings.json");
  // A limit of 0 sends no user at all, and a negative one is never reached by the count and so
  // does not limit.
  return settings["search_limit"].isInt() ? settings["search_limit"].asInt() : kDefaultSearchLimit;
}

// Every found user's line carries the search words it answers, as a real server's
// does: a window that asked twice keeps only the answers to its current words.
void AnswerUserSearch(const std::vector<const DevUser*>& found, const std::string& words, const std::string& handle,
                      const RequestContext& c, std::vector<std::string>& lines) {
  const int limit = SearchLimit(c.dataDir);
  int sent = 0;
  for (const DevUser* user : found) {
    // The test comes before the sending, so SearchMaxCount appears only when a user is left over.
    // With a limit of 2, three found users give two results, SearchMaxCount 2 and SearchEnd 2; two
    // found users give no SearchMaxCount.
    if (sent == limit) {
      lines.push_back("SearchMaxCount\t" + std::to_string(limit) + "\t" + handle);
      break;
    }
    lines.push_back("SearchResult\t" + UserFields(*user, c.directory, c.isOnline(user->id)) + "\t" + words + "\t" + handle);
    ++sent;
  }
  lines.push_back("SearchEnd\t" + std::to_string(sent) + "\t" + handle);
}

void AnswerPartSearch(const std::string& words, const std::string& handle, const CUserDirectory& directory,
                      std::vector<std::string>& lines) {
  int count = 0;
  for (const DevDepartment& d : directory.Departments()) {
    // Empty words list every department, and the search limit does not apply here. The parent goes
    // out as stored, so a top department has an empty one, not the "0" of PartLine.
    if (!words.empty() && LowerAscii(d.name).find(LowerAscii(words)) == std::string::npos) continue;
    lines.push_back("PartSearchResult\t" + d.id + "\t" + d.parent + "\t" + d.name + "\t" + handle);
    ++count;
  }
  lines.push_back("PartSearchEnd\t" + std::to_string(count) + "\t" + handle);
}

// Empty when the asking user is not in the directory; the barrier handlers then apply no barrier.
std::optional<DevUser> Requester(const RequestContext& c) { return c.directory.FindById(c.userId); }

// ---- the answers by word ----

void ChineseWallAvailable(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  const Json::Value barriers = ReadOptional(c.dataDir, "barriers.json");
  const auto me = Requester(c);
  bool allowed = true;
  for (const std::string& id : SplitOn(f.size() > 1 ? f[1] : std::string(), ',')) {
    const auto other = c.directory.FindById(id);
    // One separated user turns the answer for the whole list to false. Ids the directory does not
    // know have no influence.
    if (me && other && Separated(barriers, *me, *other)) allowed = false;
  }
  out.push_back(std::string("ChineseWallTrueOrFalse\t") + (allowed ? "true" : "false"));
}

void ChineseWallAvailableFirst(const std::vector<std::string>& f, const RequestContext& c,
                               std::vector<std::string>& out) {
  const Json::Value barriers = ReadOptional(c.dataDir, "barriers.json");
  const auto me = Requester(c);
  std::vector<std::string> ids, names;
  for (const std::string& id : SplitOn(f.size() > 1 ? f[1] : std::string(), ',')) {
    const auto other = c.directory.FindById(id);
    // Unlike ChineseWallAvailable this filters the list: unknown and separated ids drop out and
    // the others stay.
    if (!other || (me && Separated(barriers, *me, *other))) continue;
    ids.push_back(other->id);
    // Both lists grow together, so the n-th name belongs to the n-th id.
    names.push_back(other->name);
  }
  out.push_back("ChineseWallPossibleIds\t" + Join(ids, ",") + "\t" + Join(names, ","));
}

void PartAvailable(std::vector<std::string> f, const RequestContext& c, std::vector<std::string>& out) {
  // The last field is sent back in the answer, so a form feed ending it is cut off first; this is
  // why the fields are taken by value.
  if (!f.empty() && !f.back().empty() && f.back().back() == '\f') f.back().pop_back();
  if (f.size() < 4) return;
  const Json::Value barriers = ReadOptional(c.dataDir, "barriers.json");
  const auto me = Requester(c);
  // The asked departments a barrier restricts, and the level the note may have: 2
  // (notes and files) when none is restricted, else the lowest pair level.
  std::vector<std::string> restricted;
  int level = 2;
  for (const std::string& department : SplitOn(f[2], ',')) {
    if (department.empty() || !me) continue;
    const int pairLevel = DepartmentBarrierLevel(barriers, *me, department);
    if (pairLevel < 0) continue;
    restricted.push_back(department);
    // If b is restricted at level 1 and c at level 0, asking for "a,b,c" takes the level from 2 to
    // 1 to 0 and answers "b,c" with 0.
    level = std::min(level, pairLevel);
  }
  out.push_back("PartAvailableResponse\t" + f[1] + "\t" + Join(restricted, ",") + "\t" + std::to_string(level) +
                "\t" + f[3]);
}

// Lists one level only: the departments directly below, numbered from 1 in the directory's order,
// then the users of the department itself. Asking for "0" lists the top departments, and the
// closing line is sent even when nothing was found.
void SubOrganization(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  const std::string department = f.size() > 1 ? f[1] : std::string();
  int order = 0;
  for (const DevDepartment& d : c.directory.Departments()) {
    if (ParentOf(d) == department) out.push_back(PartLine(d, ++order));
  }
  for (const DevUser& user : c.directory.Users()) {
    if (user.department == department) out.push_back("User\t" + UserFields(user, c.directory, c.isOnline(user.id)));
  }
  out.push_back("OrganizationEnd\t" + department);
}

// The path of a department: the ids from the top department down to it, joined by
// "/"; nothing for an unknown id (a loop in the data ends the walk).
void PartList(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  const std::vector<DevDepartment>& departments = c.directory.Departments();
  const auto find = [&departments](const std::string& id) -> const DevDepartment* {
    for (const DevDepartment& d : departments)
      if (d.id == id) return &d;
    return nullptr;
  };
  std::vector<std::string> path;
  // Walks from the asked department up and puts each parent in front, so "team" under "dept" under
  // "hq" becomes "hq/dept/team". The size test stops a loop: two departments that are each other's
  // parent end the walk at three entries.
  for (const DevDepartment* d = find(f.size() > 1 ? f[1] : std::string());
       d != nullptr && path.size() <= departments.size(); d = find(d->parent))
    path.insert(path.begin(), d->id);
  std::string joined;
  for (const std::string& id : path) joined += (joined.empty() ? "" : "/") + id;
  out.push_back("PartListResponse\t" + joined);
}

// The departments named and every department under them, each once.
std::set<std::string> DepartmentsWithSubDepartments(const CUserDirectory& directory,
                                                    const std::vector<std::string>& named) {
  // Serves as the result and as the record of what was seen. An id enters `pending` only when its
  // insert was new, so a loop of parents ends and no department is expanded twice.
  std::set<std::string> reached;
  std::vector<std::string> pending;
  for (const std::string& id : named)
    if (!id.empty() && reached.insert(id).second) pending.push_back(id);
  while (!pending.empty()) {
    const std::string parent = pending.back();
    pending.pop_back();
    for (const DevDepartment& d : directory.Departments())
      if (d.parent == parent && reached.insert(d.id).second) pending.push_back(d.id);
  }
  return reached;
}

// "UserCountRequest\t<department ids,>\t<handle>": how many users a bulk note to those
// departments reaches, their sub-departments included.
void UserCount(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  if (f.size() < 3) return;
  // The list ends with a comma and so yields an empty piece, which the set leaves out. As the
  // departments form a set, naming both a department and one below it does not count a user twice.
  const std::set<std::string> departments = DepartmentsWithSubDepartments(c.directory, SplitOn(f[1], ','));
  const auto users = std::count_if(c.directory.Users().begin(), c.directory.Users().end(),
                                   [&](const DevUser& user) { return departments.count(user.department) != 0; });
  out.push_back("UserCountResponse\t" + std::to_string(users) + "\t" + f[2]);
}

void MyFolders(const RequestContext& c, std::vector<std::string>& out) {
  // The file is keyed by the user id in lower case. The value is copied because the document it
  // comes from is gone after this statement.
  const Json::Value folders = ReadOptional(c.dataDir, "folders.json")[LowerAscii(c.userId)];
  for (const Json::Value& folder : folders) {
    const std::string id = Text(folder["id"]);
    out.push_back("MyFolder\t" + id + "\t" + Text(folder["parent"]) + "\t" + Text(folder["code"]) + "\t" +
                  Text(folder["name"]) + "\t" + Text(folder["order"]));
    for (const Json::Value& member : folder["members"]) {
      const auto user = c.directory.FindById(Text(member));
      if (!user) continue;
      // A folder member is listed under its folder.
      std::vector<std::string> fields = SplitOn(UserFields(*user, c.directory, c.isOnline(user->id)), '\t');
      // Field 1 of UserFields is the department, and here the folder's id takes its place. A
      // change to the order of fields there has to be followed here.
      fields[1] = id;
      out.push_back("MyFolder\t" + Join(fields, "\t"));
    }
  }
  out.push_back("MyFolderEnd");
}

void Group(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  // The request word selects the part of groups.json and also heads the answer.
  const std::string& word = f[0];
  const Json::Value groups = ReadOptional(c.dataDir, "groups.json")[word == "COMMON_GROUP" ? "common" : "agency"];
  Json::Value group = groups[f.size() > 1 ? f[1] : std::string()];
  // An unknown group is answered with two empty lists, so the client gets these members to read
  // either way.
  if (!group.isObject()) {
    group = Json::Value(Json::objectValue);
    group["group_list"] = Json::Value(Json::arrayValue);
    group["member_list"] = Json::Value(Json::arrayValue);
  }
  out.push_back(word + "\t" + Compact(group));
}

void Positions(const RequestContext& c, std::vector<std::string>& out) {
  const Json::Value positions = ReadOptional(c.dataDir, "positions.json")["positions"];
  for (const Json::Value& p : positions) {
    out.push_back("PosList\t" + Text(p["code"]) + "\t" + Text(p["name"]));
  }
  // Sent without any position too, so a client waiting for the end of the list is not left
  // hanging.
  out.push_back("PosListEnd");
}

void PartPositions(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  if (f.size() < 3) return;
  const Json::Value list = ReadOptional(c.dataDir, "positions.json")["departments"][f[2]];
  std::vector<std::string> names, codes;
  for (const Json::Value& p : list) {
    names.push_back(Text(p["name"]));
    codes.push_back(Text(p["code"]));
  }
  out.push_back("PartPositions\t" + f[1] + "\t" + f[2] + "\t" + DepartmentName(c.directory, f[2]) + "\t" +
                (names.empty() ? std::string("null") : Join(names, ",")) + "\t" + Join(codes, ","));
}

void Search(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  if (f.size() < 4) return;
  // Code 1 looks for departments by name, and its answers are PartSearch lines; the other codes
  // look for users.
  if (f[1] == "1") {
    AnswerPartSearch(f[2], f[3], c.directory, out);
    return;
  }
  AnswerUserSearch(SearchUsersByField(c.directory, f[1], f[2]), f[2], f[3], c, out);
}

// The value of a user a compound condition's field names: the detailed pane's codes,
// the one-field search's codes, the built-in type names and "partnameall" (the
// department's name); null for a field of none of them (looked for anywhere).
std::optional<std::string> ComplexField(const DevUser& user, const CUserDirectory& directory, const std::string& field) {
  const auto is = [&field](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&field](const char* name) { return field == name; });
  };
  if (is({"name", "0", "이름"})) return user.name;
  if (is({"partname", "partnameall", "1", "부서"})) return DepartmentName(directory, user.department);
  if (is({"id", "2", "아이디"})) return user.id;
  if (is({"position", "3", "직책/직급", "직위"})) return user.position;
  if (is({"phone", "4", "전화번호", "내선번호"})) return user.phone;
  if (is({"mobile", "5", "휴대전화"})) return user.mobile;
  if (is({"job", "6", "담당업무"})) return user.job;
  // Not the same as an empty text: a known field that is empty matches no word, while an unknown
  // field sends MeetsCondition to the whole haystack.
  return std::nullopt;
}

// "field=a||b": the user matches when the field holds any of the alternatives.
bool MeetsCondition(const DevUser& user, const CUserDirectory& directory, const std::string& condition) {
  // Only the first "=" splits, so the value may hold more of them. A condition without one is all
  // value and is looked for anywhere.
  const std::size_t equals = condition.find('=');
  const std::string field = equals == std::string::npos ? std::string() : condition.substr(0, equals);
  const std::string value = equals == std::string::npos ? condition : condition.substr(equals + 1);
  std::vector<std::string> alternatives;
  // "name=Kim||Lee" gives "Kim" and "Lee".
  for (std::size_t from = 0;;) {
    const std::size_t bar = value.find("||", from);
    alternatives.push_back(value.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 2;
  }
  const std::optional<std::string> named = ComplexField(user, directory, field);
  return std::any_of(alternatives.begin(), alternatives.end(), [&](const std::string& word) {
    // Contains would find an empty word in everyone, so "name=" matches nobody, whereas
    // SearchUsers passes over an empty word.
    if (word.empty()) return false;
    return Contains(named ? *named : Haystack(user, directory), word);
  });
}

// Every condition together; "SearchComplex\t<cond>...\t<handle>".
void ComplexSearch(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  // The range below leaves out the request word and the handle, so both have to be there. With
  // just these two there are no conditions, and all_of accepts every user.
  if (f.size() < 2) return;
  const std::vector<std::string> conditions(f.begin() + 1, f.end() - 1);
  std::vector<const DevUser*> found;
  for (const DevUser& user : c.directory.Users()) {
    if (std::all_of(conditions.begin(), conditions.end(),
                    [&](const std::string& condition) { return MeetsCondition(user, c.directory, condition); })) {
      found.push_back(&user);
    }
  }
  // The conditions go back joined by "&" in the place of the search words.
  AnswerUserSearch(found, Join(conditions, "&"), f.back(), c, out);
}

// One member of the unified search's request names the user's value it is looked for in.
struct UnifiedField {
  const char* member;
  // A plain function pointer is enough because the table's lambdas capture nothing.
  std::string (*value)(const DevUser&, const CUserDirectory&);
};

const UnifiedField kUnifiedFields[] = {
    {"userName", [](const DevUser& u, const CUserDirectory&) { return u.name; }},
    {"userId", [](const DevUser& u, const CUserDirectory&) { return u.id; }},
    {"deptName", [](const DevUser& u, const CUserDirectory& d) { return DepartmentName(d, u.department); }},
    {"posName", [](const DevUser& u, const CUserDirectory&) { return u.position; }},
    {"phone", [](const DevUser& u, const CUserDirectory&) { return u.phone; }},
    {"mobile", [](const DevUser& u, const CUserDirectory&) { return u.mobile; }},
};


// Every non-empty member narrows the answer: the keyword anywhere, each field in its
// own value, "status" "1" only signed-in and "2" only absent users.
bool MatchesUnifiedRequest(const DevUser& user, const Json::Value& request, const RequestContext& c) {
  for (const UnifiedField& field : kUnifiedFields) {
    // A member that is missing reads as empty and does not narrow the search.
    const std::string term = Text(request[field.member]);
    if (!term.empty() && !Contains(field.value(user, c.directory), term)) return false;
  }
  // Text lets the status come as a number or a text; values other than 1 and 2 do not filter.
  const std::string status = Text(request["status"]);
  if (status == "1" && !c.isOnline(user.id)) return false;
  if (status == "2" && c.isOnline(user.id)) return false;
  return true;
}

bool UnifiedSearchSilent(const QString& dataDir) {
  const Json::Value settings = ReadOptional(dataDir, "settings.json");
  // Only a JSON true counts; the text "true" or the number 1 leaves the answers on.
  return settings["unified_search_silent"].isBool() && settings["unified_search_silent"].asBool();
}

void UnifiedSearch(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  Json::Value request;
  Json::CharReaderBuilder reader;
  std::string errors;
  const std::string text = f.size() > 1 ? f[1] : std::string();
  std::unique_ptr<Json::CharReader> parser(reader.newCharReader());
  // A request that is not a JSON object gets no line at all, though AnswerDirectoryRequest still
  // reports it as handled.
  if (!parser->parse(text.data(), text.data() + text.size(), &request, &errors) || !request.isObject()) return;
  if (UnifiedSearchSilent(c.dataDir)) return;
  Json::Value answer(Json::objectValue);
  answer["hWnd"] = Text(request["hWnd"]);
  answer["list"] = Json::Value(Json::arrayValue);
  // The keyword is one word, spaces included, and an empty one lets every user through to the
  // field tests. The search limit is not applied here.
  for (const DevUser* user : SearchUsers(c.directory, {Text(request["unifiedKeyword"])})) {
    if (!MatchesUnifiedRequest(*user, request, c)) continue;
    Json::Value item(Json::objectValue);
    // The record holds TABs, which the JSON writer escapes, so the answer stays two fields wide.
    item["item"] = UserFields(*user, c.directory, c.isOnline(user->id));
    answer["list"].append(item);
  }
  out.push_back("UNIFIED_SEARCH\t" + Compact(answer));
}

// Takes any number of ids and sends one line for each known user. Unknown ids are passed over and
// no closing line follows.
void UserInfo(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  for (std::size_t i = 1; i < f.size(); ++i) {
    if (const auto user = c.directory.FindById(f[i])) {
      out.push_back("User\t" + UserFields(*user, c.directory, c.isOnline(user->id)));
    }
  }
}

// "USER_DETAIL\t<id>": the user's whole line, for a client whose store lacks the user.
void UserDetail(const std::vector<std::string>& f, const RequestContext& c, std::vector<std::string>& out) {
  if (f.size() < 2) return;
  if (const auto user = c.directory.FindById(f[1]))
    out.push_back("USER_DETAIL\t" + UserFields(*user, c.directory, c.isOnline(user->id)));
}

// "MyPartResponse\t<ids from the top department down to the user's own, joined by "/">";
// a user without a known department gets an empty path.
void MyPart(const RequestContext& c, std::vector<std::string>& out) {
  std::vector<std::string> path;
  const auto user = c.directory.FindById(c.userId);
  std::string id = user ? user->department : std::string();
  std::set<std::string> seen;  // a parent loop in the data ends the walk
  // Each department found goes in front and its parent is next, until a top department has none.
  while (!id.empty() && seen.insert(id).second) {
    const auto& all = c.directory.Departments();
    const auto found = std::find_if(all.begin(), all.end(), [&](const DevDepartment& d) { return d.id == id; });
    // An unknown parent ends the walk too; the part of the path found so far is still sent.
    if (found == all.end()) break;
    path.insert(path.begin(), id);
    id = found->parent;
  }
  out.push_back("MyPartResponse\t" + Join(path, "/"));
}

}  // namespace

// The order of the fields is part of the protocol: id, department, online flag, information
// record, employee code, three empty fields, "0" and a last empty field. The trailing TABs belong
// to the record, because readers count positions.
std::string UserFields(const DevUser& user, const CUserDirectory& directory, bool online) {
  const std::string info = InformationRecord(user, DepartmentName(directory, user.department));
  return user.id + "\t" + user.department + "\t" + (online ? "1" : "0") + "\t" + info + "\t" + user.empCode +
         "\t\t\t\t0\t";
}

// The result tells whether the word is known here, not whether a line was added: a request with
// too few fields can return true with `lines` unchanged. AddObserver and SetMyInfo are accepted
// without an answer. On false the caller may try the word elsewhere.
bool AnswerDirectoryRequest(const std::vector<std::string>& f, const RequestContext& c,
                            std::vector<std::string>& lines) {
  if (f.empty()) return false;
  const std::string& word = f[0];
  if (word == "ChineseWallAvailable") ChineseWallAvailable(f, c, lines);
  else if (word == "ChineseWallAvailableFirst") ChineseWallAvailableFirst(f, c, lines);
  else if (word == "PartAvailableRequest") PartAvailable(f, c, lines);
  else if (word == "SubOrganizationRequest") SubOrganization(f, c, lines);
  else if (word == "PartListRequest") PartList(f, c, lines);
  else if (word == "MyFolderRequest") MyFolders(c, lines);
  else if (word == "MyPartRequest") MyPart(c, lines);
  else if (word == "COMMON_GROUP" || word == "AGENCY_GROUP") Group(f, c, lines);
  else if (word == "PosListRequest") Positions(c, lines);
  else if (word == "RequestPartPositions") PartPositions(f, c, lines);
  else if (word == "SearchRequestForPC") Search(f, c, lines);
  else if (word == "SearchComplex") ComplexSearch(f, c, lines);
  else if (word == "UNIFIED_SEARCH") UnifiedSearch(f, c, lines);
  else if (word == "USERINFO") UserInfo(f, c, lines);
  else if (word == "USER_DETAIL") UserDetail(f, c, lines);
  else if (word == "UserCountRequest") UserCount(f, c, lines);
  else if (word != "AddObserver" && word != "SetMyInfo") return false;
  return true;
}

}  // namespace devserver
