#pragma once
// `TradingWizardOrderDetailsViewModel`: the order details of the buy or sell wizard. It loads the
// security details, trading places, limit types, profile parameters and the stock counts of the
// chosen place, picks the default place and limit type, and checks every input as it changes,
// publishing the flags the screens turn into banners, labels and enabled states.
//
// Properties that the screens or the wizard write carry a reaction that runs after every
// assignment, also of an equal value; subscribers see the new value before the reaction runs.
#include "VestrelCore/Configuration/ProfileParameters.h"
#include "VestrelCore/Extensions/NumberReading.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/CalculationType.h"
#include "VestrelCore/Models/OrderKind.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/TradingPositionData.h"
#include "VestrelTrading/Models/RateLimitsResponse.h"
#include "VestrelTrading/Models/TradingPlaceResponse.h"
#include "dispatch/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/Decimal.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace hvk {

class TradingWizardOrderDetailsViewModel : public ObservableObject {
public:
    /// Security id and, unless the security was found by search, the position's currency.
    using TradingPlacesInput = std::pair<std::string, std::optional<std::string>>;
    /// Custody account id, security id and the trading currency of the chosen place: the data of
    /// the route "//accounts/positionsCountData".
    using PositionsCountInput = std::tuple<std::string, std::string, std::string>;
    using ProfileParameters = contract::ProfileParameters;

    using TradingPlacesProvider = Provider<TradingPlacesInput, TradingPlaceResponse>;
    using RateLimitsProvider = Provider<std::string, RateLimitsResponse>;
    using PositionsCountProvider = Provider<PositionsCountInput, PositionsCount>;
    using SecurityDetailsProvider = Provider<std::string, SecurityDetailsResponse>;
    using ProfileProvider = Provider<Void, ProfileParameters>;

    /// Where the loads go; each one left empty takes the live client (trading and profile REST
    /// calls, the accounts module's data route) and the main queue. Tests give fakes and the test
    /// scheduler.
    struct Services {
        std::function<AnyPublisher<TradingPlaceResponse, Error>(const std::string& securityId,
                                                                const std::optional<std::string>& currency)>
            tradingPlaces;
        std::function<AnyPublisher<RateLimitsResponse, Error>(const std::string& orderKind)> rateLimits;
        std::function<AnyPublisher<PositionsCount, Error>(const PositionsCountInput&)> positionsCount;
        std::function<AnyPublisher<SecurityDetailsResponse, Error>(const std::string& securityId)>
            securityDetails;
        std::function<AnyPublisher<ProfileParameters, Error>()> profileParameters;
        /// The current date and time: the start value of the dates and of a place without one.
        std::function<Date()> now;
        SchedulerPtr scheduler;
    };

    static constexpr int stockUnitsMaxDigitsNumber = 14;
    static constexpr int rateTriggerLimitMaxDigitsNumber = 13;
    static constexpr const char* calculationTypePercentSign = "%";
    static constexpr int limitMinimumDecimalPlaces = 0;
    /// Declared beside the others; no rule reads it.
    static constexpr int limitMaximumDecimalPlaces = 2;
    static constexpr int limitDecimalsAllowedForTextfield = 5;
    static const Decimal maxLimitValue;            // 999999.99999
    static const Decimal minLimitValue;            // 0
    static const Decimal twelveDigitMaxFieldValue; // 999999999999

    /// Sets everything up and starts the loads of the details, places, limit types and profile.
    TradingWizardOrderDetailsViewModel(TradingPositionData tradingPositionData, OrderKind orderKind,
                                       Services services = {});
    ~TradingWizardOrderDetailsViewModel() override;

    const std::shared_ptr<TradingPlacesProvider> tradingPlacesProvider;
    const std::shared_ptr<RateLimitsProvider> rateLimitsProvider;
    const std::shared_ptr<PositionsCountProvider> positionsCountProvider;
    const std::shared_ptr<SecurityDetailsProvider> securityDetailsProvider;
    const std::shared_ptr<ProfileProvider> profileProvider;

