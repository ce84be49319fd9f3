/*
 * Checks the value behaviour of the identity records: equality, hashing, the checked Create
 * functions and, for one case, the JSON text. Records are built as literals with designated
 * fields, copied, changed in one place and compared again. Equality is looser than identity of the
 * fields, so the first test ties Hash() to ==, the second shows that single fields still matter,
 * and the third pins the exact arithmetic. The last two call Create, and the token test also reads
 * the log that AppTest collects, where the order of the checks matters.
 */
#include "kit/foundation/util/TimeUtil.h"
#include "kit/services/identity/IdentityRecords.h"
#include "tests/support/AppTest.h"

namespace Qorva::Identity {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using RecordValueTest = test::AppTest;

// A minute past the epoch, so that a date that was kept can be told from the default
// base::DateTime() of a refused token.
const base::DateTime kIssued = TimeUtil::Epoch() + std::chrono::minutes(1);

// Sets each of the optional parts, because the hash cases below write through Email and Siwa and
// reset Name and Facebook; on an absent part those changes would have nothing to act on.
UserAccount FullUser() {
    return {.Id = Qid(70001),
            .Name = "Ana",
            .Email = EmailState{.Id = "a@b.c", .Verified = true, .MarketingOptIn = true},
            .Facebook = FacebookState{.Verified = true},
            .Siwa = SiwaState{.Verified = true, .Id = Qid(9)}};
}

// Tolerant equality binds the hash: dates can be chained in steps below a second from one value to
// a distant one, so a hash that agrees with == cannot depend on the dates at all.
TEST_F(RecordValueTest, RecordsThatAreEqualHashAlike) {
    // Dates within a second of each other, and an absent set of methods against an empty one, are equal.
    const QisToken token{.Token = "t", .IssuedAt = kIssued, .ExpiresAt = kIssued + std::chrono::days(1)};
    QisToken close = token;
    // The issue date moves 900 ms later and the expiry 900 ms earlier, so the tolerance is tried
    // in both directions.
    close.IssuedAt = close.IssuedAt + std::chrono::milliseconds(900);
    close.ExpiresAt = close.ExpiresAt - std::chrono::milliseconds(900);
    close.AuthenticationContexts = AuthenticationMethodSet{};
    // Fatal on failure, since comparing the hashes says something only about records that are
    // equal.
    ASSERT_EQ(token, close);
    EXPECT_EQ(token.Hash(), close.Hash());

    const SsoToken sso{.Token = "s", .IssuedAt = kIssued};
    const SsoToken ssoClose{.Token = "s",
                            .IssuedAt = kIssued - std::chrono::milliseconds(900),
                            .AuthenticationContexts = AuthenticationMethodSet{}};
    ASSERT_EQ(sso, ssoClose);
    EXPECT_EQ(sso.Hash(), ssoClose.Hash());

    const AccountCreated created{
        .GameAccount = GameAccount{.AppId = 7, .PlayerId = Pid(3)}, .QisToken = token, .UserAccount = FullUser()};
    // The same tolerance has to hold one level up: the outer record must compare and hash its
    // token by the token's own rules, not by its raw fields.
    AccountCreated createdClose = created;
    createdClose.QisToken = close;
    ASSERT_EQ(created, createdClose);
    EXPECT_EQ(created.Hash(), createdClose.Hash());
}

TEST_F(RecordValueTest, EveryFieldCountsInTheHash) {
    // Each case changes one field of a record; a field left out of the fold would hash as the original does.
    const UserAccount user = FullUser();
    // Works on a copy, so the cases stay independent and the original hash in each row is that of
    // the unchanged user.
    const auto changedUser = [&](auto change) {
        UserAccount changed = user;
        change(changed);
        return changed.Hash();
    };
    const GameAccount game{.AppId = 7,
                           .PlayerId = Pid(3),
                           .Active = true,
                           .Logins = base::OrderedMap<Snid, Qid>{{Snid::Facebook, Qid(4)}}};
    const auto changedGame = [&](auto change) {
        GameAccount changed = game;
        change(changed);
        return changed.Hash();
    };
    // Holds one method on purpose. An empty set hashes like an absent one, so the "contexts" case
    // could not show a difference with an empty set here.
    const QisToken token{.Token = "t", .AuthenticationContexts = AuthenticationMethodSet{AuthenticationMethod::Line}};
    const struct {
        const char* name;
        std::size_t original;
        std::size_t changed;
    } cases[] = {
        {"user id", user.Hash(), changedUser([](auto& u) { u.Id = Qid(70002); })},
        {"user name", user.Hash(), changedUser([](auto& u) { u.Name.reset(); })},
        {"e-mail address", user.Hash(), changedUser([](auto& u) { u.Email->Id = "x@b.c"; })},
        {"e-mail opt-in", user.Hash(), changedUser([](auto& u) { u.Email->MarketingOptIn = false; })},
        {"facebook", user.Hash(), changedUser([](auto& u) { u.Facebook.reset(); })},
        {"siwa id", user.Hash(), changedUser([](auto& u) { u.Siwa->Id = Qid(10); })},
        {"app id", game.Hash(), changedGame([](auto& g) { g.AppId = 8; })},
        {"player id", game.Hash(), changedGame([](auto& g) { g.PlayerId = Pid(4); })},
        {"active", game.Hash(), changedGame([](auto& g) { g.Active = false; })},
        {"login", game.Hash(), changedGame([](auto& g) { g.Logins->Set(Snid::Facebook, Qid(5)); })},
        {"token", token.Hash(), QisToken{.Token = "u", .AuthenticationContexts = token.AuthenticationContexts}.Hash()},
        {"contexts", token.Hash(), QisToken{.Token = "t"}.Hash()},
        {"install secret", InstallCredentials{.Identifier = 1, .Secret = "a"}.Hash(),
         InstallCredentials{.Identifier = 1, .Secret = "b"}.Hash()},
        {"login type", LoginCredentials{.Type = AuthenticationMethod::Line, .Identifier = "i"}.Hash(),
         LoginCredentials{.Type = AuthenticationMethod::Facebook, .Identifier = "i"}.Hash()},
        {"verification method", AccountUpdated{.VerificationMethod = VerificationMethod::Link}.Hash(),
         AccountUpdated{}.Hash()},
        {"legacy password", Draft5Account{.Password = "p"}.Hash(), Draft5Account{}.Hash()},
    };
    // The name is printed on failure, and EXPECT lets the remaining cases run, so one pass lists
    // all the fields that were left out.
    for (const auto& c : cases) EXPECT_NE(c.original, c.changed) << c.name;
}

TEST_F(RecordValueTest, TheHashFoldsTheFieldsInOrderAndTheLoginsBySnid) {
    // h = h * 397 xor the next field's hash, from the first field's.
    const std::size_t qid = HashOf(Qid(9));
    // Verified is the first field and hashes to 1. Since * binds tighter than ^, the result is 397
    // ^ qid.
    EXPECT_EQ((SiwaState{.Verified = true, .Id = Qid(9)}.Hash()), 1 * 397 ^ qid);
    // The absent Id counts as 0: 0 * 397 ^ 1 gives 1, then 1 * 397 ^ 1 gives 396.
    EXPECT_EQ((EmailState{.Verified = true, .MarketingOptIn = true}.Hash()), (0 * 397 ^ 1) * 397 ^ 1);
    // A text hashes by its characters, whatever holds it.
    EXPECT_EQ((EmailState{.Id = "a@b.c"}.Hash()), HashFields("a@b.c", false, false));

    // Logins that were added in another order hash alike: the entries are folded in the order of their Snid.
    const GameAccount lineFirst{.Logins = base::OrderedMap<Snid, Qid>{{Snid::Line, Qid(3)}, {Snid::Facebook, Qid(4)}}};
    const GameAccount facebookFirst{.Logins =
                                        base::OrderedMap<Snid, Qid>{{Snid::Facebook, Qid(4)}, {Snid::Line, Qid(3)}}};
    // Facebook comes before Line in the order of Snid, and each login contributes its key and then
    // its value.
    const std::size_t logins = HashFields(Snid::Facebook, Qid(4), Snid::Line, Qid(3));
    EXPECT_EQ(lineFirst.Hash(), facebookFirst.Hash());
    // The logins are folded by themselves first, and that one number then enters the account's
    // hash as its fourth field, after the defaults of the app id, the player id and the active
    // flag. Folding the entries straight into the account's hash would give another value.
    EXPECT_EQ(lineFirst.Hash(), HashFields(0, Pid(), false) * 397 ^ logins);
}

TEST_F(RecordValueTest, TheCheckedFormsRefuseATokenThatIsMissing) {
    const AuthenticationMethodSet contexts{AuthenticationMethod::Facebook};
    const base::DateTime expires = kIssued + std::chrono::days(1);

    const QisToken token = QisToken::Create("t", kIssued, expires, contexts);
    EXPECT_EQ(token.Token, "t");
    EXPECT_EQ(token.IssuedAt, kIssued);
    EXPECT_EQ(token.ExpiresAt, expires);
    EXPECT_EQ(token.AuthenticationContexts, contexts);
    const SsoToken sso = SsoToken::Create("s", kIssued, contexts);
    EXPECT_EQ(sso.Token, "s");
    EXPECT_EQ(sso.IssuedAt, kIssued);
    EXPECT_EQ(sso.AuthenticationContexts, contexts);
    // Has to stand before the refusals below, because they write this very text to the log.
    EXPECT_THAT(Log(), Not(Contains(HasSubstr("Precondition Failed!"))));

    // Without a token nothing is kept, not even the dates.
    const QisToken refused = QisToken::Create(std::nullopt, kIssued, expires, contexts);
    EXPECT_EQ(refused.IssuedAt, base::DateTime());
    EXPECT_EQ(refused.AuthenticationContexts, std::nullopt);
    EXPECT_THAT(Log(),
                Contains(HasSubstr("Precondition Failed! Object is null when it's supposed to be not null. Token")));
    // The logged name differs between the two records, "Token" against "SsoToken", so the line
    // left by the first refusal cannot satisfy the check on the second.
    const SsoToken ssoRefused = SsoToken::Create(std::nullopt, kIssued, contexts);
    EXPECT_EQ(ssoRefused.IssuedAt, base::DateTime());
    EXPECT_EQ(ssoRefused.AuthenticationContexts, std::nullopt);
    EXPECT_THAT(Log(),
                Contains(HasSubstr("Precondition Failed! Object is null when it's supposed to be not null. SsoToken")));
    // An empty token is a token.
    EXPECT_EQ(QisToken::Create("", kIssued, expires, contexts).IssuedAt, kIssued);
}

TEST_F(RecordValueTest, AGameAccountMadeWithoutLoginsHasAnEmptyMapOfThem) {
    const GameAccount none = GameAccount::Create(true, 7, std::nullopt, Pid(3));
    // The double braces matter: the outer pair fills the optional and the inner one makes an empty
    // map. A single pair would leave the field absent.
    EXPECT_EQ(none, (GameAccount{.AppId = 7, .PlayerId = Pid(3), .Active = true, .Logins = {{}}}));
    // Logins are written as a JSON array, so no logins appear as an empty list and not as null or
    // a missing key.
    EXPECT_THAT(none.ToJson().ToString(), HasSubstr(R"("logins":[])"));

    // A map that was passed in is kept as it is; the empty one only takes the place of an absent
    // argument.
    const base::OrderedMap<Snid, Qid> logins{{Snid::Line, Qid(5)}};
    EXPECT_EQ(GameAccount::Create(false, 7, logins, Pid(3)).Logins, logins);
}

}  // namespace
}  // namespace Qorva::Identity
