/*
 * Builds the page as one list of four sections, all drawn from literals in this code rather than
 * from a server. The page's body makes one observable model and hands it to the sliders, the limit
 * rows and the action tiles, which write to it through bindings or callbacks. The captions under
 * the sliders and rows read the same model, so a change made in a control also appears as text.
 * The card images take no model, as nothing in them can be changed. Identifiers set on the samples
 * let a test find them without depending on captions.
 */
#include "CardsGallery.h"

#include "GalleryHelpers.h"

#include "CardFeatures/CardActions/CardActionTiles.h"
#include "CardFeatures/CardImage/CardImageView.h"
#include "CardFeatures/LimitManagement/CardLimitRow.h"
#include "CardFeatures/LimitManagement/CardLimitSlider.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "reactive/Published.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvk::gallery {

namespace {

// The state the sections share. Their closures hold it by `shared_ptr`, so it lives at least as
// long as a callback that may still write to it. The fields are given `this` to report their
// changes to, so they belong to this one object.
class CardsGalleryModel final : public ObservableObject {
public:
    // The slider's stops are 100, 200 and so on, so 1,250 falls between 1,200 and 1,300, a value
    // that no step gives.
    Published<Decimal> limit{this, Decimal(1250)}; // between steps until moved
    // Equal to both bounds of the second slider, so the value starts inside its range of a single
    // number.
    Published<Decimal> fixedLimit{this, Decimal(3000)};
    Published<int> rowTaps{this, 0};
    Published<std::string> lastUpdate{this, "none"};
};

// Takes text so that amounts such as 5000.80 stay exact, which a binary floating-point number
// could not promise. The parse result is dereferenced unchecked: `text` must be a valid decimal,
// as the literals passed here are.
Decimal cardsGalleryDecimal(const char* text) {
    return *Decimal::parse(text);
}

// The arguments are what the samples vary; the owner, number, account and issuer are the same for
// all. `product` should be the number of the face the card is paired with: 1 to 5 are used by the
// faces below, and 99 by the sample that has none.
Card galleryCard(std::string id, Card::State state, bool blocked, std::int64_t product,
                 Card::Category category = Card::Category::debit) {
    Card card;
    card.id = std::move(id);
    card.accountId = "CH93 0076 2011 6238 5295 7";
    card.state = state;
    card.blocked = blocked;
    card.number = "5413 **** **** 4021";
    card.ownerName = "Anna Muster";
    card.expiryDate = Date::fromTimeIntervalSince1970(1853971200.0); // 2028-09-30
    card.product.id = product;
    card.product.category = category;
    card.product.issuer = Card::Issuer::six;
    card.product.productName = "Debit Mastercard";
    return card;
}

// The two logo names are for the same scheme: the first for the normal card, the second for the
// blocked one. The closing "WHITE" is shared by all the faces.
CardFace face(std::int64_t product, const char* visual, const char* logo, const char* blockedLogo) {
    return CardFace{product, std::string(visual), std::string(logo), std::string(blockedLogo), "WHITE"};
}

// These faces are built during program start and never change; a sample receives its own copy,
// because `cardImage` takes the face by value.
const CardFace mastercardDebit = face(1, "mastercard_debit", "mastercard_debit_text_light_outline_none",
                                      "mastercard_debit_text_dark_outline_light");
const CardFace visaDebit =
    face(2, "visa_debit", "visa_debit_text_light_outline_none", "visa_debit_text_dark_outline_light");
const CardFace maestro =
    face(3, "maestro", "maestro_text_light_outline_light", "maestro_text_dark_outline_light");
const CardFace mastercardCredit = face(4, "mastercard", "mastercard_credit_text_light_outline_none",
                                       "mastercard_credit_text_dark_outline_light");
const CardFace visaCredit =
    face(5, "visa", "visa_credit_text_light_outline_none", "visa_credit_text_dark_outline_light");

// Puts the caption above the content and the identifier on the stack around both. A control that a
// test must reach by itself therefore carries a second identifier, as "limit_slider_view" does
// inside "limit_slider".
AnyView sample(std::string id, std::string caption, AnyView content) {
    return VStack({.alignment = HAlign::leading, .spacing = 6},
                  {galleryCaption(std::move(caption)), std::move(content)})
        .accessibilityIdentifier(std::move(id));
}

// An empty `cardFace` is passed on as it is, which is how the fallback picture is reached. The
// width is capped at 300 so the cards do not grow with a wide window.
AnyView cardImage(std::string id, std::string caption, Card card, std::optional<CardFace> cardFace) {
    return sample(std::move(id), std::move(caption),
                  AnyView(CardImageView{CardInfo(std::move(card), std::move(cardFace))})
                      .frame(FrameSpec{.maxWidth = 300}));
}

// Blocking is a flag beside the state and not a state itself, so it is shown with both an active
// and an inactive card.
AnyView cardImages() {
    using State = Card::State;
    auto expired = galleryCard("expired", State::active, false, 1);
    // Apart from the id, the date is all that differs from the active sample, so the two pictures
    // can be compared directly.
    expired.expiryDate = Date::fromTimeIntervalSince1970(1735603200.0); // 2024-12-31
    return Section(
        {
            cardImage("card_image_active", "Active", galleryCard("active", State::active, false, 1),
                      mastercardDebit),
            cardImage("card_image_blocked", "Blocked", galleryCard("blocked", State::active, true, 1),
                      mastercardDebit),
            cardImage("card_image_inactive", "Inactive", galleryCard("inactive", State::inactive, false, 2),
                      visaDebit),
            cardImage("card_image_inactive_blocked", "Inactive and blocked",
                      galleryCard("inactive-blocked", State::inactive, true, 2), visaDebit),
            cardImage("card_image_expired", "Expired (drawn as its state says: active)", expired,
                      mastercardDebit),
            cardImage("card_image_to_be_activated", "To be activated (processing, no layer)",
                      galleryCard("to-activate", State::processingActive, false, 3), maestro),
            cardImage("card_image_mastercard_credit", "Mastercard credit",
                      galleryCard("mc-credit", State::active, false, 4, Card::Category::credit),
                      mastercardCredit),
            cardImage("card_image_visa_credit", "Visa credit",
                      galleryCard("visa-credit", State::active, false, 5, Card::Category::credit),
                      visaCredit),
            cardImage("card_image_no_face", "No card face: fallback visual, no logo",
                      galleryCard("no-face", State::active, false, 99), std::nullopt),
        },
        galleryTitle("Card images"));
}

AnyView limitRows(const std::shared_ptr<CardsGalleryModel>& model) {
    // All five rows get this same callback, the locked and plain ones too. The counter under them
    // thus shows whether a row passed a tap on: two taps passed on turn "Row taps: 0" into "Row
    // taps: 2".
    auto tapped = [model] { model->rowTaps = model->rowTaps.get() + 1; };
    auto chf = [](const char* value) { return Amount(cardsGalleryDecimal(value), "CHF"); };
    return Section(
        {
            AnyView(CardLimitRow{"Daily limit", true, true, chf("2000"), false, tapped})
                .accessibilityIdentifier("limit_row_editable"),
            AnyView(CardLimitRow{"Monthly limit", true, true, chf("7999.95"), true, tapped})
                .accessibilityIdentifier("limit_row_temporary"),
            AnyView(CardLimitRow{"Daily limit (locked)", true, false, chf("1500"), false, tapped})
                .accessibilityIdentifier("limit_row_disabled"),
            AnyView(CardLimitRow{"Card limit", false, true, chf("10000"), false, tapped})
                .accessibilityIdentifier("limit_row_plain"),
            AnyView(CardLimitRow{"Available today", false, true, chf("-120.50"), false, tapped})
                .accessibilityIdentifier("limit_row_negative"),
            galleryCaption("Row taps: " + std::to_string(model->rowTaps.get()), "limit_row_taps"),
        },
        galleryTitle("Limit rows"));
}

// Both sliders are bound to fields of the model, so a move writes there and the "Chosen" caption
// follows. The first has 50 stops, from 100 to 5,000. Its maximum label of 5,000.80 is
// deliberately not one of them, showing a label that differs from the highest value to be chosen.
AnyView sliders(const std::shared_ptr<CardsGalleryModel>& model) {
    return Section(
        {
            sample("limit_slider", "CHF 100 to 5,000 in steps of 100, maximum label 5,000.80",
                   AnyView(CardLimitSlider{boundMember(model, &CardsGalleryModel::limit), 100, 5000, 100,
                                           cardsGalleryDecimal("5000.80"), 100, "CHF"})
                       .accessibilityIdentifier("limit_slider_view")),
            galleryCaption("Chosen: " + cardLimitValueText(model->limit.get(), "CHF"), "limit_slider_value"),
            sample("limit_slider_fixed", "Equal bounds: nothing to choose",
                   AnyView(CardLimitSlider{boundMember(model, &CardsGalleryModel::fixedLimit), 3000, 3000,
                                           3000, 3000, 500, "CHF"})
                       .accessibilityIdentifier("limit_slider_fixed_view")),
        },
        galleryTitle("Limit slider"));
}

// The four parameters have one type, so swapped arguments still compile; the order is unblock,
// block, replace, PIN letter.
Card tilesCard(Card::Action unblock, Card::Action block, Card::Action replace, Card::Action orderPin) {
    auto card = galleryCard("tiles", Card::State::active, false, 1);
    card.actions.unblock = unblock;
    card.actions.block = block;
    card.actions.replace = replace;
    card.actions.orderPin = orderPin;
    return card;
}

AnyView actionTiles(const std::shared_ptr<CardsGalleryModel>& model) {
    using A = Card::Action;
    // Gives each sample a card of its own and the same kind of update callback, so the rows differ
    // just in their modes.
    auto row = [model](std::string id, std::string caption, Card card) {
        // Records the id of the updated card and ignores the banner. The sample cards share the id
        // "tiles", so the recorded text does not tell the rows apart.
        auto update = [model](const Card& updated, CardActionBanner) { model->lastUpdate = updated.id; };
        return sample(std::move(id), std::move(caption), AnyView(CardActionsView{{std::move(card), update}}));
    };
    return Section(
        {
            row("tiles_all_changeable", "All four changeable",
                tilesCard(A::changeable, A::changeable, A::changeable, A::changeable)),
            row("tiles_mixed", "Unblock read-only, block changeable, replace read-only, PIN hidden",
                tilesCard(A::readOnly, A::changeable, A::readOnly, A::invisible)),
            row("tiles_replace_pin", "Replace and PIN letter only",
                tilesCard(A::invisible, A::invisible, A::changeable, A::changeable)),
            row("tiles_none", "All hidden: an empty row",
                tilesCard(A::invisible, A::invisible, A::invisible, A::invisible)),
        },
        galleryTitle("Card action tiles"));
}

} // namespace

AnyView CardsGalleryPage::body(ViewContext& cx) const {
    // The model's factory is handed to the context instead of being called here. A model made
    // directly in `body` would start afresh with each pass and lose the chosen limit and the tap
    // count.
    auto model = cx.stateObject([] { return std::make_shared<CardsGalleryModel>(); });
    cx.observedObject(model);
    return themedListStyle(List({sliders(model), limitRows(model), cardImages(), actionTiles(model)}))
        .navigationTitle("Card views")
        .accessibilityIdentifier("cards_gallery");
}

} // namespace hvk::gallery
