/*
 * Shows amounts, accounts, cards, the left-to-spend tile, an application link and remote icons
 * with fixed sample data on one scrolling page. Small in-memory classes implement the account and
 * card protocols, and helper functions fill them and wrap each view in a captioned box with its
 * own identifier. Nothing here needs a server: the left-to-spend providers answer from a given
 * model, and the image samples get their fetch through the environment. Two parts hold state: the
 * page counts card updates, and LeftToSpendSamples holds one provider for each case.
 */
#include "FinanceGallery.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/AccountListItem.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ApplicationLinkView.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/ContovistaImageView.h"
#include "VestrelCore/UI/LeftToSpendView.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "ui/Views.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace hvk::gallery {

namespace {

// Takes text rather than a double, so a value such as 1234.567 is not first bent to the nearest
// binary fraction. The result is used without a check: pass only literals that are valid numbers.
Decimal galleryDecimal(const char* text) {
    return *Decimal::parse(text);
}

// Outside input as it may come: control characters, emoji, right-to-left marks, great length.
const std::string unrulyName = std::string("Konto\t\x01 \xF0\x9F\x92\xB0 \xE2\x80\x8F\xD7\x97\xD7\xA9\xD7\x91\xD7\x95\xD7\x9F\xE2\x80\x8E ") +
                               std::string(600, 'W');

// An account that lives only in memory. Name, owner, IBAN, balance and illustration come from the
// constructor; the other answers are fixed, so the samples differ only in what they are meant to
// show.
class FinanceGalleryAccount final : public AccountProtocol {
public:
    // The values are taken by copy and moved into the fields, so a caller can reuse its own, as
    // accountSamples does with one balance for two accounts.
    FinanceGalleryAccount(std::string name, std::string owner, std::optional<std::string> iban, std::optional<Amount> balance,
                   std::string illustration = "Illustrations/Assets/AccountPayment/48x48")
        : name_(std::move(name))
        , owner_(std::move(owner))
        , iban_(std::move(iban))
        , balance_(std::move(balance))
        , illustration_(std::move(illustration)) {}

    // The name also serves as identifier, group name and category. Two sample accounts with the
    // same name would therefore have the same id, so keep the names distinct.
    std::string id() const override { return name_; }
    std::optional<Amount> balance() const override { return balance_; }
    std::string groupName() const override { return name_; }
    std::int64_t groupId() const override { return 1; }
    std::optional<std::string> category() const override { return name_; }
    std::string accountOwnerName() const override { return owner_; }
    // The same number for every sample account; it is what numberVoiceOverText falls back to.
    std::string accountNumber() const override { return "0235-123456.01"; }
    std::optional<std::string> iban() const override { return iban_; }
    std::optional<std::string> linkedAccountId() const override { return std::nullopt; }
    bool canDebitAccountTransfer() const override { return true; }
    bool canCreditAccountTransfer() const override { return true; }
    bool canDebitPayment() const override { return true; }
    bool stockExchangeAllowed() const override { return false; }
    bool isCustody() const override { return false; }
    bool isCustodyAccount() const override { return false; }
    bool isRetirementCustody() const override { return false; }
    std::string accountOwnerId() const override { return owner_; }
    std::string illustration() const override { return illustration_; }
    std::string icon() const override { return "Icons/Assets/AccountPayment/Outlined-30"; }
    AccountType type() const override { return AccountType::account; }
    std::string typeVoiceOverText() const override { return "account"; }
    // The fallback applies only when there is no IBAN at all: the custody account, built with
    // nullopt, gives 0235-123456.01, while the private account gives its IBAN.
    std::string numberVoiceOverText() const override { return iban_.value_or(accountNumber()); }
    std::string displayCategory() const override { return name_; }
    bool useEBills() const override { return false; }
    bool viewSalaryBooking() const override { return false; }
    bool isSavingsGroup() const override { return false; }
    bool eligibleForPaymentApproval() const override { return false; }
    std::optional<Portfolio> portfolio() const override { return std::nullopt; }
    bool isPillar3aAccount() const override { return false; }
    bool isTimeDeposit() const override { return false; }
    // The argument is ignored: the result is a plain copy, and its portfolio() still returns
    // nullopt. The copy is a new object, so the caller never shares it with the original.
    std::shared_ptr<const AccountProtocol> withPortfolio(const std::optional<Portfolio>&) const override {
        return std::make_shared<FinanceGalleryAccount>(*this);
    }

private:
    std::string name_, owner_;
    std::optional<std::string> iban_;
    std::optional<Amount> balance_;
    std::string illustration_;
};

// Plain public fields behind the read-only protocol. galleryCard fills them while it holds the
// concrete type and then hands the card out as const, so views cannot change it.
struct FinanceGalleryCard final : CardProtocol {
    std::string cardId, product, owner, masked;
    // Blocking is kept apart from the state below, so the two can be combined freely: the blocked
    // sample is active and blocked at once.
    bool isBlocked = false;
    std::optional<CardsState> cardState;
    std::string visual;
    std::optional<std::string> logo;

