/*
 * Holds the profile's parameters as typed fields beside a tuple that pairs each back-end name with
 * its member. That tuple drives the name check, decoding and encoding, and the field's type
 * decides whether the flag rule, the count rule, plain text or an enum applies. Some values stay
 * raw text, and the member functions interpret them on request. The feature flags are a separate
 * struct with an ordinary key table, and the tables at the end supply the JSON texts of both
 * enums.
 */
#pragma once
// The per-contract switches and limits inside the contract profile. Every parameter travels as a JSON
// text: a switch is on only for exactly "1", a count that is no decimal integer reads as 0.
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace hvk {

namespace contract {

// The JSON texts are the short codes in the table at the end, not these names.
enum class FinancialOverviewType { advanced, basic };

// Declared outside `ProfileParameters`, which re-exports it under the same name, so that its text
// table can refer to it.
enum class TenantOrderedFirst { credit, debit };

struct FeatureFlags {
    // A `FeatureFlags` created in code without arguments starts as advanced.
    FinancialOverviewType financialOverviewType = FinancialOverviewType::advanced;
    // Read from the key "inAppRating", which lacks the "Enabled" of the member name.
    std::optional<bool> inAppRatingEnabled;

    // Unlike the parameters below, these values do not go through the "1" rule of `parameterFlag`.
    static constexpr auto codingKeys =
        json::keys(json::key("financialOverviewType", &FeatureFlags::financialOverviewType),
                   json::key("inAppRating", &FeatureFlags::inAppRatingEnabled));
    // A none `inAppRatingEnabled` is not equal to one that holds false.
    friend bool operator==(const FeatureFlags&, const FeatureFlags&) = default;
};

// A new parameter needs a field here and an entry in `parameterKeys`; without the entry it is
// neither decoded nor encoded, nor known to `isParameterKey`. Its type must be one that `decode`
// handles.
struct ProfileParameters {
    using TenantOrderedFirst = contract::TenantOrderedFirst;

    // For the optional texts none means absent or null, while an empty text is kept as an empty
    // string.
    std::optional<std::string> unotMobileProvid;
    // With the plain flags, an absent parameter and any text other than "1" both end up as false
    // and cannot be told apart afterwards.
    bool tradingEnabled = false;
    bool unotMobile = false;
    bool unotEmail = false;
    bool unotSms = false;
    std::optional<std::string> unotSmsEmail;
    bool paynetEnabled = false;
    // Stays text, as do `edocResultMax` and `cardMaxLim`: the count rule is not applied to them,
    // so code that needs a number has to parse it and deal with malformed input.
    std::optional<std::string> edocDaysBack;
    std::optional<std::string> edocResultMax;
    bool cardUnblockOn = false;
    std::optional<std::string> cardMaxLim;
    bool cardReplaceOn = false;
    bool cardBlockOn = false;
    bool checkKtoueberEnabled = false;
    bool zv7X24AccTransEnabled = false;
    bool actCardLimitEnabled = false;
    bool actNotiPaymVisaEnabled = false;
    bool fidlegWarningEnabled = false;
    bool scannerPlusEnabled = false;
    bool actInstPayment = false;
    bool allowedMailAttachments = false;
    // The raw comma-separated text; use `allowedMailAttachmentExtensionList` for the separate
    // extensions.
    std::optional<std::string> allowedMailAttachmentExtensions;
    // 0 can mean an absent parameter, a malformed text or a real "0"; the same holds for
    // `actAnlProdSell`.
    std::int64_t allowedMailAttachmentsSize = 0;
    std::int64_t actAnlProdSell = 0;
    std::optional<std::string> perfMwrtwr;
    std::optional<std::string> perfNetbrut;
    // Comes from "webarchiveEinst" and packs two switches into one text, the first character for
    // the settings and the second for the functionality. Read it through the two functions below,
    // which also check the length.
    std::optional<std::string> documentsModuleAvailability;
    std::optional<std::string> webarchiveMode;
    std::optional<std::string> edocChargewarn;
    // The one parameter that is decoded as an enum, from the texts in the last table of this
    // header.
    std::optional<TenantOrderedFirst> tenantOrderedFirst;
    bool adrEditCountry = false;
    std::optional<std::string> fininfoUrlGlobal;
    // This and the optional flags after it are none in a default-constructed object, but `decode`
    // sets them to true or false even when the parameter is absent.
    std::optional<bool> actPostOfficeBoxLbl;
    std::optional<bool> actStreetSearch;
    std::optional<bool> actGkDashboard;
    std::optional<bool> mdmFuncAvailable;
    std::optional<bool> actQrPdfUpload;
    // Its back-end name is "tradingV2"; the older-looking "TRADING" belongs to `tradingEnabled`.
    std::optional<bool> cryptoTradingEnabled;

    using P = ProfileParameters;
    /// The back-end's parameter names; several differ from the field names.
    static constexpr auto parameterKeys = std::tuple{
        json::key("unotMobileProvid", &P::unotMobileProvid),
        json::key("TRADING", &P::tradingEnabled),
        json::key("unotMobile", &P::unotMobile),
        json::key("unotEmail", &P::unotEmail),
        json::key("unotSms", &P::unotSms),
        json::key("unotSmsEmail", &P::unotSmsEmail),
        json::key("PAYNET", &P::paynetEnabled),
        json::key("edocDaysBack", &P::edocDaysBack),
        json::key("edocResultMax", &P::edocResultMax),
        json::key("cardUnblockOn", &P::cardUnblockOn),
        json::key("cardMaxLim", &P::cardMaxLim),
        json::key("cardReplaceOn", &P::cardReplaceOn),
        json::key("cardBlockOn", &P::cardBlockOn),
        json::key("checkKtoueber", &P::checkKtoueberEnabled),
        json::key("zv7X24AccTrans", &P::zv7X24AccTransEnabled),
        json::key("actCardLimit", &P::actCardLimitEnabled),
        json::key("actNotiPaymVisa", &P::actNotiPaymVisaEnabled),
        json::key("fidlegWarning", &P::fidlegWarningEnabled),
        json::key("scannerPlus", &P::scannerPlusEnabled),
        json::key("actInstPayment", &P::actInstPayment),
        json::key("mailAttOutgoU", &P::allowedMailAttachments),
        json::key("mailAttAllowedU", &P::allowedMailAttachmentExtensions),
        json::key("mailAttSizeU", &P::allowedMailAttachmentsSize),
        json::key("actAnlProdSell", &P::actAnlProdSell),
        json::key("perfMwrtwr", &P::perfMwrtwr),
        json::key("perfNetbrut", &P::perfNetbrut),
        json::key("webarchiveEinst", &P::documentsModuleAvailability),
        json::key("webarchiveMode", &P::webarchiveMode),
        json::key("edocChargewarn", &P::edocChargewarn),
        json::key("tenantOrderedFirst", &P::tenantOrderedFirst),
        json::key("adrEditCountry", &P::adrEditCountry),
        json::key("fininfoUrlGlobal", &P::fininfoUrlGlobal),
        json::key("actPostOfficeBoxLbl", &P::actPostOfficeBoxLbl),
        json::key("actStreetSearch", &P::actStreetSearch),
        json::key("actGkDashboard", &P::actGkDashboard),
        json::key("mdmFuncAvailable", &P::mdmFuncAvailable),
        json::key("actQrPdfUpload", &P::actQrPdfUpload),
        json::key("tradingV2", &P::cryptoTradingEnabled),
    };

    /// Whether `text` is one of the 38 parameter names.
    static bool isParameterKey(std::string_view text);

    /// The file extensions allowed for mail attachments: the comma-separated pieces, trimmed, each
    /// reduced to its part after the last "."; empty when the parameter is absent.
    std::vector<std::string> allowedMailAttachmentExtensionList() const;
    /// "webarchiveEinst" of exactly two characters: the first one "1".
    bool eDocumentsSettingsEnabled() const;
    /// "webarchiveEinst" of exactly two characters: the second one "1".
    bool eDocumentsFunctionalityEnabled() const;

    // Starts from a default-constructed object and assigns the field of every listed parameter.
    static ProfileParameters decode(json::KeyedDecodingContainer& container);
    // Uses the back-end names from `parameterKeys`, not the field names.
    void encode(json::KeyedEncodingContainer& container) const;

    // Compares the stored texts, not their meaning: "pdf,doc" and "pdf, doc" are unequal although
    // they give the same extension list.
    friend bool operator==(const ProfileParameters&, const ProfileParameters&) = default;
};

/// Rule F: exactly "1".
bool parameterFlag(std::string_view text);
/// Rule N: an optional sign and decimal digits within the signed 64-bit range; anything else is 0.
std::int64_t parameterCount(std::string_view text);

} // namespace contract

} // namespace hvk

// Kept in the header beside the enum so that every source file that decodes the type sees the
// specialisation before using it.
template <> struct hvk::json::RawValues<hvk::contract::FinancialOverviewType> {
    using E = hvk::contract::FinancialOverviewType;
    static constexpr std::array cases{std::pair{E::advanced, std::string_view("AFO")},
                                      std::pair{E::basic, std::string_view("BFO")}};
};

template <> struct hvk::json::RawValues<hvk::contract::TenantOrderedFirst> {
    using E = hvk::contract::TenantOrderedFirst;
    // Both texts carry the prefix "accounts_"; a bare "credit" matches neither.
    static constexpr std::array cases{std::pair{E::credit, std::string_view("accounts_credit")},
                                      std::pair{E::debit, std::string_view("accounts_debit")}};
};
