/*
 * Checks that secrets are masked in JSON, in JSON escaped inside a string and in query strings,
 * that similar text stays as it is, and that masking works together with cutting a long text.
 */
#include "base/text/Secrets.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Secrets, AreMaskedWhereverTheyStand) {
    // A quoted value keeps its quotes around the mask, while a number or an object gives way to
    // bare asterisks. A value with no end is masked up to the end of the text.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"id":"7","Password" : "a\"b\\","n":1})", R"({"id":"7","Password" : "***","n":1})"},
        {R"({"a":[{"b":{"secret":12345,"c":2}}]})", R"({"a":[{"b":{"secret":***,"c":2}}]})"},
        {R"({"sso_token":{"token":"}x","at":[1]},"n":1})", R"({"sso_token":***,"n":1})"},
        {R"({"device_credential":"cut of)", R"({"device_credential":"***)"},
        {R"({"sso_token":{"a":"cut of)", R"({"sso_token":***)"},
        {R"({"token" "no colon"})", R"({"token" "***"})"},
        {R"({"kept":"{\"token\":\n\"a\\\"b\\\\\",\"n\":1}"})", R"({"kept":"{\"token\":\n\"***\",\"n\":1}"})"},
        {"https://example.com/?a=1&token=abc&b=2", "https://example.com/?a=1&token=***&b=2"},
        {"password=abc", "password=***"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(MaskSecrets(text), expected);
}

TEST(Secrets, OtherTextIsLeftAlone) {
    // Here token is a value or a plain word, tokens is a different name, and null hides nothing.
    for (const std::string_view text : {"", "The token has expired", R"({"type":"token","tokens":3,"secret":null})",
                                        R"(["password","x"])", R"("token)", R"("token\)"})
        EXPECT_EQ(MaskSecrets(text), text);
}

TEST(Secrets, CanBeHiddenByNameOrInPlace) {
    EXPECT_EQ(MaskMember("token", "abc"), "***");
    EXPECT_EQ(MaskMember("extra", R"({"secret":"abc"})"), R"({"secret":"***"})");
    // The blank has one asterisk for each UTF-16 unit: one for a, one for é and two for the emoji.
    EXPECT_EQ(BlankSecrets(R"({"token":"aé😀"})"), R"({"token":"****"})");
}

TEST(Secrets, ALongTextIsMaskedThenCutOnAWholeCharacter) {
    const std::string tail(100, 'x');
    // The bytes left out are counted in the text before masking. The password case has 127 bytes,
    // of which 10 stay, so 117 are reported.
    const std::pair<std::string, std::string> cases[] = {
        {"0123456789", "0123456789"},
        {"0123456789" + tail, "0123456789 ... (100 bytes left out)"},
        {"012345678\xC3\xA9" + tail, "012345678 ... (102 bytes left out)"},
        // The cut goes through the mask: the secret counts as left out.
        {R"({"token":"a"})" + tail, R"({"token":" ... (103 bytes left out))"},
        {R"({"a":1,"password":")" + tail + R"(","b":2})", R"({"a":1,"pa ... (117 bytes left out))"},
        {R"({"n":"x","secret":")" + tail, R"({"n":"x"," ... (109 bytes left out))"},
        {R"({"secret":")" + tail, R"({"secret":"***)"},
    };
    // With a limit of 20, the last case shrinks to 14 characters once masked, so nothing is cut
    // and no count is added.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(MaskSecretsCut(text, text.starts_with(R"({"secret")") ? 20 : 10), expected) << text;
    std::string plain = "012345678\xC3\xA9";
    CutText(plain, 10);
    EXPECT_EQ(plain, "012345678 ... (2 bytes left out)");
}

}  // namespace
}  // namespace base
