// The log holds valid UTF-8 only, whatever bytes a file or a reply put into a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/log.h"
#include "engine/services/utf8.h"

namespace {

using engine::LogBook;

TEST(LogText, BytesThatAreNotUtf8AreReplacedAsTheyEnterTheLog) {
  LogBook::Clear();
  std::vector<std::string> heard;
  const int key = LogBook::AddListener([&](const engine::LogEntry& e) { heard.push_back(e.message); });
  engine::Log("reply: \xC3");                                                // cut inside "é"
  engine::LogWarning(std::string("file \xFF\xFE name \0 kept", 19));         // not UTF-8 at all; NUL is
  engine::LogException(engine::GameError("AbCdE12345 - bad \xED\xA0\x80"));  // an encoded surrogate
  engine::Log("Žluťoučký kůň");
  LogBook::RemoveListener(key);

  const std::vector<std::string> expected = {"reply: \xEF\xBF\xBD",
                                             std::string("file \xEF\xBF\xBD\xEF\xBF\xBD name \0 kept", 23),
                                             "AbCdE12345 - bad \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "Žluťoučký kůň"};
  ASSERT_EQ(LogBook::Entries().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LogBook::Entries()[i].message, expected[i]);
    EXPECT_TRUE(engine::Utf8::IsValid(LogBook::Entries()[i].message));
  }
  EXPECT_EQ(heard, expected) << "listeners see what the log keeps";
  EXPECT_TRUE(LogBook::HasId("AbCdE12345"));
  LogBook::Clear();
}

}  // namespace
