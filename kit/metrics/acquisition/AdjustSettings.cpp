/*
 * Holds event tokens under event names for two owners with different write rules: a builder whose
 * later writes replace earlier ones, and options where the first write stays. In both, custom
 * names are checked against the predefined events before they reach the map, while the predefined
 * properties write to it directly. Build() copies the collected values into the settings object
 * that the strategy reads.
 */
#include "kit/metrics/acquisition/AdjustSettings.h"

#include "base/text/Format.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/logger/Log.h"

namespace Qorva::UserAcquisition {

namespace {

bool IsPredefined(std::string_view eventName) {
    return base::ParseEnum<TrackerEvent>(eventName).has_value();
}

// Gives nothing both for an unknown name and for a name stored without a token;
// HasEventDefinition() tells the two apart.
Token Lookup(const EventTokens& events, std::string_view eventName) {
    const Token* token = events.Find(std::string(eventName));
    return token ? *token : std::nullopt;
}

}  // namespace

Token AdjustSettings::Builder::Get(TrackerEvent event) const {
    return Lookup(events, base::NameOf(event));
}

void AdjustSettings::Builder::AddCustomEvent(const std::string& eventName, Token eventToken) {
    if (IsPredefined(eventName)) {
        Log<AdjustSettings>::Error(
            "Event {0} conflicts with a predefined Tracker event. Please specify the event token for this event "
            "through the provided property.",
            eventName);
        return;
    }
    events.Set(eventName, std::move(eventToken));
}

std::shared_ptr<AdjustSettings> AdjustSettings::Builder::Build() const {
    Log<AdjustSettings>::Trace("Building the AdjustSettings");
    // The cast picks the overload that copies only the shared values, so changing the builder
    // afterwards leaves settings already built as they were.
    return std::make_shared<AdjustSettings>(static_cast<const AdjustSettingsValues&>(*this));
}

Token AdjustSettings::GetEventToken(std::string_view eventName) const {
    return Lookup(events, eventName);
}

std::string AdjustSettings::ToString() const {
    return base::Format(
        "AdjustSettings(app token {0}, app secret {1}, {2} events, queue {3}, buffering {4}, in background {5}, "
        "purchase verification {6}, mirrored {7})",
        IsNullOrEmpty(AppToken) ? "absent" : "set", HasAppSecret() ? "set" : "absent", events.size(), MaxEventQueueSize,
        EventBufferingEnabled, SendInBackground, UsingPurchaseVerification, EnableQTrackAdjustEvents);
}

void AdjustOptions::Add(const std::string& eventName, Token eventToken) {
    // A name stored without a token counts as defined too, hence the empty text as fallback in the
    // message.
    if (const Token* stored = _events.Find(eventName)) {
        Log<AdjustOptions>::Error(
            "Event \"{0}\" has already been defined with token \"{1}\". Event tokens can only be set once. The event "
            "will keep its already configured definition.",
            eventName, stored->value_or(""));
        return;
    }
    _events.Set(eventName, std::move(eventToken));
}

AdjustOptions& AdjustOptions::AddCustomEvent(const std::string& eventName, Token eventToken) {
    if (IsPredefined(eventName)) {
        Log<AdjustOptions>::Error(
            "Event \"{0}\" conflicts with a predefined Tracker event. Please specify the event token for this event "
            "through the provided property.",
            eventName);
        return *this;
    }
    // Add() may still refuse the name as a duplicate; the chain goes on either way, with the error
    // only logged.
    Add(eventName, std::move(eventToken));
    return *this;
}

Token AdjustOptions::GetEventToken(std::string_view eventName) const {
    return Lookup(_events, eventName);
}

}  // namespace Qorva::UserAcquisition
