// The game server's request conventions, seen from both ends: what the loopback server receives,
// and how the game reads what comes back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/services/log.h"
#include "game/net/game_server.h"
#include "game/net/server_call.h"
#include "game/net/server_reply.h"
#include "tests/game/online/online_fixture.h"

namespace {

using game::GameServer;
using game::ServerCall;
using game::ServerReply;
using testing_support::FormFields;
using testing_support::LoopbackGameServer;
using testing_support::RecordedRequest;
using testing_support::ScriptedReply;

// Calls go out through GameServer to the fixture's loopback server, which records each request and
// answers from its own rules, a scripted reply or a hold that keeps the caller waiting. A
// ServerCall is read in a fixed order: send, let the request finish, then look at its text and
// error flags. The splitting of replies and the text forms of values are checked directly, with no
// request at all.
class ServerRequestTest : public online_test::OnlineTest {
 protected:
  // Posts, lets the reply come in and hands it over.
  ServerCall PostAndFinish(std::string_view path, const engine::HttpFormFields& fields) {
    ServerCall call = GameServer::Post(path, fields);
    FinishRequests();
    // EXPECT is used because an ASSERT needs a function that returns void, and this one returns
    // the call.
    EXPECT_TRUE(call.IsDone());
    return call;
  }
};

// A sender as the game writes one: a routine that sends, waits and reads.
class ServerSender final : public engine::Component {
 public:
  // Set after the text, so true means the text is ready. It is a flag of its own because an empty
  // text is also a valid answer.
  bool replied = false;
  std::string text;

