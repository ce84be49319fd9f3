#include "kit/services/common/results/ServiceUtils.h"

#include "base/text/Secrets.h"

namespace Qorva::ServiceUtils {

std::optional<int> detail::StatusOf(const base::Dictionary& body) {
    const auto status = CollectionsUtil::GetNullableInt(body, "status");
    return status ? status : CollectionsUtil::GetNullableInt(body, "status_code");
}

std::shared_ptr<const std::string> detail::ReplyTextOf(const ServiceClientResultBase& result) {
    if (!result.Response) throw base::InvalidOperationException("The service call has no response to parse.");
    // The text inside the response, which it keeps alive: a long reply is not copied to be read.
    if (const auto& text = result.Response->Text()) return {result.Response, &*text};
    return std::make_shared<const std::string>();
}

void SkipUnknownKey(const LoggerBase& log, JsonReader& reader, const JsonString& key, std::string_view recordName) {
    // A text is shown unescaped, however long: its escapes may spell the quotes by which the masker finds a secret.
    // Anything else is shown as it stands in the reply, without a copy.
    const std::optional<std::string> text =
        reader.Peek() == JsonToken::Text ? reader.ReadText() : std::optional<std::string>();
    const std::string_view value = text ? std::string_view(*text) : reader.IgnoreObject();
    log.Info("Unknown key '{0}' in parsing {1} with value '{2}'", key, recordName,
             [&] { return base::MaskMemberCut(key.ToString(), value); });
}

}  // namespace Qorva::ServiceUtils
