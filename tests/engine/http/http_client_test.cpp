// The HTTP client against a real server on the loopback interface.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/http.h"
#include "engine/services/log.h"
#include "tests/support/loopback_server.h"

namespace {

using engine::Http;
using engine::HttpFormFields;
using engine::HttpRequestPtr;
using engine::LogBook;
using testing_support::LoopbackServer;
using testing_support::ScriptedReply;

// Runs the HTTP client against a real loopback server owned by the fixture and checks what a
// request object shows at each stage. Most tests script a reply on the server, start requests, let
// FinishAll wait and poll, then read the flags, text and error, and often what the server
// recorded. A sent request changes for its holder only in Http::Poll or Http::Shutdown, while a
// refused one is already done when the call returns. GetBlocking hands its result straight back
// and needs no poll. The client is reached through static calls, so each test resets it before and
// after.
class HttpClientTest : public ::testing::Test {
 protected:
  // The reset comes first so that it cannot disturb the base URL, and the log is cleared last so
  // that the log checks see nothing from the setup or an earlier test.
  void SetUp() override {
    Http::ResetForTests();
    Http::SetBaseUrl(server.baseUrl());
    LogBook::Clear();
  }
  // GoogleTest destroys the fixture's members only after TearDown, so the client is reset while
  // the server still exists.
  void TearDown() override { Http::ResetForTests(); }

  // What the next frame sees once every transfer under way has finished.
  static void FinishAll() {
    // A failed ASSERT leaves only this helper, not the calling test, and then the poll is skipped.
    ASSERT_TRUE(Http::WaitAllForTests(3000));
    Http::Poll();
  }

  // Callers pass a request straight from Get or Post, with no wait or poll between, so IsDone here
  // shows that the refusal happened inside the call itself.
  static void ExpectRefusedAtOnce(const HttpRequestPtr& request) {
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->isNetworkError);
    EXPECT_FALSE(request->isHttpError);
    EXPECT_FALSE(request->error.empty());
  }

  LoopbackServer server;
};

TEST_F(HttpClientTest, PostSendsEveryFieldInOrderAndIntact) {
  // A list and not a map: "userID" appears twice, and both the repeat and the order must reach the
  // server.
  const HttpFormFields fields = {
      {"userID", "42"},
      {"inGameName", "Hráč s mezerou"},
      {"a&b", "x=y&z"},
      {"plus", "1+1 = 2"},
      {"czech", "Příliš žluťoučký kůň úpěl ďábelské ódy"},
      {"empty", ""},
      {"userID", "second value of a repeated name"},
      {"percent", "100%"},
      {"separators", "a|b,c;d!e"},
  };
  server.Reply("/echo", "OK|done");

  HttpRequestPtr request = Http::Post("/echo", fields, 2);
  FinishAll();

  ASSERT_TRUE(request->IsDone());
  EXPECT_FALSE(request->isNetworkError) << request->error;
  EXPECT_FALSE(request->isHttpError);
  EXPECT_EQ(request->responseCode, 200);
  EXPECT_EQ(request->text, "OK|done");
  EXPECT_TRUE(request->error.empty());

  const auto received = server.RequestsTo("/echo");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  // rfind with position 0 can match only at the start, so this is a prefix test and a charset
  // after the type is allowed.
  EXPECT_EQ(received[0].contentType.rfind("application/x-www-form-urlencoded", 0), 0u);
  EXPECT_EQ(received[0].fields, fields);
  // Reserved characters travel escaped, so no server reading of "+" or "&" can change a value.
  EXPECT_NE(received[0].body.find("&plus=1%2B1%20%3D%202&"), std::string::npos) << received[0].body;
  // The outer ampersands show that the pair stands as one field: inside it "&" became %26 and "="
  // became %3D, leaving a single bare "=" between name and value.
  EXPECT_NE(received[0].body.find("&a%26b=x%3Dy%26z&"), std::string::npos) << received[0].body;
}