  // The nickname is taken by value: the routine keeps its own copy while suspended, where a
  // reference could outlive the caller's string.
  engine::Routine AskForUserID(std::string nickname) {
    ServerCall call = GameServer::Post(GameServer::kGetUserID, {{"inGameName", nickname}});
    // The routine is suspended here until the request is done; reading the text any earlier would
    // be too soon.
    co_await call;
    text = call.Text();
    replied = true;
  }
};
REDOUBT_COMPONENT(ServerSender)

TEST_F(ServerRequestTest, FormArrivesFieldByFieldInOrderWithNothingLogged) {
  // Separators, form syntax, blanks, "+", "%" and non-ASCII: each must arrive exactly as sent.
  const FormFields fields = {
      {"inGameName", "Zed Fox|2,b!c;d"}, {"googleAccEmail", "zed+1@example.com"}, {"googleID", "id&x=1 %41 \xC3\xBC"}};
  // The player must exist under the very same name, so the answer 1001 also shows that the name
  // came through unchanged.
  server.AddPlayer("Zed Fox|2,b!c;d");
  ServerCall call = PostAndFinish(GameServer::kAssignGoogleAcc, fields);
  EXPECT_EQ(call.Text(), "1001");

  const std::vector<RecordedRequest> requests = server.RequestsTo("/assignGoogleAcc");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
  // The comparison covers names, values and their order, so a field that is lost, doubled or moved
  // fails it.
  EXPECT_EQ(requests[0].fields, fields);

  ServerCall probe = GameServer::Get(GameServer::kConnCheck);
  FinishRequests();
  EXPECT_EQ(probe.Text(), "Connected");
  const std::vector<RecordedRequest> gets = server.RequestsTo("/connCheck");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(gets[0].method, "GET");
  EXPECT_TRUE(gets[0].body.empty());

  // The three fragments come from the mail address, the id and the nickname sent above; no log
  // entry may hold any of them.
  for (const engine::LogEntry& entry : engine::LogBook::Entries()) {
    EXPECT_EQ(entry.message.find("example.com"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("id&x"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("Zed"), std::string::npos) << entry.message;
  }
  // This also proves that the request was logged, so the loop above did not pass merely because
  // the log was empty.
  EXPECT_TRUE(engine::LogBook::Contains("POST /assignGoogleAcc")) << "the path alone is logged";
}

TEST_F(ServerRequestTest, OnlyACompleteSuccessfulReplyIsReadAsAnAnswer) {
  struct Case {
    const char* what;
    ScriptedReply reply;
    bool answered;
    bool networkError;
    bool httpError;
    std::string text;
    // Length is counted in characters: the four bytes C4 9B C5 A1 are two characters and so
    // shorter than 3. A failed call has an empty text and counts as shorter too.
    bool shorterThan3;
  };
  auto ok = [](std::string body) { return LoopbackGameServer::Status(200, std::move(body)); };
  const std::vector<Case> cases = {
      {"registered lookup", ok("OK|0|REGISTERED|7|Zed|z@x"), true, false, false, "OK|0|REGISTERED|7|Zed|z@x", false},
      {"two characters", ok("OK"), true, false, false, "OK", true},
      {"three characters", ok("OK|"), true, false, false, "OK|", false},
      {"empty", ok(""), true, false, false, "", true},
      {"characters, not bytes", ok("\xC4\x9B\xC5\xA1"), true, false, false, "\xC4\x9B\xC5\xA1", true},
      {"error page", LoopbackGameServer::Status(500, "Internal Server Error"), false, false, true, "", true},
      {"not found", LoopbackGameServer::Status(404, "OK|0|REGISTERED"), false, false, true, "", true},
      {"dropped connection", LoopbackGameServer::Dropped(), false, true, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Script("/getUserID", c.reply, 1);
    ServerCall call = PostAndFinish(GameServer::kGetUserID, {{"inGameName", "Zed"}});
    EXPECT_EQ(call.Answered(), c.answered);
    EXPECT_EQ(call.isNetworkError(), c.networkError);
    EXPECT_EQ(call.isHttpError(), c.httpError);
    // For a failed call the body is withheld. The 404 case carries "OK|0|REGISTERED", which would
    // look like a real answer if it were passed on.
    EXPECT_EQ(call.Text(), c.text);
    EXPECT_EQ(call.IsShorterThan(3), c.shorterThan3);
  }
}

TEST_F(ServerRequestTest, NoServerAddressFailsAtOnceAndSendsNothing) {
  engine::Http::SetBaseUrl("");
  ServerCall call = GameServer::Post(GameServer::kAndroidServerVersion, {{"Ver", "none"}});
  // Checked before FinishRequests, so the call must already be done when Post returns.
  EXPECT_TRUE(call.IsDone()) << "no waiting for a server that is not there";
  EXPECT_TRUE(call.isNetworkError());
  EXPECT_TRUE(call.Text().empty());
  // Requests get their chance to go out before the server's record is found empty.
  FinishRequests();
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ServerRequestTest, ReplyLaterThanTheTimeOutIsANetworkError) {
  // The poll's 10 s become 0.2 s of real time.
  GameServer::ScaleTimeoutsForTests(0.02);
  // The server holds its reply back, so only the time-out can end the call.
  server.Hold("/connCheck");
  ServerCall call = GameServer::Get(GameServer::kConnCheck);
  // The request has reached the server, so the network error below comes from waiting too long and
  // not from a failed connection.
  ASSERT_TRUE(server.WaitForRequests("/connCheck", 1));
  FinishRequests();
  EXPECT_TRUE(call.IsDone());
  EXPECT_TRUE(call.isNetworkError());
  EXPECT_FALSE(call.isHttpError());
  EXPECT_TRUE(call.Text().empty());
  // The hold is lifted again so that no request is left waiting when the test ends.
  server.Release("/connCheck");
}

TEST_F(ServerRequestTest, RoutineWaitsFrameByFrameWhileTheGameRuns) {
  server.Hold("/getUserID");
  engine::GameObject* go = engine::GameObject::Create("Sender");
  auto* sender = go->AddComponent<ServerSender>();
  sender->StartCoroutine(sender->AskForUserID("Nobody"));
  // The five frames below count only if the request is truly at the server and unanswered.
  ASSERT_TRUE(server.WaitForRequests("/getUserID", 1));
  Frames(5);
  EXPECT_FALSE(sender->replied) << "in flight: the routine waits, frames go on";

  server.Release("/getUserID");
  FinishRequests();
  // No Frames call stands between FinishRequests and this check, so the routine has to resume
  // while the requests are being finished.
  EXPECT_TRUE(sender->replied) << "handled in the frame that finds the request done";
  EXPECT_EQ(sender->text, "") << "an unknown nickname has no user id";
}

TEST_F(ServerRequestTest, RepliesSplitDefensively) {
  using Pieces = std::vector<std::string>;
  // Empty pieces are kept, so n separators give n + 1 pieces: two in "a||b" give three, and an
  // empty text gives a single empty piece. The result is an optional, and one without a value
  // would not equal any list.
  EXPECT_EQ(ServerReply::Split("a||b", '|'), Pieces({"a", "", "b"}));
  EXPECT_EQ(ServerReply::Split("", '|'), Pieces({""}));
  EXPECT_EQ(ServerReply::Split("1,2.5,True", ','), Pieces({"1", "2.5", "True"}));
  EXPECT_EQ(ServerReply::Split("p1!p2!!p4!", '!'), Pieces({"p1", "p2", "", "p4", ""}));
  // Only a reply that is "NULL" as a whole means an empty list; as one item among others it is
  // ordinary text.
  EXPECT_EQ(ServerReply::List("NULL"), Pieces());
  EXPECT_EQ(ServerReply::List("NULL|x"), Pieces({"NULL", "x"}));
  // Items stay text, so leading zeros survive.
  EXPECT_EQ(ServerReply::List("0012"), Pieces({"0012"}));

  // kMaxPieces - 1 separators give exactly kMaxPieces pieces, the largest reply accepted. One more
  // separator gives no value at all, not a shortened list.
  const std::string most(ServerReply::kMaxPieces - 1, '|');
  ASSERT_TRUE(ServerReply::Split(most, '|'));
  EXPECT_EQ(ServerReply::Split(most, '|')->size(), ServerReply::kMaxPieces);
  EXPECT_EQ(ServerReply::Split(most + "|", '|'), std::nullopt) << "a flood of separators is not read";

  const Pieces items = *ServerReply::Split("OK|0", '|');
  EXPECT_EQ(ServerReply::At(items, 1), "0");
  EXPECT_EQ(ServerReply::At(items, 5), "") << "a missing item reads as empty, never out of range";
}

TEST_F(ServerRequestTest, ValueWithSeparatorsComesBackSplitWhereTheReplyRepeatsIt) {
  // The game keeps these out of nicknames; the wire itself has no quoting.
  server.Speak("/checkAvailability", "POST", {"newName"}, [](const RecordedRequest& request) {
    return LoopbackGameServer::Status(200, "Taken|" + *request.Field("newName"));
  });
  ServerCall call = PostAndFinish(GameServer::kCheckAvailability, {{"newName", "Zed|Fox,2"}});
  // The reply is "Taken|Zed|Fox,2". Split at the item separator it gives "Taken", "Zed" and
  // "Fox,2", and the last of these splits again at the field separator into two.
  const auto items = ServerReply::Split(call.Text(), ServerReply::kItemSeparator);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->size(), 3u);
  EXPECT_EQ(ServerReply::Split((*items)[2], ServerReply::kFieldSeparator)->size(), 2u);
}

TEST_F(ServerRequestTest, ValuesTravelInTheirEnUsTextForms) {
  EXPECT_EQ(GameServer::Whole(1500), "1500");
  EXPECT_EQ(GameServer::Whole(-1), "-1");
  EXPECT_EQ(GameServer::Whole(1234567), "1234567") << "no group separators";
  EXPECT_EQ(GameServer::Real(1234.5), "1234.5");
  // The float nearest to 0.1 is about 0.1000000015, and the text must not show those extra digits.
  EXPECT_EQ(GameServer::Real(0.1f), "0.1");
  // The month comes first and the clock has twelve hours: 23 becomes 11 PM, and minutes and
  // seconds are filled to two digits, as 5 to 05 in the next line.
  EXPECT_EQ(GameServer::Date(*engine::DateTime::Create(2010, 12, 23, 11, 55, 1)), "12/23/2010 11:55:01 AM");
  EXPECT_EQ(GameServer::Date(*engine::DateTime::Create(2010, 12, 23, 23, 5, 9)), "12/23/2010 11:05:09 PM");
  EXPECT_EQ(GameServer::Flag(true), "True");
  // Flags have two spellings, "True" and "FALSE" style, which are not interchangeable as text.
  EXPECT_EQ(GameServer::FlagUpper(false), "FALSE");
  // The counterpart of ServerReply::List, which reads "NULL" back as an empty list.
  EXPECT_EQ(GameServer::List({}), "NULL");
  EXPECT_EQ(GameServer::List({"0012", "3"}), "0012|3");
}

// The loopback server's side of the start-up paths, which the start-up's own tests build on.
TEST_F(ServerRequestTest, LoopbackServerSpeaksTheStartUpPaths) {
  // The server numbers its players in order of adding: this one is 1001 and "Unbound" is 1002, the
  // id the rows below expect.
  const std::string zed = server.AddPlayer("ZedFox", "zed@example.com", "g-1");
  server.AddPlayer("Unbound");
  server.AddAccount({"aa.bb.cc", "g-1", "zed@example.com"});
  // Account g-2 belongs to no player yet, so its token is answered with UNREGISTERED at first.
  server.AddAccount({"dd.ee.ff", "g-2", "new@example.com"});
  server.SetServerVersion("1.2");

  struct Case {
    std::string_view path;
    engine::HttpFormFields fields;
    std::string reply;
    int status;
  };
  // The rows share one server and their order matters. The token "dd.ee.ff" is UNREGISTERED until
  // the row that assigns g-2 to "Unbound", and the same upload after it answers REGISTERED with
  // 1002.
  const std::vector<Case> cases = {
      {GameServer::kAndroidServerVersion, {{"Ver", "none"}}, "1.2", 200},
      {GameServer::kIDTokenUploadV2,
       {{"IDToken", "aa.bb.cc"}},
       "OK|0|REGISTERED|" + zed + "|ZedFox|zed@example.com",
       200},
      {GameServer::kIDTokenUploadV2, {{"IDToken", "dd.ee.ff"}}, "OK|0|UNREGISTERED|g-2|new@example.com", 200},
      {GameServer::kIDTokenUploadV2, {{"IDToken", "forged"}}, LoopbackGameServer::kUnknownTokenReply, 200},
      {GameServer::kGetUserID, {{"inGameName", "ZedFox"}}, zed, 200},
      {GameServer::kGetUserID, {{"inGameName", "Nobody"}}, "", 200},
      {GameServer::kAssignGoogleAcc,
       {{"inGameName", "Unbound"}, {"googleAccEmail", "new@example.com"}, {"googleID", "g-2"}},
       "1002",
       200},
      {GameServer::kIDTokenUploadV2, {{"IDToken", "dd.ee.ff"}}, "OK|0|REGISTERED|1002|Unbound|new@example.com", 200},
      {GameServer::kAssignGoogleAcc,
       {{"inGameName", "Nobody"}, {"googleAccEmail", "a@b"}, {"googleID", "g-9"}},
       "",
       200},
      {GameServer::kResetPlayerV5, {{"userID", zed}, {"timeOfOrigin", "12/23/2010 11:55:01 AM"}}, "OK", 200},
      // A misspelt field is refused, so a sender's typo shows as a failed call.
      {GameServer::kGetUserID, {{"inGamename", "ZedFox"}}, "", 400},
  };
  for (const Case& c : cases) {
    // The first field's value labels the case, so each row needs at least one field.
    SCOPED_TRACE(std::string(c.path) + " " + c.fields.front().second);
    ServerCall call = PostAndFinish(c.path, c.fields);
    EXPECT_EQ(call.responseCode(), c.status);
    EXPECT_EQ(call.Text(), c.reply);
  }
  // The server noted one reset, for the id sent in the table and for no other.
  EXPECT_EQ(server.ResetUserIDs(), std::vector<std::string>({zed}));

  ServerCall wrongMethod = PostAndFinish(GameServer::kConnCheck, {});
  EXPECT_EQ(wrongMethod.responseCode(), 405) << "\"/connCheck\" is a GET";
}

}  // namespace
