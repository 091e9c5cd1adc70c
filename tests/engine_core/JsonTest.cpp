// The JSON reader's limits: nesting depth and NUL bytes are refused before
// parsing, so no file can exhaust the stack or hide junk after a NUL.

#include <gtest/gtest.h>

#include "platform/json.h"

namespace {

// Writes all the openers, then all the closers. With {"a": as the opener the innermost object has
// no value, so that text is also bad JSON, and the depth has to be refused before the syntax is
// looked at.
std::string Nested(int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(Json, TextPastTheLimitsIsRefusedWithAMessage) {
    // In the string case an escaped quote comes before more brackets. A depth count that took it
    // for the end of the string would count them.
    const struct {
        const char* name;
        // A std::string built with a length can hold the NUL: 15 characters of JSON, the NUL at
        // offset 15 and 4 of junk make 20.
        std::string text;
        const char* says;  // empty: parses
    } cases[] = {
        {"arrays at the limit", Nested(kMaxJsonDepth, "[", "]"), ""},
        {"arrays past the limit", Nested(kMaxJsonDepth + 1, "[", "]"), "nested deeper than 32"},
        {"60000 arrays", Nested(60000, "[", "]"), "nested deeper than 32"},
        {"100000 objects", Nested(100000, "{\"a\":", "}"), "nested deeper than 32"},
        {"brackets inside strings do not count", "[\"" + Nested(100, "[{", "}]") + "\\\"[[[\"]", ""},
        {"NUL then junk", std::string("{\"CoinCount\":5}\0junk", 20), "NUL byte at offset 15"},
        {"junk after the value", "{\"CoinCount\":5} junk", "parse error"},
    };
    for (const auto& c : cases) {
        auto parsed = ParseJson(c.text);
        if (!*c.says) {
            EXPECT_TRUE(parsed.ok()) << c.name << ": " << parsed.error();
            continue;
        }
        ASSERT_FALSE(parsed.ok()) << c.name;
        EXPECT_NE(parsed.error().find(c.says), std::string::npos) << c.name << ": " << parsed.error();
    }
}

// Objects are built by our own tree builder; what it builds must be what the
// library's parser builds, member order and repeated keys included.
TEST(Json, TreesAreTheLibrarysOwnWithMembersInTextOrder) {
    std::string wide = "{";
    for (int i = 0; i < 3000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i % 2000) + "\":" + std::to_string(i);
    wide += "}";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"scalars", "[null,true,false,-3,18446744073709551615,2.5e-3,\"a\\u00e9\\n\"]"},
        {"members keep text order", R"({"z":1,"a":2,"m":{"y":[],"b":{}}})"},
        {"a repeated key keeps its place and takes the last value", R"({"a":1,"b":2,"a":{"c":3}})"},
        {"a repeated key after the index is built", wide},
        {"objects in arrays in objects", R"({"l":[{"x":1,"x":2},{"y":[{"z":null}]}],"e":{}})"},
        {"a bare string", "\"text\""},
    };
    for (const auto& c : cases) {
        auto parsed = ParseJson(c.text);
        ASSERT_TRUE(parsed.ok()) << c.name << ": " << parsed.error();
        EXPECT_EQ(parsed.value().dump(), OrderedJson::parse(c.text).dump()) << c.name;
    }
}

// The preference store may be 16 MiB: an object of a million keys is read
// with each key once, in the order of the text.
TEST(Json, AnObjectOfAMillionKeysKeepsEveryKeyInOrder) {
    constexpr int kKeys = 1000000;
    std::string text = "{";
    for (int i = 0; i < kKeys; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
    text += ",\"5\":-5}";
    auto parsed = ParseJson(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_EQ(parsed.value().size(), std::size_t(kKeys));
    int expected = 0;
    for (const auto& [key, value] : parsed.value().items()) {
        ASSERT_EQ(key, std::to_string(expected));
        ASSERT_EQ(value.get<int>(), expected == 5 ? -5 : expected);
        ++expected;
    }
}

// The limit is inclusive and counts arrays, not the number inside them: two levels pass a limit of
// 2, three do not.
TEST(Json, ACallerMaySetATighterDepth) {
    EXPECT_TRUE(ParseJson("[[1]]", 2).ok());
    EXPECT_FALSE(ParseJson("[[[1]]]", 2).ok());
}

}  // namespace
