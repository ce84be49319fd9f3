#include <unordered_set>

#include "kit/authentication/AccountDetails.h"
#include "kit/authentication/AuthenticationResults.h"
#include "kit/authentication/LoginChannels.h"
#include "kit/authentication/SsoTokenStores.h"
#include "tests/support/AppTest.h"

namespace Qorva::Authentication {
namespace {

using RecordHashTest = ::test::AppTest;

const Identity::LoginCredentials kFacebook{
    .Type = Identity::AuthenticationMethod::Facebook, .Identifier = "fb-user", .Secret = "fb-token"};

TEST_F(RecordHashTest, AnErrorHashesAsItsValueTimes397XorItsCredentials) {
    for (const LoginError error : {LoginError::Unknown, LoginError::ChannelFailedLogin, LoginError::NoConnection})
        EXPECT_EQ((LoginErrorInfo{error, std::nullopt}.Hash()), static_cast<std::size_t>(error) * 397)
            << base::NameOf(error);
    EXPECT_EQ((LoginErrorInfo{LoginError::NoConnection, kFacebook}.Hash()), 11 * 397 ^ kFacebook.Hash());

    for (const auto failure : {LoginChannelFailure::Canceled, LoginChannelFailure::NotSupported})
        EXPECT_EQ((LoginChannelErrorInfo{failure, kFacebook}.Hash()),
                  static_cast<std::size_t>(failure) * 397 ^ kFacebook.Hash())
            << base::NameOf(failure);

    // Equal errors are one element of a set.
    const std::unordered_set<LoginErrorInfo, Hasher> errors{{LoginError::NoConnection, kFacebook},
                                                            {LoginError::NoConnection, kFacebook},
                                                            {LoginError::NoConnection, std::nullopt}};
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(RecordHashTest, ASignOnTokenHashesAsItsAccountTimes397XorItsToken) {
    const Identity::UserAccount user{.Id = Qid(70001), .Name = "Ana"};
    const Identity::SsoToken token{.Token = "sso", .IssuedAt = base::DateTime::UnixEpoch()};
    EXPECT_EQ(SsoTokenInfo(user, token).Hash(), user.Hash() * 397 ^ token.Hash());
    // A token issued a moment later is the same token.
    Identity::SsoToken later = token;
    later.IssuedAt = later.IssuedAt + std::chrono::milliseconds(500);
    EXPECT_EQ(SsoTokenInfo(user, token).Hash(), SsoTokenInfo(user, later).Hash());
}

TEST_F(RecordHashTest, AnAccountFoldsItsRecordsAndThenItsMetadataByKey) {
    AccountDetails account;
    account.InstallCredentials = Identity::InstallCredentials{.Identifier = 42, .Secret = "s"};
    account.SsoToken = Identity::SsoToken{.Token = "sso"};
    // The five records fold as h = h * 397 xor the next; the three that are absent add 0.
    const std::size_t records = account.InstallCredentials->Hash() * 397 * 397 * 397 * 397 ^ account.SsoToken->Hash();

    // No metadata multiplies once more; metadata adds each key and then its value, in the order of the keys.
    EXPECT_EQ(account.Hash(), records * 397);
    account.Metadata = AccountMetadata{{"level", 12}, {"avatar", "fox"}};
    std::size_t expected = records;
    for (const auto& [key, value] : {std::pair<std::string, base::Value>{"avatar", "fox"}, {"level", 12}})
        expected = (expected * 397 ^ HashOf(key)) * 397 ^ HashOf(value);
    EXPECT_EQ(account.Hash(), expected);

    AccountDetails reordered = account;
    reordered.Metadata = AccountMetadata{{"avatar", "fox"}, {"level", 12}};
    EXPECT_EQ(account.Hash(), reordered.Hash());
    // Values that are equal hash alike, also where their texts differ.
    AccountDetails decimals = account;
    decimals.Metadata = AccountMetadata{{"price", *base::Decimal::Parse("1.50")}};
    AccountDetails shorter = account;
    shorter.Metadata = AccountMetadata{{"price", *base::Decimal::Parse("1.5")}};
    ASSERT_EQ(decimals, shorter);
    EXPECT_EQ(decimals.Hash(), shorter.Hash());
}

TEST_F(RecordHashTest, AccountsAreEqualWhenTheirMetadataHoldsTheSameEntriesInAnyOrder) {
    AccountDetails account;
    account.InstallCredentials = Identity::InstallCredentials{.Identifier = 42, .Secret = "s"};
    account.Metadata = AccountMetadata{{"level", 12}, {"avatar", "fox"}};
    struct Case {
        std::optional<AccountMetadata> metadata;
        bool equal;
    };
    for (const Case& row : {Case{AccountMetadata{{"avatar", "fox"}, {"level", 12}}, true},
                            Case{AccountMetadata{{"avatar", "fox"}, {"level", 13}}, false},
                            Case{AccountMetadata{{"avatar", "fox"}}, false},
                            Case{AccountMetadata{{"avatar", "fox"}, {"level", 12}, {"hat", "red"}}, false},
                            Case{AccountMetadata{{"avatar", "fox"}, {"rank", 12}}, false}, Case{std::nullopt, false}}) {
        AccountDetails other = account;
        other.Metadata = row.metadata;
        EXPECT_EQ(account == other, row.equal) << other.ToString();
        EXPECT_EQ(other == account, row.equal) << other.ToString();
        if (row.equal) {
            EXPECT_EQ(account.Hash(), other.Hash());
        }
    }
    AccountDetails none = account;
    none.Metadata.reset();
    AccountDetails empty = account;
    empty.Metadata = AccountMetadata();
    EXPECT_NE(none, empty);
}

}  // namespace
}  // namespace Qorva::Authentication
