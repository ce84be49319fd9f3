// ServiceClientBase: what every call to the backend goes through. It adds the kit's headers and the player's
// authorisation, compresses large bodies and applies the service time-out.
//
//     client->RequestJson("track/events", WebMethod::Post, base::Dictionary{{"count", 3}});
//     client->SimpleRequestString("qis/v1/login", WebMethod::Post, body.ToString());
#pragma once

#include "kit/services/common/ServicesSettings.h"
#include "kit/services/common/results/ServiceClientResult.h"
#include "kit/services/common/session/ServiceSession.h"

namespace Qorva {

/// The JSON of a call: none, a text, or parameters that are serialized.
class RequestBody {
public:
    RequestBody(std::nullopt_t = std::nullopt) {}
    RequestBody(const char* json) : _json(json) {}
    RequestBody(std::string json) : _json(std::move(json)) {}
    RequestBody(const base::Dictionary& requestParams);
    template <typename T>
    RequestBody(const std::optional<T>& body) : RequestBody(body ? RequestBody(*body) : RequestBody()) {}

    WebBody TakeJson() { return std::move(_json); }

private:
    WebBody _json;
};

/// Appended to the service address, less one leading "/".
using ServicePath = std::optional<std::string>;

/// One call, as all the forms of request come down to it.
struct ServiceCall {
    enum class Kind {
        /// With the kit's headers and the session's token.
        Authenticated,
        /// With the caller's headers and the app id, and nothing else.
        Simple,
    };

    Kind kind = Kind::Authenticated;
    ServicePath uri;
    WebMethod method = WebMethod::Get;
    WebBody jsonStr;
    WebHeaders headers;
    // Null means the client's own.
    ServiceSessionPtr overrideSession;
    ServicesSettingsPtr overrideSettings;
};

/// Always owned by a shared_ptr, and usable from any thread. A call's failure is a failed result; its task ends on the
/// thread that ended the web request or the time-out, and faults only when the web request's does. Once disposed, the
/// client fails a precondition and answers PreconditionFailed, null or false.
class ServiceClientBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Common.ServiceClientBase";

    base::Task<ServiceTextResult> RequestString(ServicePath uri, WebMethod method, RequestBody body = std::nullopt,
                                                ServiceSessionPtr overrideSession = nullptr,
                                                ServicesSettingsPtr overrideSettings = nullptr);
    /// The reply must be a JSON object.
    base::Task<ServiceJsonResult> RequestJson(ServicePath uri, WebMethod method, RequestBody body = std::nullopt,
                                              ServiceSessionPtr overrideSession = nullptr,
                                              ServicesSettingsPtr overrideSettings = nullptr);
    base::Task<ServiceJsonResult> RequestJsonWithString(ServicePath uri, WebMethod method, std::string request,
                                                        ServicesSettingsPtr overrideSettings = nullptr);

    // Without the kit's headers and the session.
    base::Task<ServiceTextResult> SimpleRequestString(ServicePath uri, WebMethod method,
                                                      const base::Dictionary& requestParams,
                                                      WebHeaders headers = WebHeaders(),
                                                      ServicesSettingsPtr overrideSettings = nullptr);
    /// With a body of JSON text, or none. A client that implements Send() and not this answers it with the failure
    /// Unknown "Calling an unimplemented virtual method."; ServiceClientCommon and the decorator send it.
    virtual base::Task<ServiceTextResult> SimpleRequestString(ServicePath uri, WebMethod method, WebBody jsonStr,
                                                              WebHeaders headers = WebHeaders(),
                                                              ServicesSettingsPtr overrideSettings = nullptr);
    base::Task<ServiceJsonResult> SimpleRequestJson(ServicePath uri, WebMethod method, RequestBody body,
                                                    WebHeaders headers = WebHeaders(),
                                                    ServicesSettingsPtr overrideSettings = nullptr);

    /// What the forms above call.
    virtual base::Task<ServiceTextResult> Send(ServiceCall call) = 0;

    virtual ServicesSettingsPtr Settings() const = 0;
    /// Null while nobody is signed in.
    virtual ServiceSessionPtr Session() const = 0;
    virtual void SetSession(ServiceSessionPtr session) = 0;
    /// Whether the calls carry a player's token, expired or not.
    virtual bool HasUserAuth() const = 0;
    virtual bool HasInternalAuth() const;
    /// From now on the calls are the app's own, and carry no player's token.
    virtual void SetInternalAuth() = 0;
    /// Ends once HasUserAuth() has become true. Nothing once disposed.
    virtual std::optional<base::Task<>> WaitForReady() = 0;

    /// For the next authenticated call only.
    virtual void SetAdditionnalHeaders(WebHeaders headers) = 0;
    /// Sent with every authenticated call while there is one.
    virtual void SetQtkAppLoadId(std::optional<std::int64_t> appLoadId) = 0;

    // A handler's exception reaches whoever set the session or its token.
    virtual const base::Event<>& SessionIsSet() const = 0;
    /// Whenever a session or its token is set and HasUserAuth() is then true.
    virtual const base::Event<>& Ready() const = 0;

    // When a reply says so. A handler's exception is logged.
    base::Event<> SessionExpired;
    base::Event<> AccountDeleted;

protected:
    /// What the simple forms come down to.
    base::Task<ServiceTextResult> SendSimple(ServicePath uri, WebMethod method, WebBody jsonStr, WebHeaders headers,
                                             ServicesSettingsPtr overrideSettings);
    void RaiseSessionExpired() const;
    void RaiseAccountDeleted() const;
};

}  // namespace Qorva
