// Host callback records: only a JSON object with three texts and a decimal param gives a record;
// everything else is refused with a reason, whatever its size.
#include "engine/platform/host_record.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Parses a literal text first, then one made by WriteHostRecord. The second part is a round trip:
// the quotes in the message must be escaped on writing and come back unchanged.
TEST(HostRecord, ReadsTheThreeMembers) {
    const auto parsed = engine::ParseHostRecord(R"({"type":"complete","param":"101","msg":"看完了"})");
    // Stops the test with the parser's reason before the empty record would be dereferenced.
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_EQ(parsed.record->type, "complete");
    EXPECT_EQ(parsed.record->param, 101);
    EXPECT_EQ(parsed.record->msg, "看完了");
    const auto written = engine::ParseHostRecord(engine::WriteHostRecord("close", 16, "a \"quoted\" word"));
    ASSERT_TRUE(written.record);
    EXPECT_EQ(written.record->param, 16);
    EXPECT_EQ(written.record->msg, "a \"quoted\" word");
}

// The values include both ends of int. The next number above the upper end is among the refused
// texts in the test below.
TEST(HostRecord, ParamIsAnyIntInDecimal) {
    // The first entry spells out std::pair so that the list's type can be deduced; the others take
    // their type from it.
    for (const auto& [param, value] : {std::pair{"0", 0}, {"-7", -7}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
                                        {"100010", 100010}}) {
        // Puts the number between JSON quotes, because param must be a text: "101" is accepted and
        // a bare 101 is not.
        const auto parsed =
            engine::ParseHostRecord(std::string(R"({"type":"t","msg":"","param":")") + param + "\"}");
        ASSERT_TRUE(parsed.record) << param << ": " << parsed.error;
        EXPECT_EQ(parsed.record->param, value);
    }
}

// The texts go from broken JSON and values that are not objects, through missing members and
// members of the wrong type, to params that are not plain decimals, such as " 1", "+1" and "1e2".
// The last ones do not fit: 2147483648 is one more than INT_MAX, and the longer number exceeds 64
// bits too.
TEST(HostRecord, RefusesWhatIsNotARecord) {
    // Well formed in every other way, so its message of 3 MiB is the only ground for refusing it.
    const std::string huge = R"({"type":"t","param":"1","msg":")" + std::string(3 * 1024 * 1024, 'x') + "\"}";
    for (const std::string& text : {
             std::string(""), std::string("not json"), std::string(R"({"type":"t","param":"1","msg":"")"),
             std::string(R"(["t","1",""])"), std::string(R"("101")"),
             std::string(R"({"param":"1","msg":""})"), std::string(R"({"type":"t","msg":""})"),
             std::string(R"({"type":"t","param":"1"})"), std::string(R"({"type":"t","param":101,"msg":""})"),
             std::string(R"({"type":1,"param":"1","msg":""})"), std::string(R"({"type":"t","param":"1","msg":null})"),
             std::string(R"({"type":"t","param":"","msg":""})"), std::string(R"({"type":"t","param":" 1","msg":""})"),
             std::string(R"({"type":"t","param":"1 ","msg":""})"), std::string(R"({"type":"t","param":"+1","msg":""})"),
             std::string(R"({"type":"t","param":"1e2","msg":""})"), std::string(R"({"type":"t","param":"1.0","msg":""})"),
             std::string(R"({"type":"t","param":"0x10","msg":""})"),
             std::string(R"({"type":"t","param":"2147483648","msg":""})"),
             std::string(R"({"type":"t","param":"99999999999999999999999","msg":""})"), huge}) {
        const auto parsed = engine::ParseHostRecord(text);
        // Prints only the first 80 characters, which keeps the huge text out of a failure report.
        EXPECT_FALSE(parsed.record) << text.substr(0, 80);
        EXPECT_FALSE(parsed.error.empty()) << text.substr(0, 80);
    }
}

}  // namespace
