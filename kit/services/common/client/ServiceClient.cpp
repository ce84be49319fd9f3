#include "kit/services/common/client/ServiceClient.h"

#include "base/text/Secrets.h"
#include "kit/foundation/util/Weakly.h"
#include "kit/platform/DeviceInformation.h"
#include "kit/services/common/results/ServiceUtils.h"
#include "kit/tasks/Timeouts.h"

namespace Qorva {
namespace {

using ClientLog = Log<ServiceClient>;

constexpr const char* kUnusable = "Service Client has no web client or no settings";

/// Nothing unless the body is long enough, and becomes shorter.
WebBody CompressPayload(const WebBody& body, std::optional<std::uint32_t> minimumLength) {
    if (!body || !minimumLength || body->size() < *minimumLength) return std::nullopt;
    std::string packed;
    base::GzipStream stream = ServiceUtils::CreateGzipCompressionStream(packed);
    stream.Write(*body);
    stream.Close();
    if (packed.size() >= body->size()) return std::nullopt;
    return packed;
}

/// A call that has been sent.
struct PendingCall {
    /// Rethrows the fault of the web request.
    ServiceTextResult Conclude(const base::Task<WebResult>& sending, bool timedOut) const {
        if (sending.IsFaulted()) {
            ClientLog::Info(sending.Error(), "Response #{1} - Service Call to {0} resulted in an exception.", path,
                            number);
            std::rethrow_exception(sending.Error());
        }
        if (timedOut) {
            ClientLog::Info("Response #{1} - Service Call to {0} timed out.", path, number);
            return {TransportError::Timeout, request, nullptr, std::nullopt, nullptr, true};
        }
        if (sending.IsCanceled()) {
            ClientLog::Info("Response #{1} - Service Call to {0} was canceled.", path, number);
            return {TransportError::Unknown, request, nullptr, "Web request canceled."};
        }

        const WebResult& result = sending.Result();
        ClientLog::Info("Response #{2} - Service Call to {0} completed: {1}", path, result.Response, number);
        ClientLog::Trace(result.IsSuccessful() ? "Response succeeded!" : "Response failed!");
        if (!result.IsSuccessful())
            return {TransportError::InternalError, request,           result.Response, "Web request error.",
                    result.GetErrorInfo(),         result.IsRetryable};
        return {ReplyText(result.Response), request, result.Response};
    }

