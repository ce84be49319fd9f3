// Snid: the social networks and account systems that a player can be known by.
#pragma once

#include "base/types/EnumNames.h"

namespace Qorva {

enum class Snid {
    Facebook = 1,
    Twitter = 13,
    Qorva = 18,
    Email = 19,
    GooglePlay = 21,
    Google = GooglePlay,
    Anonymous = 24,
    WindowsPhone = 33,
    AppleGameCenter = 36,
    GameCenter = AppleGameCenter,
    Steam = 37,
    AmazonGameCircle = 38,
    GoogleGames = 39,
    QorvaLogin = 40,
    QorvaAccount = QorvaLogin,
    QisGameAccount = 47,
    QorvaGameAccount = QisGameAccount,
    SignInWithApple = 54,
    Line = 56,
    QorvaKindrel = 104,
};

/// A value with two names is sent under the first.
constexpr auto EnumNames(Snid) {
    return base::NameTable<Snid>({
        {Snid::Facebook, "Facebook"},
        {Snid::Twitter, "Twitter"},
        {Snid::Qorva, "Qorva"},
        {Snid::Email, "Email"},
        {Snid::GooglePlay, "GooglePlay"},
        {Snid::Google, "Google"},
        {Snid::Anonymous, "Anonymous"},
        {Snid::WindowsPhone, "WindowsPhone"},
        {Snid::AppleGameCenter, "AppleGameCenter"},
        {Snid::GameCenter, "GameCenter"},
        {Snid::Steam, "Steam"},
        {Snid::AmazonGameCircle, "AmazonGameCircle"},
        {Snid::GoogleGames, "GoogleGames"},
        {Snid::QorvaLogin, "QorvaLogin"},
        {Snid::QorvaAccount, "QorvaAccount"},
        {Snid::QisGameAccount, "QisGameAccount"},
        {Snid::QorvaGameAccount, "QorvaGameAccount"},
        {Snid::SignInWithApple, "SignInWithApple"},
        {Snid::Line, "Line"},
        {Snid::QorvaKindrel, "QorvaKindrel"},
    });
}

}  // namespace Qorva
