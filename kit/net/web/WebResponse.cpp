#include "kit/net/web/WebResponse.h"

#include "base/text/Format.h"
#include "base/text/Secrets.h"

namespace Qorva {

std::optional<std::string> IWebResponse::GetHeader(std::string_view headerName) const {
    std::optional<std::string> found;
    for (const auto& [name, value] : Headers())
        if (base::EqualsIgnoreCase(name, headerName)) found = value;
    return found;
}

std::string IWebResponse::ToString() const {
    std::string text;
    for (const auto& [name, value] : Headers())
        text += base::Format("response.header: {0} = {1}\n", name, MaskHeader(name, value));
    return text + base::Format("response.Status = {0}\nresponse.Text = {1}\n", Status(),
                               base::MaskSecretsCut(Text() ? std::string_view(*Text()) : ""));
}

}  // namespace Qorva
