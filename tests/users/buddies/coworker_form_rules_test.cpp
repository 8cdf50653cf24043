// The co-worker form's rules: the phone split over the three fields, the filled and
// encoded addresses, the look-up answer, the document copies' names and the key.
#include <gtest/gtest.h>

#include "users/buddies/coworker_form_rules.h"

namespace {

// Literal inputs go through the free functions of the form rules, and the returned values are
// compared field by field. The phone length that counts is the one without hyphens: 010-12-34 has
// nine characters but seven digits, so it stays unsplit with three empty fields.
TEST(CoworkerFormRulesTest, APhoneLongerThanSevenCharactersIsSplitOverPrefixMiddleAndLast) {
  struct Case {
    const char* phone;
    bool split;
    const char* prefix;
    const char* middle;
    const char* last;
  };
  // The first three digits are the prefix, the final four the last field, and the middle takes
  // what remains. Eleven digits give 3/4/4, while the ten of 011-876-5432 give 3/3/4.
  const Case cases[] = {
      {"010-1234-5678", true, "010", "1234", "5678"},
      {"011-876-5432", true, "011", "876", "5432"},
      {"07012345678", true, "070", "1234", "5678"},  // not a listed prefix: the window keeps its choice
      {"0101234", false, "", "", ""},                // seven characters are left as they are
      {"010-12-34", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    const CoworkerPhoneFields fields = SplitCoworkerPhone(c.phone);
    EXPECT_EQ(fields.split, c.split) << c.phone;
    EXPECT_EQ(fields.prefix, CString(c.prefix)) << c.phone;
    EXPECT_EQ(fields.middle, CString(c.middle)) << c.phone;
    EXPECT_EQ(fields.last, CString(c.last)) << c.phone;
  }
}

TEST(CoworkerFormRulesTest, EveryPlaceholderIsFilledPercentEncodedAsUtf8AndTheTemplateKeptAsWritten) {
  // A placeholder that occurs twice is replaced twice. The space turns into a plus sign, and each
  // UTF-8 byte into a percent sign with two lower-case hex digits.
  EXPECT_EQ(FillCoworkerLookupAddress("https://h:1/dodazo/name?name=[NAME]&x=[NAME]", "[NAME]", QStringLiteral(u"정 하늘")),
            "https://h:1/dodazo/name?name=%ec%a0%95+%ed%95%98%eb%8a%98&x=%ec%a0%95+%ed%95%98%eb%8a%98");
  CoworkerSubmitValues values;
  values.email = "a+b@x.example";
  values.name = QStringLiteral(u"김");
  values.company = "A&B=C";
  values.ownId = "kim";
  values.attachKey = "kim_20261228221500";
  values.phone = "01012345678";
  // Encoding touches the values alone. The ampersand and equals sign of A&B=C become %26 and %3d,
  // so a value cannot start a parameter of its own, while the template's separators and the
  // unknown [OTHER] stay.
  EXPECT_EQ(FillCoworkerSubmitAddress(
                "http://h/s?e=[EMAIL]&n=[NAME]&c=[COMPANY]&m=[MYID]&a=[ATTACH]&p=[PHONE]&[OTHER]", values),
            "http://h/s?e=a%2bb%40x%2eexample&n=%ea%b9%80&c=A%26B%3dC&m=kim&a=kim%5f20261228221500&p=01012345678&[OTHER]");
}

TEST(CoworkerFormRulesTest, ALookUpAnswerGivesItsEntriesOrNothingAndUnreadableTextGivesNeither) {
  const CoworkerLookup two = ReadCoworkerLookup(QString::fromUtf8(
      R"({"result":"success","list":[{"name":"정하늘","company":"한빛","phone":"010-2345-6789","visiblephone":"010-****-6789",
      "email":"a@x","agreement":"agreemen.pdf","promise":"promise.pdf"},{"name":"정하늘","company":"누리"}]})"));
  // The size is asserted because both entries are indexed below.
  ASSERT_EQ(two.entries.size(), 2u);
  EXPECT_FALSE(two.NothingFound());
  EXPECT_EQ(CoworkerMenuLine(two.entries[0]), QStringLiteral(u"정하늘(한빛) 010-****-6789"));
  EXPECT_EQ(two.entries[0].agreement, "agreemen.pdf");
  EXPECT_EQ(two.entries[1].phone, "");
  const CoworkerLookup none = ReadCoworkerLookup(R"({"result":"nothing","message":"none here","list":[]})");
  EXPECT_TRUE(none.NothingFound());
  EXPECT_EQ(none.message, "none here");
  // An empty list alone does not count as nothing found; a failed or unreadable answer must stay
  // distinguishable from a search without hits.
  for (const char* text : {"", "<html>error</html>", R"({"result":"fail","list":[]})", R"({"list":"x"})"}) {
    const CoworkerLookup other = ReadCoworkerLookup(text);
    EXPECT_TRUE(other.entries.empty()) << text;
    EXPECT_FALSE(other.NothingFound()) << text;
  }
}

TEST(CoworkerFormRulesTest, TheDocumentCopiesKeepTheSourcesExtensionAndTheKeyTakesFourteenDigits) {
  EXPECT_EQ(CoworkerDocumentCopyName("agreemen", "/home/kim/scan.PNG"), "agreemen.PNG");
  EXPECT_EQ(CoworkerDocumentCopyName("promise", "/home/kim/pledge.signed.pdf"), "promise.pdf");
  // The dot belongs to the directory kim.d, so the copy gets no extension.
  EXPECT_EQ(CoworkerDocumentCopyName("promise", "/home/kim.d/pledge"), "promise");
  // The stamp has eighteen digits; the first fourteen are kept and joined to the id with an
  // underscore.
  EXPECT_EQ(CoworkerUploadKey("kim", "202612282215001234"), "kim_20261228221500");
}

}  // namespace