    bool canUnblock() const override { return false; }
    bool canReplace() const override { return false; }
    bool canOrderPin() const override { return false; }
    std::optional<CardsState> state() const override { return cardState; }
    std::string id() const override { return cardId; }
    std::string productName() const override { return product; }
    std::string number() const override { return masked; }
    std::string ownerName() const override { return owner; }
    std::string accountId() const override { return ""; }
    bool isCreditCard() const override { return false; }
    bool blocked() const override { return isBlocked; }
    std::string cardVisualImageName() const override { return visual; }
    std::optional<std::string> schemeLogoImageName() const override { return logo; }
};

// The frame stretches to the full width and aligns left, so that headings line up with the sample
// boxes below them.
AnyView financeSectionTitle(std::string text) {
    return Text(std::move(text))
        .font(Typography::titleStrongL())
        .foregroundColor(ColorAssets::typographyTitle())
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

// Wraps a view in a box with a caption. The identifier sits on the outermost view, so a test that
// finds it gets the whole box, caption included.
AnyView financeSample(std::string id, std::string caption, AnyView content) {
    // The order of the modifiers counts: padding and full-width frame come before the background
    // so that the colour covers them, and the corner radius comes last so that it rounds the
    // coloured box. The caption sets its own colour, and the content gets the normal text colour
    // around whatever it sets itself.
    return VStack({.alignment = HAlign::leading, .spacing = 4},
                  {
                      Text(std::move(caption)).font(Font::footnote).foregroundColor(ColorAssets::typographyTextSecondary()),
                      std::move(content).foregroundColor(ColorAssets::typographyText()),
                  })
        .padding(12)
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
        .background(ColorAssets::backgroundSurface())
        .cornerRadius(8)
        .accessibilityIdentifier(std::move(id));
}

// Each sample changes one or two switches of AmountView, so a difference on screen can be traced
// to its cause.
AnyView amountSamples() {
    const auto negative = ColorAssets::semanticNegative500();
    const auto positive = ColorAssets::semanticPositive500();
    // The four flags follow in the order hide currency, bold, plus sign, discard decimals. The
    // first sample, with false, false, true, false, therefore asks only for the plus sign. The
    // lambda captures by reference and is used only before the function returns.
    auto amount = [&](const char* value, const char* currency, bool hide, bool bold, bool plus, bool discard) {
        return AnyView(AmountView(galleryDecimal(value), currency, hide, bold, plus, discard, negative, positive))
            .font(Typography::bodyMediumM());
    };
    // The values sit on edges: 1234.567 has one decimal more than two places can show, -0.001 is
    // below zero yet smaller than the last shown place, and "chf" is in lower case. The long
    // amount is also squeezed into a width of 90 to show what happens when it does not fit.
    return VStack({.alignment = HAlign::leading, .spacing = 10},
                  {
                      financeSample("amount_positive", "Positive, plus sign", amount("1234.567", "CHF", false, false, true, false)),
                      financeSample("amount_negative", "Negative, bold", amount("-1234.567", "CHF", false, true, false, false)),
                      financeSample("amount_zero", "Zero", amount("0", "CHF", false, false, true, false)),
                      financeSample("amount_tiny_negative", "-0.001 with two decimals", amount("-0.001", "CHF", false, false, false, false)),
                      financeSample("amount_hidden_currency", "Currency hidden", amount("1234.567", "EUR", true, false, false, false)),
                      financeSample("amount_no_decimals", "Decimals discarded", amount("1234.99", "chf", false, false, false, true)),
                      financeSample("amount_narrow", "A long amount in a narrow place",
                                    amount("-98765432109876.54", "CHF", false, false, false, false)
                                        .frame(FrameSpec{.width = 90, .alignment = Alignment::leading})),
                  });
}

// Builds four accounts and shows them in both list styles. They are shared pointers, and one
// account may appear in several rows; that works because the class has no method that changes it.
AnyView accountSamples() {
    const auto balance = Amount(galleryDecimal("15230.75"), "CHF");
    auto payment = std::make_shared<FinanceGalleryAccount>("Private account", "Anna Muster", "CH93 0076 2011 6238 5295 7", balance);
    // A negative balance in another currency than the first account, with its own illustration, so
    // that the sign, the currency and the picture can all be told apart in the samples.
    auto savings = std::make_shared<FinanceGalleryAccount>("Savings", "Anna Muster", "CH56 0483 5012 3456 7800 9",
                                                    Amount(galleryDecimal("-420.10"), "EUR"),
                                                    "Illustrations/Assets/AccountSavings/48x48");
    // Neither IBAN nor balance, so the row has to do with the account number and leave the amount
    // out.
    auto noBalance = std::make_shared<FinanceGalleryAccount>("Custody account", "Ben Beispiel", std::nullopt, std::nullopt,
                                                      "Illustrations/Assets/AccountCustody/48x48");
    // Puts the long name with control and direction characters together with an odd owner name, to
    // show that a row keeps its shape when the text is not well behaved.
    auto unruly = std::make_shared<FinanceGalleryAccount>(unrulyName, "\xE2\x80\x8F" "Owner\x7f \xF0\x9F\x98\x80", "", balance);
    using Owner = AccountListItem::AccountOwnerAlignment;
    using Model = OverviewAccountItemViewModel;
    // The placeholder sample uses the same account as the first row and only adds the redaction,
    // so the two can be compared. The last overview item gets a null account on purpose: its model
    // must cope with having nothing to show.
    return VStack({.alignment = HAlign::leading, .spacing = 10},
                  {
                      financeSample("account_payment", "Payment screens",
                                    AccountListItem(payment, true, false, true, true, std::nullopt, std::nullopt, Owner::vertical)),
                      financeSample("account_slider", "Account slider",
                                    AccountListItem(savings, true, true, true, true, Typography::bodyMediumL(),
                                                    Typography::bodyRegularXS(), Owner::horizontal)),
                      financeSample("account_number", "Account number, no balance",
                                    AccountListItem(noBalance, false, false, false, true, std::nullopt, std::nullopt, Owner::vertical)),
                      financeSample("account_placeholder", "Placeholder",
                                    AnyView(AccountListItem(payment, false, false, true, true, std::nullopt, std::nullopt,
                                                            Owner::vertical))
                                        .redacted(RedactionReasons::placeholder)),
                      financeSample("account_unruly", "Unruly name and owner, empty IBAN",
                                    AccountListItem(unruly, true, false, true, true, std::nullopt, std::nullopt, Owner::horizontal)),
                      financeSample("overview_trailing", "Overview item, amount trailing, selected",
                                    OverviewAccountItem{std::make_shared<Model>(payment, Model::AmountAlignment::trailing, true, true, true)}),
                      financeSample("overview_bottom", "Overview item, amount below",
                                    OverviewAccountItem{std::make_shared<Model>(savings, Model::AmountAlignment::bottom, false, false, true)}),
                      financeSample("overview_empty", "Overview item without an account",
                                    OverviewAccountItem{std::make_shared<Model>(nullptr, Model::AmountAlignment::trailing, false, false, true)}),
                  });
}

// Fills a card and returns it as a pointer to const. Owner and masked number are the same for all
// samples; what the samples vary is passed in.
std::shared_ptr<const CardProtocol> galleryCard(std::string id, std::string product, bool blocked,
                                                std::optional<CardsState> state, std::string visual,
                                                std::optional<std::string> logo) {
    auto card = std::make_shared<FinanceGalleryCard>();
    card->cardId = std::move(id);
    card->product = std::move(product);
    card->owner = "Anna Muster";
    card->masked = "**** **** **** 4711";
    card->isBlocked = blocked;
    // The state may be missing, as in the fallback sample, which is a different case from an
    // inactive card.
    card->cardState = state;
    // Callers pass only the last part of the name: "visa" becomes "PaymentCards/CardVisuals/visa".
    // The folder is added without a check that such a picture exists, which the fallback sample
    // makes use of.
    card->visual = "PaymentCards/CardVisuals/" + visual;
    // The folder is added only when there is a logo; without this test a missing value would be
    // dereferenced. Otherwise the field keeps its default, nullopt.
    if (logo)
        card->logo = "PaymentCards/SchemeLogos/" + *logo;
    return card;
}

// The counter belongs to the page, not to this function, because the text that shows it stands
// outside the card samples.
AnyView cardSamples(const State<int>& updates) {
    // Captures the state handle by value, as the cards call it after this function has returned.
    // The count is read at each call, so two calls take it from 0 to 1 and then to 2 whichever
    // card makes them.
    auto onUpdate = [updates] { updates.set(*updates + 1); };
    return VStack({.alignment = HAlign::leading, .spacing = 10},
                  {
                      financeSample("card_active", "Active, with scheme logo",
                                    CardListItem{galleryCard("c1", "Debit card", false, CardsState::active, "visa",
                                                             "visa_text_light_outline_none"),
                                                 onUpdate}),
                      financeSample("card_blocked", "Blocked",
                                    CardListItem{galleryCard("c2", "Credit card", true, CardsState::active, "mastercard_debit",
                                                             std::nullopt),
                                                 onUpdate}),
                      financeSample("card_inactive", "Deactivated",
                                    CardListItem{galleryCard("c3", "Travel card", false, CardsState::inactive, "travel", std::nullopt),
                                                 onUpdate}),
                      financeSample("card_fallback", "No card face, unruly product name",
                                    CardListItem{galleryCard("a&b c", unrulyName, false, std::nullopt, "fallback", std::nullopt),
                                                 onUpdate}),
                  });
}

// Makes a model in which only the amounts and the progress vary. Without perMonth the amounts stay
// unset while income, progress and end date are still filled, which is the "No amounts" case and
// not the same as an amount of 0.
LeftToSpend galleryLeftToSpend(std::optional<const char*> perMonth, std::optional<std::int64_t> progress) {
    LeftToSpend model;
    // Both amounts are set together or not at all. For "-80.25" the first is CHF -80.25, and the
    // second stays CHF 20 in every sample.
    if (perMonth)
        model.leftToSpend = LeftToSpend::Amounts{Amount(galleryDecimal(*perMonth), "CHF"), Amount(galleryDecimal("20"), "CHF")};
    model.progress = progress;
    model.totalIncome = Amount(galleryDecimal("6400"), "CHF");
    // A fixed point in time, so the model does not depend on the day the gallery is opened.
    model.endDate = Date::fromTimeIntervalSince1970(1767139200.0);
    return model;
}

/// A provider on the main queue whose loads answer with `model`, or fail without one. Unless
/// `loading`, it shows its first answer at once: set after the provider has taken in that nobody
/// is logged in here (which empties every provider).
std::shared_ptr<LeftToSpendView::LeftToSpendProvider> galleryProvider(std::optional<LeftToSpend> model, bool loading) {
    using P = LeftToSpendView::LeftToSpendProvider;
    // The loader holds its own copy of the model and can be called again with the same answer.
    // Just cannot fail, so its failure type has to be set to Error to match the publisher type
    // that the Fail branch also returns.
    auto provider = std::make_shared<P>(P::Configuration{}, [model](const Void&) -> AnyPublisher<LeftToSpend, Error> {
        if (!model)
            return Fail<LeftToSpend>(Error(std::runtime_error("not available")));
        return Just(*model).setFailureType<Error>();
    });
    // Waits for a later turn of the main queue instead of setting the value here; set straight
    // away, it would be wiped when the provider empties itself. The weak pointer keeps this
    // waiting job from holding the provider alive.
    if (!loading)
        MainQueue::scheduler()->schedule([weak = std::weak_ptr<P>(provider), model] {
            // If the owner has dropped the provider before the job runs, lock gives null and there
            // is nothing left to fill. Otherwise the strong pointer holds it until the job ends.
            auto shown = weak.lock();
            if (!shown)
                return;
            // Writes to output or error directly, without a load. The error is the same one the
            // loader would give, so a later reload ends in the same picture.
            if (model)
                shown->output = std::optional(*model);
            else
                shown->error = std::optional(Error(std::runtime_error("not available")));
        });
    // With loading off, the provider is returned before its first answer is in, so a caller must
    // not expect output or error to be set yet.
    return provider;
}

// A view of its own rather than a function like the other samples, because it needs a context to
// keep its providers in. That ownership matters: the delayed fill in galleryProvider holds only a
// weak pointer and does nothing once the provider is gone.
struct LeftToSpendSamples {
    AnyView body(ViewContext& cx) const {
        // No model and loading on: nothing is filled in afterwards, so the provider stays without
        // an answer. The failed sample below also has no model, but with loading off it gets its
        // error from the queue.
        auto loading = cx.stateObject([] { return galleryProvider(std::nullopt, true); });
        auto filled = cx.stateObject([] { return galleryProvider(galleryLeftToSpend("1250.40", 37), false); });
        auto negative = cx.stateObject([] { return galleryProvider(galleryLeftToSpend("-80.25", 37), false); });
        auto zero = cx.stateObject([] { return galleryProvider(galleryLeftToSpend("0", 37), false); });
        auto empty = cx.stateObject([] { return galleryProvider(galleryLeftToSpend(std::nullopt, 37), false); });
        auto failed = cx.stateObject([] { return galleryProvider(std::nullopt, false); });
        // The same fixed height for all six, so the states can be compared without the boxes
        // changing size as answers arrive.
        auto card = [](std::shared_ptr<LeftToSpendView::LeftToSpendProvider> provider) {
            return AnyView(LeftToSpendView{std::move(provider)}).frame(FrameSpec{.height = 150});
        };
        return VStack({.alignment = HAlign::leading, .spacing = 10},
                      {
                          financeSample("lts_loading", "Loading", card(loading)),
                          financeSample("lts_filled", "Filled", card(filled)),
                          financeSample("lts_negative", "Nothing left", card(negative)),
                          financeSample("lts_zero", "Exactly zero", card(zero)),
                          financeSample("lts_empty", "No amounts", card(empty)),
                          financeSample("lts_error", "Failed", card(failed)),
                      });
    }
};

// Reads the raw file of a bundled picture, so that the image samples can serve real bytes without
// a network. An unknown name gives an empty string, and so does a file that cannot be opened, as
// the stream then has nothing to read.
std::string bundledPictureBytes(const char* name) {
    auto image = UIImage::assetName(name);
    if (!image)
        return {};
    // Binary mode keeps the bytes as they are; in text mode some platforms change line endings,
    // which would damage a picture.
    std::ifstream file(image->file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Shows the remote image view in each stage of a load by swapping the fetch function rather than
// the address: loaded, pending and failing samples all ask for the same icon.
AnyView remoteImageSamples() {
    const auto icon = *URL::parse("https://finance.example.com/icons/bank.svg");
    const auto bytes = bundledPictureBytes("Illustrations/Assets/AccountSavings/48x48");
    auto fallback = [] { return Image::asset("Illustrations/Assets/AccountPayment/48x48"); };
    // Places the fetch in the environment of this one view, so neighbouring samples with another
    // fetch are not affected.
    auto withFetch = [](AnyView view, RemoteImageFetch fetch) {
        return view.environment<RemoteImageFetchKey>(std::move(fetch));
    };
    // Answers any address with the bundled bytes, copied into the closure so that they outlive
    // this function.
    const RemoteImageFetch loaded = [bytes](const URL&) { return Just(dataFromString(bytes)).setFailureType<Error>(); };
    const RemoteImageFetch failing = [](const URL&) { return Fail<Data>(Error(std::runtime_error("offline"))); };
    // The false tells the publisher not to complete, so neither a value nor an end ever arrives
    // and the view stays in its loading stage. With true it would finish at once without a
    // picture.
    const RemoteImageFetch pending = [](const URL&) { return Empty<Data, Error>(false); };
    // Three to a row, so that the page never grows wider than the screen.
    auto row = [](std::vector<AnyView> samples) {
        return HStack({.alignment = VAlign::top, .spacing = 12}, std::move(samples));
    };
    // The circle and square samples differ only in the last flag. The first sample has no address
    // at all, and the last has an address but no replaced fetch.
    return VStack({.alignment = HAlign::leading, .spacing = 12},
                  {
                      row({
                          financeSample("remote_none", "No address",
                                        AnyView(ContovistaImageView(std::nullopt, fallback(), 40, true)).frame(30, 30)),
                          financeSample("remote_loaded", "Loaded, circle",
                                        withFetch(ContovistaImageView(icon, fallback(), 40, true), loaded)),
                          financeSample("remote_square", "Loaded, square",
                                        withFetch(ContovistaImageView(icon, fallback(), 40, false), loaded)),
                      }),
                      row({
                          financeSample("remote_loading", "Loading",
                                        withFetch(ContovistaImageView(icon, fallback(), 40, true), pending)),
                          financeSample("remote_failed", "Failed",
                                        withFetch(ContovistaImageView(icon, fallback(), 40, true), failing)),
                          // The app's own fetch: this host is not configured, so nothing is asked.
                          financeSample("remote_refused", "Not configured",
                                        ContovistaImageView(*URL::parse("https://tracker.example.net/p.png"), fallback(),
                                                            40, true)),
                      }),
                  });
}

// Gives the model two addresses of different kinds, a web page and one with the app's own scheme.
AnyView applicationLinkSample() {
    ApplicationLinkModel app{UUID(), "Card Manager", *URL::parse("https://apps.example.com/card-manager"),
                             *URL::parse("cardmanager://open")};
    return financeSample("application_link", "Application link",
                         ApplicationLinkView(app, "Manage your cards", "Icons/Admin/Settings/Outlined-20"));
}

} // namespace

// Puts the sections in order and owns the card counter. Its text stands directly below the cards,
// so an update is seen next to what caused it.
AnyView FinanceGalleryPage::body(ViewContext& cx) const {
    auto updates = cx.state<int>(0);
    // The modifiers sit on the scroll view, so they cover the whole page: the background reaches
    // under all edges, and the AppCore object is put in the environment once for all the samples
    // inside.
    return ScrollView({
                          VStack({.alignment = HAlign::leading, .spacing = 16},
                                 {
                                     financeSectionTitle("Amounts"),
                                     amountSamples(),
                                     financeSectionTitle("Accounts"),
                                     accountSamples(),
                                     financeSectionTitle("Cards"),
                                     cardSamples(updates),
                                     Text("Card updates: " + std::to_string(*updates))
                                         .font(Font::footnote)
                                         .accessibilityIdentifier("card_updates"),
                                     financeSectionTitle("Left to spend"),
                                     LeftToSpendSamples{},
                                     financeSectionTitle("Application link"),
                                     applicationLinkSample(),
                                     financeSectionTitle("Remote icons"),
                                     remoteImageSamples(),
                                 })
                              .padding(16),
                      })
        .background(ColorAssets::backgroundDefault(), Edges::all)
        .environmentObject<AppCore>(AppCore::sharedPointer())
        .navigationTitle("Finance views")
        .accessibilityIdentifier("finance_gallery");
}

} // namespace hvk::gallery
