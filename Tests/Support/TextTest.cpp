#include "ScanKit/Support/Text.h"

#include "ScanKit/Support/Credentials.h"
#include "Tests/Builders/Printers.h"

namespace ScanKit {
namespace {

TEST(Text, FoldsCaseByTheRootLocale) {
    EXPECT_EQ(Text::lowercased("MIT I"), "mit i");  // a Turkish locale would give a dotless i
    EXPECT_EQ(Text::lowercased("ÄΣ"), "äς");
    EXPECT_EQ(Text::uppercased("mit ß"), "MIT SS");
    EXPECT_TRUE(Text::isAlphanumeric(U'٣')) << "a digit of another script";
}

TEST(Text, CountsExtendedGraphemeClusters) {
    constexpr std::pair<const char*, std::size_t> cases[]{
        {"", 0}, {"a\r\nb", 3}, {"a\r\né", 3}, {"e\u0301", 1}, {"👩‍👩‍👧", 1}, {"\n\r", 2}};
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(Text::characterCount(text), count) << text;
    }
    EXPECT_EQ(Text::prefix("e\u0301xyz", 2), "e\u0301x");
    EXPECT_EQ(Text::prefix("ab", 5), "ab");
    EXPECT_EQ(Text::prefix("ab", 0), "");
}

TEST(Text, TrimsWhatEachRuleNames) {
    EXPECT_EQ(Text::trimmed("\u00A0\n a b \t\u2028"), "a b");
    EXPECT_EQ(Text::trimmed(" \n"), "");
    EXPECT_EQ(Text::trimmedOfBlanks("\t\u3000a\n "), "a\n");
    EXPECT_EQ(Text::trimmedOf("((a) b )", "() \t"), "a) b");
    EXPECT_EQ(Text::trimmedOf("()", "() \t"), "");
}

TEST(Text, SplitsLinesAtEveryUnicodeLineBreak) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(Text::nonEmptyLines("a\r\n\nb\u2028c\u0085d\vé"), (Lines{"a", "b", "c", "d", "é"}));
    EXPECT_EQ(Text::nonEmptyLines("\n\n"), Lines{});
    EXPECT_EQ(Text::firstLine("é\u2029b"), "é");
    EXPECT_EQ(Text::firstLine("one"), "one");
}

TEST(Text, ReplacesEachInvalidPart) {
    constexpr std::pair<const char*, const char*> cases[]{
        {"caf\xE9!", "caf\uFFFD!"},
        {"caf\xE9", "caf\uFFFD"},
        {"\xF0\x9F\x98", "\uFFFD"},              // one truncated scalar is one part
        {"\xC0\xAF", "\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"plain \uFFFD", "plain \uFFFD"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Text::validUtf8(bytes), text);
    }
}

TEST(Regex, FindsByteOffsetsAndReplacesLiterally) {
    const Regex digits("\\d+");
    EXPECT_EQ(digits.firstMatch("é 12 34"), (Regex::Match{3, 5}));
    EXPECT_EQ(digits.firstMatch("\xFF 7"), (Regex::Match{2, 3}));
    EXPECT_EQ(digits.firstMatch("none"), std::nullopt);
    const Regex version("\\bv\\.?(?=\\s*\\d)");
    EXPECT_EQ(version.replacingMatches("mpl v2 gplv3 v. 4 v", "$1"), "mpl $12 gplv3 $1 4 v");
}

TEST(WithoutCredentials, LeavesOutUserInformationOfWebAddressesAlone) {
    constexpr std::pair<const char*, const char*> cases[]{
        {"https://ada:token@host/a", "https://host/a"},
        {"HTTPS://token@host", "HTTPS://host"},
        {"http://a:b@c@host:8080?x=y@z", "http://host:8080?x=y@z"},
        {"git+https://ada:token@host/a.git#1", "git+https://host/a.git#1"},
        {"see https://a@one/x and https://b@two/y", "see https://one/x and https://two/y"},
        {"https://user@", "https://"},
        // What is no user information stays.
        {"https://host/@scope/name", "https://host/@scope/name"},
        {"https://host?mail=a@b", "https://host?mail=a@b"},
        {"https://host#a@b", "https://host#a@b"},
        {"https://host and a@b", "https://host and a@b"},
        {"git+ssh://git@host/a", "git+ssh://git@host/a"},
        {"git@host:owner/name.git", "git@host:owner/name.git"},
        {"://a@b", "://a@b"},
        {"", ""},
    };
    for (const auto& [written, shown] : cases) {
        EXPECT_EQ(withoutCredentials(written), shown) << written;
    }
}

}  // namespace
}  // namespace ScanKit