    Published<std::vector<TradingPlace>> tradingPlaces{this, {}};
    Published<std::optional<SecurityDetailsResponse>> securityDetails{this, std::nullopt};
    Published<std::optional<TradingPlace>> selectedTradingPlace{this, std::nullopt};
    Published<std::optional<TradingPlace>> defaultTradingPlace{this, std::nullopt};
    Published<std::optional<RateLimit>> selectedRateLimit{this, std::nullopt};
    Published<bool> sellAllUnits{this, false};
    /// The units held on the selected place.
    Published<Decimal> allUnitsCount{this, Decimal()};
    Published<Decimal> scheduledStockCount{this, Decimal()};
    Published<std::optional<Decimal>> unitsQuantity{this, std::nullopt};
    /// The quantity as an amount of money, an input of its own (never computed from the rate).
    Published<std::optional<Decimal>> equivalentAmount{this, std::nullopt};
    Published<bool> tradeQuantityNotEntered{this, true};
    Published<std::optional<std::int64_t>> unitsQuantityAllowedDecimalPlaces{this, std::nullopt};
    Published<std::vector<RateLimit>> rateLimits{this, {}};
    Published<std::optional<Decimal>> triggerLimitInput{this, std::nullopt};
    Published<std::optional<Decimal>> rateLimitInput{this, std::nullopt};
    Published<bool> valueInCurrencySelected{this, false};
    Published<std::optional<std::int64_t>> actAnlProdSell{this, std::nullopt};
    Published<Decimal> rate{this, Decimal()};
    Published<Date> dateOfRate;
    Published<std::optional<Date>> initialValidToDate{this, std::nullopt};
    Published<Date> selectedValidToDate;
    Published<bool> validToDateEditable{this, false};
    Published<bool> showTradingPlacesErrorBanner{this, false};
    Published<bool> showStockErrorBanner{this, false};
    Published<bool> showInvalidAmountBanner{this, false};
    Published<bool> isQuantityMultipleDenominationWarning{this, false};
    /// Why the quantity field's text reads as no quantity (a sign, a letter, an exponent): the
    /// field keeps the text, the quantity is absent and the quantity banner says why. A new field
    /// (another quantity kind, the sell-all switch) starts readable.
    Published<std::optional<NumberProblem>> quantityTextProblem{this, std::nullopt};
    Published<bool> showInvalidTriggerLimitBanner{this, false};
    Published<bool> showInvalidRateLimitBanner{this, false};
    /// Why a limit field's text reads as no limit ("-5", "1e3"): the field keeps the text, the
    /// limit is absent and the field's banner says why. A limit type without that field clears
    /// it, so the field starts readable when it comes back.
    Published<std::optional<NumberProblem>> rateLimitTextProblem{this, std::nullopt};
    Published<std::optional<NumberProblem>> triggerLimitTextProblem{this, std::nullopt};
    Published<bool> showRateLimitsErrorBanner{this, false};
    Published<bool> showInvalidLimitsBanner{this, false};
    Published<bool> showSecurityDetailsErrorBanner{this, false};
    /// Set to true here and by taps in the details; only the units field clears it.
    Published<bool> inputFocused{this, false};
    Published<bool> showStockSection{this, true};
    /// True while the default place is applied: a change of the place then is not the user's.
    bool isSettingDefault = false;
    bool showTradingPlacesEmptyBanner = false;
    const TradingPositionData tradingPositionData;
    const OrderKind orderKind;

    std::string selectedTradingCurrency() const;
    bool limitsOrderInvalid() const;
    bool needsAnyLimit() const;
    bool needsBothLimits() const;
    CalculationType calculationType() const;
    /// Absent when the place proposes no date and it may not be edited.
    std::optional<Date> validToDate() const;
    bool showValidToDate() const;
    bool hasLoadingError() const;
    /// No place is selected (none flagged, or none loaded): no order may be validated or sent, as
    /// its body would name no trading place.
    bool isTradingPlaceMissing() const;
    /// Any of the three limit findings, whichever changed last.
    bool hasInvalidLimitInput() const;
    std::string sellAllUnitsText() const;
    std::string securityCurrency() const;
    std::optional<std::int64_t> quantityAllowedDecimalPlaces() const;
    bool isQuantityInCurrency() const;
    bool showQuantityKindPicker() const;
    std::optional<bool> hasSeveralCalculationTypes() const;
    bool showStockCounts() const;
    std::optional<std::string> quantityErrorText() const;
    std::string quantityLabelText() const;

    /// Whether a units quantity is a whole multiple of the security's denomination (true when
    /// either is absent); exact, no binary floating point.
    bool isMultipleOfDenomination(const std::optional<Decimal>& quantity) const;

    /// Decimal places of a value as held: the negated exponent, 0 for a whole exponent.
    static std::int64_t decimalPlaces(const Decimal& value);

private:
    TradingWizardOrderDetailsViewModel(TradingPositionData tradingPositionData, OrderKind orderKind,
                                       Services services, int);
    void installReactions();
    void subscribeToLoaders();
    void startLoads();

    void resetStockCounts();
    void selectDefaultTradingPlace();
    void applyTradingPlace(const std::optional<TradingPlace>& place);
    void selectedTradingPlaceSettled(const std::optional<TradingPlace>& place);
    void handlePositionsCountError(const std::optional<Error>& error);
    void securityDetailsChanged();
    void unitsQuantityChanged();
    void sellAllUnitsChanged();
    void valueInCurrencySelectedChanged();

    // Validation of the inputs.
    void validateLimits();
    void validateUnitsQuantity();
    bool isValidQuantity(const Decimal& quantity);
    void validateEquivalentAmount();
    void updateTradeQuantityNotEntered();

    std::function<Date()> now_;
    SchedulerPtr scheduler_;

public:
    CancellableSet cancellables;
};

} // namespace hvk
