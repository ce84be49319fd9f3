#include "kit/services/messaging/MessagingRecords.h"

namespace Qorva::Messaging {

std::string ToWireText(PushNotificationPlatform platform) {
    if (platform == PushNotificationPlatform::ApnsSandbox) return "APNS_SANDBOX";
    return base::ToUpper(base::NameOf(platform));
}

base::Dictionary BasicNotificationParameters::ToDictionary(std::optional<Pid> recipient) const {
    base::Dictionary notification{{"template_id", TemplateId}};
    if (TemplateParameters) notification.Set("params", *TemplateParameters);
    if (Locale) notification.Set("locale", *Locale);
    if (recipient) notification.Set("qid", recipient->Value());
    return notification;
}

base::Dictionary PushNotificationParameters::ToDictionary(std::optional<Pid> recipient) const {
    base::Dictionary notification = BasicNotificationParameters::ToDictionary(recipient);
    if (ExtraData) {
        base::Dictionary extra;
        for (const auto& [name, value] : *ExtraData) extra.Set(name, value);
        notification.Set("extra", std::move(extra));
    }
    if (AndroidOptions) notification.Set("android", base::Dictionary{{"collapse_key", AndroidOptions->CollapseKey}});
    if (IOSOptions) {
        notification.Set("ios", base::Dictionary{{"action_loc_key", IOSOptions->ActionLocKey},
                                                 {"badge", IOSOptions->Badge},
                                                 {"category", IOSOptions->Category},
                                                 {"mutable", IOSOptions->Mutable},
                                                 {"silent", IOSOptions->Silent},
                                                 {"sound", IOSOptions->Sound}});
    }
    if (AmazonOptions)
        notification.Set("amazon", base::Dictionary{{"consolidation_key", AmazonOptions->ConsolidationKey}});
    return notification;
}

}  // namespace Qorva::Messaging
