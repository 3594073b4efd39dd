// The client's rules on their own: which URLs may be reached, time-outs, text cuts, and the test
// server's form reader that the other tests rely on.
#include <gtest/gtest.h>

#include "engine/services/http.h"
#include "engine/services/http_request.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace engine::http_detail;

// Checks the client's helper functions directly, with no request sent: the URL check, the time-out
// conversion, the cut by characters and the form encoding. The last test does the same for the
// test server's form parser, since the client tests compare fields that went through it. Each test
// passes literal input and compares the result, so they share no state and can run in any order.
TEST(HttpRules, OnlyHttpsOrLoopbackHttpPasses) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://game.example.com/connCheck", true},
      {"https://10.1.2.3/x", true},
      {"http://127.0.0.1:8080/connCheck", true},
      {"http://127.5.6.7/", true},
      {"http://localhost/", true},
      {"http://LocalHost:1/", true},
      {"http://[::1]:80/", true},
      {"http://user@127.0.0.1/x", true},
      {"http://game.example.com/connCheck", false},
      {"http://10.0.0.1/", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.256/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://localhost.example.com/", false},
      {"http://127.0.0.1@example.com/", false},
      {"http://[::2]/", false},
      {"ftp://127.0.0.1/", false},
      {"gopher://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"game.example.com/connCheck", false},
      {"not a url", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const CheckedUrl checked = CheckUrl(c.url);
    EXPECT_EQ(checked.ok, c.allowed) << checked.error;
    // The error text is empty exactly when the URL is allowed.
    EXPECT_EQ(checked.error.empty(), c.allowed);
  }
}

TEST(HttpRules, TheLoggedPathCarriesNoQueryOrCredentials) {
  const CheckedUrl checked = CheckUrl("https://player:pw@game.example.com/getUserID?token=abc#top");
  ASSERT_TRUE(checked.ok);
  // The path ends before "?", so the token, the fragment and the user information are all left
  // out.
  EXPECT_EQ(checked.path, "/getUserID");
  EXPECT_FALSE(checked.loopback);
  // A refusal does not repeat the URL either.
  EXPECT_EQ(CheckUrl("http://game.example.com/?token=abc").error.find("abc"), std::string::npos);
}

TEST(HttpRules, EveryRequestHasABoundedTimeOut) {
  // Zero and negative values mean the 30 s default, not an endless wait.
  EXPECT_EQ(TimeoutMs(0), 30000);
  EXPECT_EQ(TimeoutMs(-5), 30000);
  EXPECT_EQ(TimeoutMs(10), 10000);
  EXPECT_EQ(TimeoutMs(0.25), 250);
  // The huge value is clamped to one day, 86,400,000 ms, as its product with 1000 would fit no
  // integer type.
  EXPECT_EQ(TimeoutMs(1e300), 24L * 60 * 60 * 1000);
}

TEST(HttpRules, TruncationCountsCharactersAndNeverSplitsOne) {
  EXPECT_EQ(TruncateUtf8("Connected", 4), "Conn");
  EXPECT_EQ(TruncateUtf8("kůň", 2), "ků");
  EXPECT_EQ(TruncateUtf8("kůň", 0), "");
  EXPECT_EQ(TruncateUtf8("kůň", 10), "kůň");
  // The emoji takes four bytes but counts as one character.
  EXPECT_EQ(TruncateUtf8("a😀b", 2), "a😀");
}

TEST(HttpRules, FormEncodingEscapesEverythingButUnreservedCharacters) {
  // A space becomes %20 and not "+", and "ň" is escaped byte by byte as C5 88.
  EXPECT_EQ(EncodeForm({{"a b", "c&d=e+f"}, {"ň", "~-._"}}), "a%20b=c%26d%3De%2Bf&%C5%88=~-._");
  EXPECT_EQ(EncodeForm({}), "");
}

TEST(LoopbackServerForm, DecodesInOrderAndKeepsOddInput) {
  using testing_support::FormFields;
  using testing_support::ParseUrlEncodedForm;
  EXPECT_EQ(ParseUrlEncodedForm("b=2&a=1&b=3"), (FormFields{{"b", "2"}, {"a", "1"}, {"b", "3"}}));
  // The empty piece between the two ampersands is skipped, while a name without "=" is kept with
  // an empty value.
  EXPECT_EQ(ParseUrlEncodedForm("x=a+b%21&&flag&empty="), (FormFields{{"x", "a b!"}, {"flag", ""}, {"empty", ""}}));
  // Escapes that are not two hex digits stay as they were written.
  EXPECT_EQ(ParseUrlEncodedForm("bad=%zz%4"), (FormFields{{"bad", "%zz%4"}}));
  // Only the first "=" splits the pair.
  EXPECT_EQ(ParseUrlEncodedForm("eq=a=b"), (FormFields{{"eq", "a=b"}}));
  EXPECT_TRUE(ParseUrlEncodedForm("").empty());
}

}  // namespace
