#include "kit/services/common/results/ServiceUtils.h"

#include "base/text/Secrets.h"

namespace Qorva::ServiceUtils {

std::optional<int> detail::StatusOf(const base::Dictionary& body) {
    const auto status = CollectionsUtil::GetNullableInt(body, "status");
    return status ? status : CollectionsUtil::GetNullableInt(body, "status_code");
}

std::string detail::ReplyTextOf(const ServiceClientResultBase& result) {
    if (!result.Response) throw base::InvalidOperationException("The service call has no response to parse.");
    return result.Response->Text().value_or("");
}

void SkipUnknownKey(const LoggerBase& log, JsonReader& reader, const JsonString& key, std::string_view recordName) {
    // A text is read unescaped; anything else is shown as it stands in the reply, without a copy.
    std::optional<std::string> text;
    std::string_view value;
    if (reader.Peek() == JsonToken::Text) {
        text = reader.ReadText();
        if (text) value = *text;
    } else {
        value = reader.IgnoreObject();
    }
    log.Info("Unknown key '{0}' in parsing {1} with value '{2}'", key, recordName,
             [&] { return base::MaskMemberCut(key.ToString(), value); });
}

}  // namespace Qorva::ServiceUtils