TEST_F(HttpClientTest, GetByPathAndByFullUrl) {
  server.Reply("/connCheck", "Connected");

  HttpRequestPtr byPath = Http::Get("/connCheck", 10);
  HttpRequestPtr byUrl = Http::Get(server.baseUrl() + "/connCheck?probe=1");
  FinishAll();

  // The two transfers may end in either order, so the loop checks only what both replies share.
  for (const HttpRequestPtr& request : {byPath, byUrl}) {
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->isNetworkError) << request->error;
    EXPECT_EQ(request->responseCode, 200);
    EXPECT_EQ(request->text, "Connected");
  }
  const auto received = server.RequestsTo("/connCheck");
  // Both requests are found under the bare path, so the "?probe=1" of the second takes no part in
  // the server's lookup.
  ASSERT_EQ(received.size(), 2u);
  for (const auto& r : received) {
    EXPECT_EQ(r.method, "GET");
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(HttpClientTest, ErrorStatusesKeepTheTextAndRedirectsAreNotFollowed) {
  server.Reply("/broken", "server trouble", 500);
  ScriptedReply redirect;
  redirect.status = 302;
  redirect.headers = {{"Location", "/elsewhere"}};
  server.Enqueue("/moved", redirect);

  HttpRequestPtr broken = Http::Post("/broken", {{"userID", "1"}});
  HttpRequestPtr unknown = Http::Get("/nothingHere");
  HttpRequestPtr moved = Http::Get("/moved");
  FinishAll();

  // A 500 is an answer that arrived: it sets isHttpError, leaves isNetworkError clear, and keeps
  // the body beside a non-empty error.
  EXPECT_TRUE(broken->isHttpError);
  EXPECT_FALSE(broken->isNetworkError);
  EXPECT_EQ(broken->responseCode, 500);
  EXPECT_EQ(broken->text, "server trouble");
  EXPECT_FALSE(broken->error.empty());

  // No reply was scripted for this path, and the server answers it with 404.
  EXPECT_TRUE(unknown->isHttpError);
  EXPECT_EQ(unknown->responseCode, 404);

  // A 302 counts as neither kind of error; the caller gets the status as it came.
  EXPECT_FALSE(moved->isHttpError);
  EXPECT_FALSE(moved->isNetworkError);
  EXPECT_EQ(moved->responseCode, 302);
  // The server has no record of the redirect's target, which shows that the client stopped at the
  // 302.
  EXPECT_TRUE(server.RequestsTo("/elsewhere").empty());
}

TEST_F(HttpClientTest, TimeOutAndDroppedConnectionAreNetworkErrors) {
  ScriptedReply late;
  late.body = "too late";
  // The reply comes after 2000 ms and the request below allows 0.3 s, so the time-out must end it,
  // well inside the 3000 ms that FinishAll waits.
  late.delayMs = 2000;
  server.Enqueue("/slow", late);
  ScriptedReply dropped;
  dropped.drop = true;
  server.Enqueue("/drop", dropped);

  HttpRequestPtr slow = Http::Post("/slow", {{"userID", "1"}}, 0.3);
  HttpRequestPtr drop = Http::Post("/drop", {{"userID", "1"}}, 2);
  FinishAll();

  EXPECT_TRUE(slow->isNetworkError);
  EXPECT_FALSE(slow->isHttpError);
  EXPECT_NE(slow->error.find("timed out"), std::string::npos) << slow->error;
  EXPECT_TRUE(slow->text.empty());

  EXPECT_TRUE(drop->isNetworkError);
  EXPECT_FALSE(drop->isHttpError);
  // The connection ended before any status arrived, so the code stays 0.
  EXPECT_EQ(drop->responseCode, 0);
  // Exactly one arrival: a dropped POST is not sent again, which could otherwise repeat its effect
  // on a server.
  EXPECT_EQ(server.RequestsTo("/drop").size(), 1u);
}

TEST_F(HttpClientTest, ResultsAppearOnlyWhenTheFramePolls) {
  server.Reply("/a", "A");

  HttpRequestPtr request = Http::Post("/a", {{"k", "v"}});
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(Http::InFlight(), 1);

  ASSERT_TRUE(Http::WaitAllForTests(3000));
  // The transfer is over, but game code between two polls must not see it change.
  EXPECT_FALSE(request->IsDone());
  EXPECT_TRUE(request->text.empty());
  // The count falls at the poll and not when the transfer ends, so it agrees with what IsDone
  // tells the game.
  EXPECT_EQ(Http::InFlight(), 1);

  Http::Poll();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->text, "A");
  EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpClientTest, ASlowRequestDoesNotHoldBackOthersAndShutdownEndsIt) {
  ScriptedReply late;
  late.body = "late";
  // The delay outlasts the 3 s deadline of the loop below but not the request's own 10 s limit, so
  // the slow request is still open when the fast one is checked.
  late.delayMs = 5000;
  server.Enqueue("/slow", late);
  server.Reply("/fast", "fast");

  HttpRequestPtr slow = Http::Post("/slow", {}, 10);
  HttpRequestPtr fast = Http::Post("/fast", {});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // FinishAll would wait for the slow request too, so this loop polls by itself until the fast one
  // is done or the deadline passes.
  while (!fast->IsDone() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Http::Poll();
  }
  ASSERT_TRUE(fast->IsDone());
  EXPECT_EQ(fast->text, "fast");
  EXPECT_FALSE(slow->IsDone());
  EXPECT_EQ(Http::InFlight(), 1);

  // A routine waiting on the slow one must not wait forever once the client is gone.
  Http::Shutdown();
  EXPECT_TRUE(slow->IsDone());
  EXPECT_TRUE(slow->isNetworkError);
  EXPECT_EQ(Http::InFlight(), 0);

  // The client starts again on the next request.
  HttpRequestPtr again = Http::Post("/fast", {});
  // Waiting for everything works here, because Shutdown has already ended the slow request.
  FinishAll();
  EXPECT_EQ(again->text, "fast");
}

