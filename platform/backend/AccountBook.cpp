#include "platform/backend/AccountBook.h"

#include <random>

#include "base/crypto/Hashes.h"
#include "base/files/Files.h"
#include "base/time/Clock.h"
#include "base/values/Guid.h"
#include "platform/engine/storage/DamagedFile.h"

namespace backend {
namespace {

/// The client never renews a token while it runs, and loses what it sends with an expired one.
constexpr std::chrono::years kSessionLifetime(1);

std::int64_t RandomId() {
    std::random_device entropy;
    return std::uniform_int_distribution<std::int64_t>(20'000'000'000, 29'999'999'999)(entropy);
}

std::string RandomSecret() {
    return base::Guid::New().ToString("N") + base::Guid::New().ToString("N");
}

/// The secrets are long and random, so a plain hash is enough.
std::string HashOf(std::string_view secret) {
    return base::ToHex(base::Sha256(secret));
}

}  // namespace

void AccountBook::Account::DescribeFields(engine::Fields& fields) {
    fields("installId", installId);
    fields("playerId", playerId);
    fields("secretHash", secretHash);
}

void AccountBook::Content::DescribeFields(engine::Fields& fields) {
    fields("accounts", accounts);
}

AccountBook::AccountBook(std::string path) : _path(std::move(path)) {
    engine::ReadOrSetAside(_path, "The local backend's accounts",
                           [this](const std::string& json) { engine::FromJsonOverwrite(json, _content); });
}

Install AccountBook::Create() {
    // Ids are drawn again until they are new: a shared one would let one install sign in as another's player.
    const auto newId = [this](std::int64_t Account::*field) {
        std::int64_t id = RandomId();
        while (std::ranges::find(_content.accounts, id, field) != _content.accounts.end()) id = RandomId();
        return id;
    };
    const Install install{.id = newId(&Account::installId), .secret = RandomSecret()};
    Content content = _content;
    content.accounts.push_back(
        {.installId = install.id, .playerId = newId(&Account::playerId), .secretHash = HashOf(install.secret)});

    base::CreateFolder(base::FolderOf(_path));
    base::ReplaceFile(_path, engine::ToJson(content), base::FilePrivacy::OwnerOnly);
    _content = std::move(content);
    return install;
}

std::optional<Session> AccountBook::SignIn(const Install& install) {
    const Account* account = Find(install.id);
    if (!account || account->secretHash != HashOf(install.secret)) return std::nullopt;

    const base::DateTime now = base::Clock::Current().UtcNow();
    Session session{.playerId = account->playerId, .issuedAt = now, .expiresAt = now + kSessionLifetime};
    const std::string token = RandomSecret();
    std::erase_if(_sessionsByTokenHash, [&](const auto& entry) { return entry.second.playerId == session.playerId; });
    _sessionsByTokenHash[HashOf(token)] = session;
    session.token = token;
    return session;
}

std::optional<std::int64_t> AccountBook::PlayerOf(std::string_view token) const {
    const auto session = _sessionsByTokenHash.find(HashOf(token));
    if (session == _sessionsByTokenHash.end() || session->second.expiresAt < base::Clock::Current().UtcNow())
        return std::nullopt;
    return session->second.playerId;
}

const AccountBook::Account* AccountBook::Find(std::int64_t installId) const {
    const auto account = std::ranges::find(_content.accounts, installId, &Account::installId);
    return account == _content.accounts.end() ? nullptr : &*account;
}

}  // namespace backend
