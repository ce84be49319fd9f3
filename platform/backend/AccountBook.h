// AccountBook: the accounts of the local backend. Of secrets and tokens it keeps only the hashes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/time/DateTime.h"
#include "platform/engine/storage/FieldJson.h"

namespace backend {

/// What a device holds to prove that an account is its own.
struct Install {
    std::int64_t id = 0;
    std::string secret;
};

struct Session {
    /// Eleven digits, the first of them 2.
    std::int64_t playerId = 0;
    std::string token;
    base::DateTime issuedAt;
    base::DateTime expiresAt;
};

/// Accounts last between runs; sessions do not, since the app signs in at every start. Not locked.
class AccountBook {
public:
    /// A file that cannot be read is set aside with an error line, and the book starts empty.
    explicit AccountBook(std::string path);

    /// Throws base::IOException, and creates nothing, when the account cannot be stored.
    Install Create();
    bool Knows(std::int64_t installId) const { return Find(installId) != nullptr; }

    /// Nothing for an unknown install or a wrong secret. The new session replaces the account's previous one.
    std::optional<Session> SignIn(const Install& install);
    /// Nothing for a token that is unknown, replaced or expired.
    std::optional<std::int64_t> PlayerOf(std::string_view token) const;

private:
    struct Account {
        void DescribeFields(engine::Fields& fields);

        std::int64_t installId = 0;
        std::int64_t playerId = 0;
        std::string secretHash;
    };

    struct Content {
        void DescribeFields(engine::Fields& fields);

        std::vector<Account> accounts;
    };

    const Account* Find(std::int64_t installId) const;

    std::string _path;
    Content _content;
    std::map<std::string, Session> _sessionsByTokenHash;  // Without their tokens.
};

}  // namespace backend