TEST_F(HttpClientTest, WithoutAServerEveryRequestFailsAtOnce) {
  Http::SetBaseUrl("");

  HttpRequestPtr post = Http::Post("/getUserID", {{"inGameName", "Pavel"}});
  HttpRequestPtr get = Http::Get("/connCheck", 10);
  ExpectRefusedAtOnce(post);
  ExpectRefusedAtOnce(get);
  EXPECT_EQ(post->error, "no server");
  // Refused requests are never counted as in flight, so there is nothing left for a poll to hand
  // over.
  EXPECT_EQ(Http::InFlight(), 0);

  const engine::HttpBlockingResult probe = Http::GetBlocking("/connCheck", 2, 80);
  EXPECT_TRUE(probe.isNetworkError);
  EXPECT_EQ(probe.error, "no server");
  // The fixture's server is still running, so its empty record shows that nothing was sent.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, UnsafeOrMalformedTargetsAreRefusedBeforeAnythingIsSent) {
  const std::vector<std::string> urls = {
      "http://example.com/connCheck",
      "http://10.0.0.1/connCheck",
      "http://127.0.0.1.example.com/",
      "ftp://127.0.0.1/",
      "file:///etc/passwd",
      "connCheck",
      "http://127.0.0.1@example.com/x",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    ExpectRefusedAtOnce(Http::Get(url));
    EXPECT_TRUE(Http::GetBlocking(url, 1).isNetworkError);
  }
  // A path glued to the base address must not be able to change the host.
  ExpectRefusedAtOnce(Http::Post("@example.com/x", {}));
  // The base address gets no exemption: plain HTTP to a host off the loopback is refused once a
  // request uses it.
  Http::SetBaseUrl("http://example.com");
  ExpectRefusedAtOnce(Http::Post("/getUserID", {}));

  EXPECT_EQ(Http::InFlight(), 0);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientTest, BlockingGetGivesTheStatusAndAtMostTheAskedCharacters) {
  server.Reply("/connCheck", "  Connected and then some more text");
  server.Reply("/czech", "žluťoučký kůň");
  server.Reply("/broken", "server trouble", 500);
  server.Reply("/huge", std::string(100000, 'x'));
  // Far below the 100000 bytes of "/huge", so that the last reply really exceeds the cap.
  Http::SetMaxBodyBytes(1024);

  const auto probe = Http::GetBlocking("/connCheck", 2, 11);
  EXPECT_FALSE(probe.isNetworkError) << probe.error;
  EXPECT_EQ(probe.statusCode, 200);
  // Eleven characters are the two leading spaces plus the nine letters of "Connected", so the body
  // is cut but not trimmed.
  EXPECT_EQ(probe.body, "  Connected");

  // The limit counts characters and not bytes: these four take six bytes in UTF-8.
  EXPECT_EQ(Http::GetBlocking("/czech", 2, 4).body, "žluť");
  EXPECT_EQ(Http::GetBlocking("/czech", 2).body, "žluťoučký kůň");

  const auto broken = Http::GetBlocking("/broken", 2, 80);
  EXPECT_FALSE(broken.isNetworkError);
  EXPECT_EQ(broken.statusCode, 500);
  EXPECT_EQ(broken.body, "server trouble");

  // Only the characters asked for are read, so a reply beyond the cap does not matter here.
  const auto huge = Http::GetBlocking("/huge", 2, 80);
  EXPECT_FALSE(huge.isNetworkError) << huge.error;
  EXPECT_EQ(huge.body, std::string(80, 'x'));

  std::string closedPortUrl;
  {
    // This server is destroyed at the end of the block, before the request below, so the URL names
    // a port where nothing is expected to listen.
    LoopbackServer gone;
    closedPortUrl = gone.baseUrl() + "/connCheck";
  }
  const auto refused = Http::GetBlocking(closedPortUrl, 2, 80);
  EXPECT_TRUE(refused.isNetworkError);
  EXPECT_EQ(refused.statusCode, 0);
}

