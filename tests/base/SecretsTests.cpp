#include "base/text/Secrets.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Secrets, AreMaskedWhereverTheyStand) {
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
    for (const std::string_view text : {"", "The token has expired", R"({"type":"token","tokens":3,"secret":null})",
                                        R"(["password","x"])", R"("token)", R"("token\)"})
        EXPECT_EQ(MaskSecrets(text), text);
}

TEST(Secrets, CanBeHiddenByNameOrInPlace) {
    EXPECT_EQ(MaskMember("token", "abc"), "***");
    EXPECT_EQ(MaskMember("extra", R"({"secret":"abc"})"), R"({"secret":"***"})");
    EXPECT_EQ(BlankSecrets(R"({"token":"aé😀"})"), R"({"token":"****"})");
}

}  // namespace
}  // namespace base
