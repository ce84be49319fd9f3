/*
 * Turns the service's error object into an IdentityServiceError and back into JSON for logs. Both
 * directions go through the same table of code texts: Parse looks a text up, ToJson searches for
 * the category. The round trip can change the text, since several texts share a category.
 */
#include "kit/services/identity/IdentityServiceError.h"

#include "base/text/Secrets.h"
#include "kit/json/Json.h"
#include "kit/services/identity/IdentityJson.h"
#include "kit/services/identity/IdentityServiceUtils.h"

namespace Qorva::Identity {

using detail::IdentityLog;

std::optional<IdentityServiceError> IdentityServiceError::Parse(JsonReader& reader) {
    if (!reader.ReadObjectStart()) return std::nullopt;
    IdentityServiceError error;
    while (const auto key = reader.ReadKey()) {
        if (*key == "code") {
            detail::Assign(error.Code, reader.ReadInt());
        } else if (*key == "category") {
            const auto text = reader.ReadText();
            // A null category keeps the default Unknown without a warning; only a text missing
            // from the table warns.
            if (!text) continue;
            if (const auto* category = IdentityServiceUtils::IdentityServiceErrors().Find(*text)) {
                error.Category = *category;
            } else {
                IdentityLog::Warn("Unknown IdentityServiceError type: {0}", *text);
                error.Category = IdentityServiceErrorCategory::Unknown;
            }
        } else if (*key == "message") {
            error.Message = reader.ReadText();
        } else if (*key == "detail") {
            // The token is peeked at first because null, text and structured values each need a
            // different read.
            const JsonToken kind = reader.Peek();
            if (kind == JsonToken::Null)
                reader.ReadNull();
            else
                error.Detail = kind == JsonToken::Text ? *reader.ReadText() : Json::Serialize(reader.ReadObject());
        } else {
            // Skips the value of an unused key, so that the next ReadKey starts at a key.
            reader.IgnoreObject();
        }
    }
    return error;
}

JsonFragment IdentityServiceError::ToJson() const {
    std::string_view codeText = "unknown";
    // Read as "qis.qoa.accountNotFound", NotFound is written as
    // "qis.gdpr.account.accountNotFound", its first row. NoConnection has no row and stays
    // "unknown".
    for (const auto& [text, category] : IdentityServiceUtils::IdentityServiceErrors()) {
        if (category != Category) continue;
        codeText = text;
        break;
    }
    JsonFragment fragment;
    fragment.ObjectBegin();
    fragment.Put("code", Code);
    fragment.Put("category", codeText);
    fragment.Put("message", Message);
    fragment.Put("detail", Detail);
    fragment.ObjectEnd();
    return fragment;
}

std::string IdentityServiceError::ToString() const {
    return base::MaskSecrets(ToJson().Text());
}

}  // namespace Qorva::Identity