TEST_F(HttpClientTest, RepliesBeyondTheBodyCapFail) {
  Http::SetMaxBodyBytes(1024);
  // 1024 bytes exactly meet the cap and pass, while 1025 fail, so the limit is inclusive.
  server.Reply("/fits", std::string(1024, 'a'));
  server.Reply("/big", std::string(1025, 'b'));
  ScriptedReply unannounced;  // no length up front: the cap must hold while reading
  unannounced.body = std::string(5000, 'c');
  unannounced.chunked = true;
  server.Enqueue("/bigChunked", unannounced);

  HttpRequestPtr fits = Http::Get("/fits");
  HttpRequestPtr big = Http::Get("/big");
  HttpRequestPtr bigChunked = Http::Get("/bigChunked");
  FinishAll();

  EXPECT_FALSE(fits->isNetworkError) << fits->error;
  EXPECT_EQ(fits->text.size(), 1024u);
  // With or without a length up front, the outcome is the same error and an empty text; no partial
  // body is handed out.
  for (const HttpRequestPtr& request : {big, bigChunked}) {
    EXPECT_TRUE(request->isNetworkError);
    EXPECT_NE(request->error.find("larger than 1024 bytes"), std::string::npos) << request->error;
    EXPECT_TRUE(request->text.empty());
  }
}

TEST_F(HttpClientTest, TheLogNamesPathAndOutcomeButNeverFormValues) {
  server.Reply("/IDTokenUploadV2", "OK|x|REGISTERED|7|Pavel|p@example.com");
  server.Reply("/broken", "", 500);

  Http::Post("/IDTokenUploadV2", {{"IDToken", "s3cr3t-token"}});
  Http::Post("/broken?key=s3cr3t-query", {{"IDToken", "s3cr3t-token"}});
  FinishAll();
  // The last post is refused without being sent, so the log check below covers the refusal path as
  // well.
  Http::SetBaseUrl("");
  Http::Post("/IDTokenUploadV2", {{"IDToken", "s3cr3t-token"}});

  EXPECT_TRUE(LogBook::Contains("/IDTokenUploadV2"));
  EXPECT_TRUE(LogBook::Contains("/broken"));
  // The form values and the query value share this prefix, so one search covers both.
  EXPECT_FALSE(LogBook::Contains("s3cr3t"));
}

}  // namespace
