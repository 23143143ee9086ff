#pragma once

#include <optional>
#include <string>

namespace Zalvo {

enum class ConsentStatus { Unknown = 0, Granted = 1, Revoked = 2 };

// The player's data-privacy choice for each package, stored as JSON text under
// "Zalvo_AppConsent", e.g. {"advertisingConsent":1,"notificationConsent":1,"analyticsConsent":1}.
struct Consent_Values {
    static constexpr const char* kAppConsentKey = "Zalvo_AppConsent";

    ConsentStatus advertisingConsent = ConsentStatus::Unknown;
    ConsentStatus notificationConsent = ConsentStatus::Unknown;
    ConsentStatus analyticsConsent = ConsentStatus::Unknown;

    // Every field the same.
    static Consent_Values All(ConsentStatus status);
    // Granted for yes, Revoked for no.
    static ConsentStatus FromBool(bool on) {
        return on ? ConsentStatus::Granted : ConsentStatus::Revoked;
    }

    // The stored record; none when the key is missing or empty. A text that cannot be read
    // counts as no record (logged); a field that is missing or out of range reads Unknown.
    static std::optional<Consent_Values> LoadAppConsent();
    // Hands each field to its package: the ad network, the notification layer and analytics.
    // An Unknown field leaves its package as it is, so it never undoes a refusal.
    static void ApplyAppConsent(const std::optional<Consent_Values>& record);
    // Stores the record's JSON text (nothing without a record).
    static void SaveAppConsent(const std::optional<Consent_Values>& record);
    // The record with each Unknown field taken from `earlier`: a new answer that says nothing
    // about a package keeps what the player chose for it before.
    Consent_Values Over(const std::optional<Consent_Values>& earlier) const;

    std::string ToString() const;
    void Save(const std::string& key) const;
    bool operator==(const Consent_Values&) const = default;
};

}  // namespace Zalvo
