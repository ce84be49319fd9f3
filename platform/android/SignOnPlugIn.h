// The sign-on plug-in: the shared store of the sign-on tokens that the maker's apps leave for each other.
//
// Its aggregator class is made with an application context and keeps the tokens, as the JSON texts of their token
// infos, in one protected file (ProtectedStorage.h) in the context's files folder. A damaged or unreadable file is set
// aside, and the store starts empty. Each info is kept once per user account id.
#pragma once

#include "platform/android/JavaRuntime.h"

namespace android::SignOnPlugIn {

/// Made with (context). Methods get() (a list with size() and get(index)), save(info), delete(user account id),
/// deleteAll() and close().
inline constexpr const char* kAggregatorClass = "com.qorva.identities.sso.SsoTokenStoreCrossPackageAggregator";
/// Static Parse(json text); an info has toJson(), whose result has toString().
inline constexpr const char* kInfoClass = "com.qorva.identities.sso.SsoTokenInfo";
/// In the context's files folder.
inline constexpr const char* kFileName = "sso-tokens";

void Install(JavaRuntime& runtime);

}  // namespace android::SignOnPlugIn