    /// As it is logged.
    std::string path;
    int number;
    WebRequestPtr request;
};

std::string ShellQuoted(std::string_view text) {
    return '\'' + base::ReplaceAll(text, "'", R"('\'')") + '\'';
}

}  // namespace

std::string ServiceClient::CurlCall::ToString() const {
    std::string line = includeCurlRuntime ? "curl " : "";
    line += "-i -X " + base::ToUpper(base::NameOf(request.Method()));
    for (const auto& [name, value] : request.Headers())
        line += " -H " + ShellQuoted(name + ':' + MaskHeader(name, value));
    if (jsonStr) line += " -d " + ShellQuoted(base::MaskSecretsCut(*jsonStr));

    const std::string url = base::MaskSecrets(request.Url());
    const bool isPlain = url.find_first_of(" \t\n'\"\\`$&;|<>(){}[]*?!#") == std::string::npos;
    return line + ' ' + (isPlain ? url : ShellQuoted(url));
}

ServiceClient::ServiceClient(std::shared_ptr<WebClientBase> webClient, ServicesSettingsPtr settings) {
    // Both are checked, so that the log names every argument that is missing.
    const bool hasWebClient(Preconditions::NotNull(webClient, "webClient"));
    const bool hasSettings(Preconditions::NotNull(settings, "settings"));
    if (!hasWebClient || !hasSettings) return;
    _webClient = std::move(webClient);
    _settings = std::move(settings);
}

base::Task<ServiceTextResult> ServiceClient::DoRequest(ServiceCall call) {
    if (!_webClient) return Refuse(kUnusable);
    call.headers = TakeKitHeaders(call);

    const auto inspect = Weakly(weak_from_this(), [this](const IWebResponse& reply) { ApplyReplyRules(reply); });
    return QTaskExtensions::CallbackOrForwardErrors(DoSimpleRequest(std::move(call)), [inspect](const auto& ended) {
        if (ended.Result().Response) inspect(*ended.Result().Response);
        return ended.Result();
    });
}

WebHeaders ServiceClient::TakeKitHeaders(const ServiceCall& call) {
    WebHeaders headers;
    headers["app-id"] = SettingsOf(call).QorvaAppId.value_or("");
    headers["client-id"] = std::to_string(base::ToUnderlying(DeviceInformation::GetClientId()));
    if (IsInternalAuth) headers["auth-type"] = "app";
    if (const auto appLoadId = QtkAppLoadId.Get()) headers["Qtk-App-Load-Id"] = std::to_string(*appLoadId);
    for (const auto& [name, value] : AdditionalHeaders.Set({})) headers.Set(name, value);

    const ServiceSessionPtr session = call.overrideSession ? call.overrideSession : Session();
    if (session && session->HasToken() && !IsInternalAuth) {
        headers["Authorization"] = "token " + *session->Token();
        headers["network-id"] = std::to_string(base::ToUnderlying(session->Snid()));
    }
    return headers;
}

namespace {

bool Says(const IWebResponse& response, std::string_view header, std::string_view value) {
    return response.Status() == 403 && base::EqualsIgnoreCase(response.GetHeader(header).value_or(""), value);
}

}  // namespace

bool ServiceClient::SaysSessionExpired(const IWebResponse& response) {
    return Says(response, "ERROR-CATEGORY", "pbr.auth.Expired") ||
           Says(response, "ERROR-CATEGORY", "pbr.auth.NetworkTokenInvalid");
}

void ServiceClient::ApplyReplyRules(const IWebResponse& response) const {
    if (SaysSessionExpired(response))
        RaiseSessionExpired();
    else if (Says(response, "ERROR-CATEGORY", "pbr.auth.Exception") &&
             Says(response, "ERROR-MESSAGE", "qis.account.accountNotFound"))
        RaiseAccountDeleted();
}

base::Task<ServiceTextResult> ServiceClient::DoSimpleRequest(ServiceCall call) {
    if (!_webClient) return Refuse(kUnusable);
    const ServicesSettings& settings = SettingsOf(call);
    if (!Preconditions::NotNullOrEmpty(settings.QorvaServiceUrl, "QorvaServiceUrl"))
        return Refuse("Service Client has no service address");

    const std::string path = call.uri->substr(call.uri->starts_with('/') ? 1 : 0);
    const WebRequestPtr request = CreateRequest(call, settings.QorvaServiceUrl + path);
    if (!request) return Refuse("The web request could not be created");

    const PendingCall pending{base::MaskSecrets(path), _currentRequestId++, request};
    ClientLog::Info("Request #{2} - Service Call to {0}: {1}", pending.path, request, pending.number);
    ClientLog::Trace("{0}", CurlCall{*request, call.jsonStr});

    const base::TaskCompletionSource<ServiceTextResult> outcome;
    const auto conclude = [outcome, pending](const base::Task<WebResult>& sending, bool timedOut) {
        outcome.TrySetFromCall([&] { return pending.Conclude(sending, timedOut); });
    };
    QTaskExtensions::CallbackWithTimeout(request->Send(), conclude, settings.ServiceTimeoutTimeSpan,
                                         settings.ThreadDispatcher)
        .OnDone([](const base::Task<>& ended) { ended.Errors(); });  // The caller has been given the fault.
    return outcome.GetTask();
}

WebRequestPtr ServiceClient::CreateRequest(const ServiceCall& call, const std::string& url) const {
    const ServicesSettings& settings = SettingsOf(call);
    const WebBody packed = CompressPayload(call.jsonStr, settings.MinimumCompressionLength);
    const WebRequestPtr request = _webClient->CreateRequest(call.method, url, packed ? packed : call.jsonStr);
    if (!request) return nullptr;

    WebHeaders& headers = request->Headers();
    if (call.jsonStr) headers["Content-Type"] = "application/json";
    for (const auto& [name, value] : call.headers) headers.Set(name, value);
    if (packed) {
        if (headers.Contains("Content-Encoding"))
            ClientLog::Warn("Overwriting the provided Content-Encoding headers with gzip.");
        headers["Content-Encoding"] = "gzip";
    }
    headers.TryAdd("app-id", settings.QorvaAppId.value_or(""));
    return request;
}

const ServicesSettings& ServiceClient::SettingsOf(const ServiceCall& call) const {
    return call.overrideSettings ? *call.overrideSettings : *_settings;
}

}  // namespace Qorva
