// The form sections of the payment wizard: accounts, amount, execution, instant and express
// payment, bank charges and the notes. They keep no state; every control writes the view model
// through a binding.
#include "PaymentWizardParts.h"

#include "TransformingTextField/TransformingTextField.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AccountListItem.h"
#include "VestrelCore/UI/AccountPicker.h"
#include "VestrelCore/UI/AmountFormatter.h"
#include "VestrelCore/UI/BottomBorder.h"
#include "VestrelCore/UI/CustomDatePicker.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/FloatingLabel.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelCore/UI/TextFieldClearButton.h"
#include "VestrelPayments/CurrencyPicker/CurrencyPicker.h"
#include "VestrelPayments/CurrencyPicker/CurrencyPickerViewModel.h"
#include "VestrelPayments/ExchangeRate/IndicativeExchangeRateView.h"
#include "VestrelPayments/ExchangeRate/IndicativeExchangeRateViewModel.h"
#include "VestrelPayments/StandingOrders/PauseStandingOrderView.h"
#include "VestrelPayments/StandingOrders/StandingOrdersView.h"
#include "VestrelPayments/Text/SwissPaymentStandards.h"
#include "VestrelPayments/Wizard/AmountField.h"
#include "VestrelPayments/Wizard/PaymentBeneficiaryView.h"
#include "ui/Views.h"

#include <algorithm>
#include <string>
#include <utility>

namespace hvk::payment_wizard {

namespace {

// Limits that noteSection hands to noteTransformer: the first for the note field, which refuses
// line breaks, the second for the recipient's note, which allows them. They count the text after
// it has been reduced to the payment character set, not the text as typed.
constexpr int noteMaximumLength = 35;
constexpr int recipientNoteMaximumLength = 140;

AnyView sectionHeader(const std::string& text) {
    return Text(text).foregroundColor(ColorAssets::typographyTextSecondary());
}

// Gives a row the common background and font. Callers add the accessibility identifier to the
// result, so the identifier names the whole coloured row and not just the control inside it.
AnyView surfaceRow(const AnyView& row) {
    return row.background(ColorAssets::backgroundSurface(), Edges::all).font(Typography::bodyMediumM());
}

// The one way an account is drawn in accountRow, both as the label of the link to the picker and
// as the fixed row of a locked form, so the two states look alike. It needs an account that is
// set; accountRow checks this before it calls.
AnyView accountItem(const Model::Account& account) {
    return AnyView(AccountListItem(account, true, false, true, true, std::nullopt, std::nullopt,
                                   AccountListItem::AccountOwnerAlignment::vertical));
}

/// One of the two account pickers, built when it is pushed and kept current with the accounts.
struct AccountPickerPage {
    // Shared ownership, because the page is pushed and can outlive the Screen reference from which
    // accountRow built it.
    std::shared_ptr<Model> viewModel;
    bool isDebit = true;

    // Reads the accounts afresh on each pass, so the list follows the model while the page is
    // open. isDebit turns the whole page: it chooses the list, the bound field, the title and the
    // identifier together, and these must stay in step, or a choice would land on the wrong side
    // of the payment.
    AnyView body(ViewContext& cx) const {
        auto& model = cx.observedObject(viewModel);
        // The provider is an object of its own beside the view model. Observing it as well makes a
        // change that only the provider announces rebuild this page.
        cx.observedObject(viewModel->accountsProvider);
        const auto accounts = isDebit ? model.debitAccounts() : model.creditAccounts();
        // The choice is written straight into fromAccount or toAccount through the binding. The
        // account of the opposite side goes in as the disabled one: with isDebit true and
        // toAccount set to X, the debit list is given X as its disabled account.
        auto picker = AnyView(AccountPicker{
            .groupedAccounts = groupedByOwner(accounts),
            .selectedAccount = bind(viewModel, isDebit ? &Model::fromAccount : &Model::toAccount),
            .currentlySelectedAccount = nullptr,
            .disabledAccount = isDebit ? model.toAccount.get() : model.fromAccount.get(),
            .isSelectingDefaultDebitAccount = false,
        });
        return themedListStyle(picker)
            .navigationTitle(isDebit ? L10n::payment_wizard_money_comes_from() : L10n::payment_wizard_payment_goes_to())
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
            .accessibilityIdentifier(isDebit ? "payment_wizard_debit_picker" : "payment_wizard_credit_picker");
    }
};

// Builds either account row. An editable form gets a link to the picker, labelled with the chosen
// account or with a prompt when none is chosen. A locked form shows the account without a link,
// and without an account the row stays empty but still carries the surface and the identifier.
AnyView accountRow(const Screen& screen, bool isDebit) {
    const auto& model = *screen.viewModel;
    const auto& account = isDebit ? model.fromAccount.get() : model.toAccount.get();
    AnyView row;
    if (model.isFormEditable()) {
        AnyView placeholder =
            isDebit ? Text(L10n::payment_wizard_choose_sender_account())
                    : HStack({.alignment = VAlign::center},
                             {assetImage("Illustrations/Assets/AccountChoose/48x48"),
                              Text(L10n::payment_wizard_choose_receiving_account())});
        // The page is built by this closure, which copies the shared view model and the flag. It
        // must not capture screen or account by reference, since both may be gone by the time the
        // link is followed.
        row = NavigationLink(account ? accountItem(account) : placeholder, [viewModel = screen.viewModel, isDebit] {
            return drillDownContext(AnyView(AccountPickerPage{viewModel, isDebit}), DrillDownContext::details);
        });
    } else if (account) {
        row = accountItem(account);
    }
    return surfaceRow(row).accessibilityIdentifier(isDebit ? "payment_wizard_debit_row" : "payment_wizard_credit_row");
}

// Chooses the receiving side by payment type: the types paid to a beneficiary get the beneficiary
// view, those paid to an account get accountRow with isDebit false. There is no default label, so
// a compiler that warns about unhandled enumerators can point out a newly added type; until it has
// a case, such a type ends in the empty view below.
AnyView creditRow(const Screen& screen) {
    const auto& model = *screen.viewModel;
    using enum PaymentType;
    switch (model.paymentType.get()) {
    case domestic:
    case international:
    case orangePaymentSlip:
    case qrPaymentSlip:
    case redPaymentSlip:
        // The recipient has a view model of its own, passed directly, while the wizard's view
        // model travels through the environment.
        return surfaceRow(AnyView(PaymentBeneficiaryView{model.recipientViewModel.get()})
                              .environmentObject(screen.viewModel));
    case accountTransfer:
    case dvvInvestment:
    case ipi:
    case postalPayment:
        return accountRow(screen, false);
    // No type is settled yet, so accountSections still adds the credit section with its header,
    // but with nothing in it.
    case undefined:
        break;
    }
    return EmptyView();
}

// Has three forms. With a fixed amount the currency is plain text. With an editable amount it is a
// button, which shows a chevron and the primary text colour only while allowCurrencyPicker is set.
// All of them share the same identifier and spoken label, so a reader or a test finds the control
// in whichever form it takes.
AnyView currencyControl(const Screen& screen) {
    const auto& model = *screen.viewModel;
    const auto& currency = model.currency.get();
    const auto voice = L10n::payment_wizard_currency_voice(currency.description);
    if (!model.isAmountEditable())
        return Text(currency.isoCode)
            .accessibilityLabel(voice)
            .font(Typography::bodyRegularL())
            .foregroundColor(ColorAssets::typographyTextSecondary())
            .padding(Edges::trailing)
            .accessibilityIdentifier("payment_wizard_currency");
    const bool allowed = model.allowCurrencyPicker.get();
    auto code = Text(currency.isoCode)
                    .font(Typography::bodyRegularL())
                    .foregroundColor(allowed ? ColorAssets::typographyText() : ColorAssets::typographyTextSecondary())
                    .accessibilityLabel(voice);
    // Without a chevron the code takes the trailing padding that the plain text form has too. The
    // padding must be added before the code is copied into label below.
    if (!allowed)
        code = code.padding(Edges::trailing);
    std::vector<AnyView> label{code};
    if (allowed)
        label.push_back(assetImage("Icons/Navigation/ChevronRight/Outlined-20")
                            .font(Typography::bodyStrongXS())
                            .foregroundColor(ColorAssets::graphicsIconNeutral())
                            .accessibilityHidden());
    // The link is never seen: it has an empty label and is laid over the button at opacity 0. It
    // is there to push the page when showCurrencyPicker becomes true, while the tap itself goes to
    // the button and so through openCurrencyPicker.
    auto picker = NavigationLink(
        bind(screen.viewModel, &Model::showCurrencyPicker),
        [viewModel = screen.viewModel] {
            // The picker receives a factory and not a finished view model, so the selection, the
            // allowed codes and the payment type are read when the factory runs. It also gets the
            // binding to showCurrencyPicker, the same flag that drives the link, which lets it
            // close its own page.
            auto page = AnyView(CurrencyPicker([viewModel] {
                return std::make_shared<CurrencyPickerViewModel>(
                    viewModel->currencySelection(), bind(viewModel, &Model::isCurrencySupported),
                    bind(viewModel, &Model::showCurrencyPicker), viewModel->allowedCurrencyCodes(),
                    viewModel->paymentType.peek());
            }));
            return drillDownContext(page, DrillDownContext::details);
        },
        EmptyView());
    // The action goes through the view model instead of setting the flag here, so whatever
    // openCurrencyPicker does on opening is not bypassed.
    return Button([viewModel = screen.viewModel] { viewModel->openCurrencyPicker(); },
                  HStack({.alignment = VAlign::center}, std::move(label)).overlay(picker.opacity(0)))
        .buttonStyle(PlainButtonStyle::shared())
        .accessibilityIdentifier("payment_wizard_currency");
}

// Two column titles above one row. For a screen reader they are combined into a single element
// with its own label, because the two words read separately would not say that they belong to the
// same field.
AnyView amountHeader() {
    return HStack({.alignment = VAlign::center},
                  {Text(uppercasedText(L10n::generic_amount())), Spacer(),
                   Text(uppercasedText(L10n::payment_wizard_currency()))})
        .padding(Edges::horizontal)
        .padding(Edges::leading, 5)
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityLabel(L10n::payment_wizard_amount_currency_voice());
}

// The year is taken from the Gregorian calendar whatever calendar the device uses. A device set to
// the Buddhist calendar would otherwise give 2568 for the Gregorian year 2025.
std::string currentYearText() {
    return std::to_string(sharedGregorianCalendar().component(CalendarComponent::year, Date::now()));
}

/// The note fields' one transformer: the typed or pasted text is reduced to the payment
/// character set first, then refused whole when it would make the note longer than its limit,
/// so a replacement that lengthens the text ("ä" becomes "ae") never carries it past the limit.
TextTransformer noteTransformer(bool allowingNewlines, int maximumLength) {
    // The length check is built once and kept by value in the returned closure, so the transformer
    // depends on nothing that ends with this call.
    return [allowingNewlines, limit = maximumLengthTransformer(maximumLength)](
               const std::string& current, UTF16Range range, const std::string& replacement) {
        // Sanitising has to come first. With a limit of 35 and a note of 34 characters, a typed
        // "ä" counts as one and would pass with 35; as "ae" it makes 36 and is refused.
        return limit(current, range, sanitizedPaymentText(replacement, allowingNewlines));
    };
}

} // namespace

// Splits the accounts into one group per owner. Groups appear in the order in which their owners
// are first met, and accounts keep their order inside a group: owners A, B, A give the groups
// {1st, 3rd} and {2nd}. An empty list gives no groups. Each entry is dereferenced, so none may be
// null.
std::vector<Model::Accounts> groupedByOwner(const Model::Accounts& accounts) {
    std::vector<Model::Accounts> groups;
    std::vector<std::string> owners;
    for (const auto& account : accounts) {
        const auto owner = account->accountOwnerId();
        const auto at = std::find(owners.begin(), owners.end(), owner);
        if (at == owners.end()) {
            // owners and groups grow together, so the same index means the same owner in both. The
            // branch below relies on this when it turns the position found in owners into an index
            // into groups.
            owners.push_back(owner);
            groups.push_back({account});
        } else {
            groups[static_cast<std::size_t>(at - owners.begin())].push_back(account);
        }
    }
    return groups;
}

// Builds both sections first and then only chooses their order. Each keeps its fixed key whichever
// way round they are returned, so a caller can tell them apart by key and need not rely on
// position.
std::vector<std::pair<std::string, AnyView>> accountSections(const Screen& screen) {
    std::pair<std::string, AnyView> debit{
        "debit_account", Section({accountRow(screen, true)}, sectionHeader(L10n::payment_wizard_money_comes_from()))};
    std::pair<std::string, AnyView> credit{
        "credit_account", Section({creditRow(screen)}, sectionHeader(L10n::payment_wizard_payment_goes_to()))};
    if (screen.viewModel->accountOrderFirst.get() == Model::TenantOrderedFirst::credit)
        return {credit, debit};
    return {debit, credit};
}

// Builds the amount row, two retirement banners and the exchange rate as the footer. The banners
// are added on every pass; whether one shows is decided by the view model flag bound to it, so
// nothing here adds or removes rows when a flag changes.
AnyView amountSection(const Screen& screen) {
    const auto& model = *screen.viewModel;
    const auto formatter = model.amountFormatter.get();
    // The amount field is not handed its formatter as an argument but finds it in the environment,
    // so this line must supply it. The read-only state follows isAmountEditable, the same test
    // that currencyControl uses to fall back to plain text, and the two halves of the row
    // therefore lock together.
    auto field = isReadOnly(AnyView(AmountField{currencyControl(screen)}).environmentObject(formatter),
                            !model.isAmountEditable());
    std::vector<AnyView> content;
    // The amount field is the content of this banner and is placed nowhere else.
    // keepContentOnDismiss must therefore stay true, or the field would go away together with the
    // warning. autoDismiss is off so that the message stays while its flag is set.
    content.push_back(AnyView(StatusBanner{
                                  .kind = status_banner::Warning{.autoDismiss = false},
                                  .title = model.invalidAmountMessage(),
                                  .description = std::nullopt,
                                  .bullets = {},
                                  .useSystemPadding = false,
                                  .horizontalPadding = 20,
                                  .verticalPadding = 5,
                                  .changeContentFont = false,
                                  .keepContentOnDismiss = true,
                                  .isPresented = bind(screen.viewModel, &Model::showInvalidAmountBanner),
                                  .onDismiss = nullptr,
                                  .content = [field] { return field; },
                              })
                          .accessibilityIdentifier("payment_wizard_amount"));
    const auto& limits = model.retirementLimits.get();
    // Stays empty when there are no limits or when they carry no remaining amount. Both are tested
    // before the value is read, since either can be absent.
    const auto remaining =
        limits && limits->remainingAmount ? limits->remainingAmount->description() : std::string();
    content.push_back(AnyView(StatusBanner::initWithHtmlContent(
        status_banner::Success{.autoDismiss = false}, L10n::payment_wizard_pillar3a_success_title(currentYearText()),
        {}, L10n::payment_wizard_pillar3a_success_message(), false, true,
        bind(screen.viewModel, &Model::retirementLimitsZeroRemainingAmountBanner))));
    content.push_back(AnyView(StatusBanner{
        .kind = status_banner::Information{.dismissible = true, .autoDismiss = false},
        .title = L10n::payment_wizard_pillar3a_info_message(remaining),
        .isPresented = bind(screen.viewModel, &Model::retirementLimitsRemainingAmountBanner),
    }));
    // The exchange rate model is created by a factory and is given the whole wizard view model,
    // from which it can follow amount and currency without further wiring here.
    auto rate = VStack({AnyView(IndicativeExchangeRateView([viewModel = screen.viewModel] {
        return std::make_shared<IndicativeExchangeRateViewModel>(viewModel);
    }))});
    // The header's list insets are zeroed because amountHeader brings its own horizontal padding;
    // with both, the titles would be shifted away from the columns they name.
    return Section(std::move(content), amountHeader().listRowInsets(EdgeInsets{}),
                   rate.accessibilityIdentifier("payment_wizard_exchange_rate"));
}

// Shows the choice between a single payment and a standing order, followed by the row that belongs
// to the choice: a date picker for the one, the standing order form for the other.
AnyView executionSection(const Screen& screen) {
    const auto& model = *screen.viewModel;
    // Express and instant payments both settle the date themselves, so either of them disables the
    // kind of execution as well as the date.
    const bool datesLocked = model.isExpressPayment.get() || model.isInstantPayment.get();
    std::vector<AnyView> rows;
    // A payment that is being updated keeps its kind. The choice is left out entirely, and
    // isStandingOrder as loaded decides which row follows.
    if (!model.isUpdatingPayment)
        rows.push_back(Picker<bool>("", bind(screen.viewModel, &Model::isStandingOrder),
                                    {{false, L10n::payment_wizard_execution_custom(),
                                      L10n::payment_wizard_execution_create_regular_voice()},
                                     {true, L10n::payment_wizard_standing_order(),
                                      L10n::payment_wizard_execution_create_standing_order_voice()}})
                           .pickerStyle(PickerStyle::segmented)
                           .foregroundColor(ColorAssets::typographyText())
                           .background(ColorAssets::backgroundSurface(), Edges::all)
                           .padding(Edges::vertical, screen.executionPickerPadding)
                           .disabled(datesLocked)
                           .accessibilityIdentifier("payment_wizard_execution_kind"));
    if (!model.isStandingOrder.get()) {
        // An express payment may be dated today, so its range starts now. The model's first
        // possible date could lie later and would then put today outside the range offered by the
        // picker.
        const auto first = model.isExpressPayment.get() ? Date::now() : model.firstPossibleExecutionDate.get();
        rows.push_back(surfaceRow(AnyView(CustomDatePicker(L10n::payment_wizard_date_label(),
                                                           bind(screen.viewModel, &Model::executionDate), first,
                                                           model.lastPossibleExecutionDate.get(), datesLocked, true))
                                      .padding(Edges::vertical, screen.executionSectionPadding))
                           .accessibilityIdentifier("payment_wizard_execution_date"));
    } else {
        rows.push_back(surfaceRow(AnyView(StandingOrdersView{model.standingOrdersViewModel.get(), 3})));
    }
    return Section(std::move(rows), sectionHeader(L10n::payment_wizard_execution()));
}

// Uses the same standing order view model as executionSection, so both work on one state. It
// returns a bare row; unlike the other sections here it does not wrap itself in a Section.
AnyView standingOrderPauseSection(const Screen& screen) {
    return surfaceRow(AnyView(PauseStandingOrderView{screen.viewModel->standingOrdersViewModel.get(), false}));
}

// Joins the instant payment switch with an information icon, and puts a dismissible notice in the
// section header that appears when the view model reports a changed currency.
AnyView instantPaymentSection(const Screen& screen) {
    const auto& model = *screen.viewModel;
    // Both conditions are needed for the lock: a new payment never disables the switch here,
    // whatever isFormEditable says, and an existing one does so only when its form is closed to
    // editing.
    const bool locked = model.isUpdatingPayment && !model.isFormEditable();
    auto header = AnyView(StatusBanner{
        .kind = status_banner::Information{.dismissible = true, .autoDismiss = false},
        .title = L10n::payment_wizard_instant_payment_currency_changed(),
        .isPresented = bind(screen.viewModel, &Model::instantPaymentCurrencyChanged),
    });
    // The closure holds a copy of the navigation model and tests it before use, so on a screen
    // without one a tap on the icon does nothing.
    auto info = assetImage("Icons/Indicators/Information/Outlined-20")
                    .foregroundColor(ColorAssets::standardAccent500())
                    .onTapGesture([navigation = screen.navigationModel] {
                        if (navigation)
                            navigation->present(DataURL::Payment::informationView(), {},
                                                NavigationModel::NavigationType::sheet);
                    })
                    .accessibilityIdentifier("payment_wizard_instant_info");
    auto row = HStack({.alignment = VAlign::center},
                      {Text(L10n::payment_wizard_instant_payment()), info, Spacer(),
                       Toggle(bind(screen.viewModel, &Model::isInstantPayment), EmptyView())
                           .toggleStyle(ToggleStyle::switch_)
                           .tint(ColorAssets::standardMain500())
                           .disabled(locked)
                           // Untitled beside the row's text: the reader calls the switch by it.
                           .accessibilityLabel(L10n::payment_wizard_instant_payment())});
    return Section({surfaceRow(row).accessibilityIdentifier("payment_wizard_instant")}, plainTextCase(header));
}

// The whole section is disabled with the form, for new and existing payments alike. This differs
// from the instant switch, whose lock also requires an update.
AnyView expressPaymentSection(const Screen& screen) {
    return Section({surfaceRow(Toggle(L10n::payment_wizard_express_payment_today(),
                                      bind(screen.viewModel, &Model::isExpressPayment))
                                   .toggleStyle(ToggleStyle::switch_)
                                   .tint(ColorAssets::standardMain500()))
                        .accessibilityIdentifier("payment_wizard_express")})
        .disabled(!screen.viewModel->isFormEditable());
}

// Each entry pairs an enum value with its text, and the binding stores the value. The texts can
// change freely, but moving a value to another text changes who is charged.
AnyView bankChargesSection(const Screen& screen) {
    return Section({surfaceRow(Picker<BankChargesOption>(
                                   L10n::payment_wizard_bank_charges_title(),
                                   bind(screen.viewModel, &Model::bankChargeOption),
                                   {{BankChargesOption::split, L10n::payment_bank_charges_split_option()},
                                    {BankChargesOption::take, L10n::payment_bank_charges_accept_option()},
                                    {BankChargesOption::beneficiary, L10n::payment_bank_charges_leave_option()}}))
                        .accessibilityIdentifier("payment_wizard_bank_charges")})
        .disabled(!screen.viewModel->isFormEditable());
}

// Puts the note and, where the payment type has one, the recipient's note into a single surface
// row. Each field shares one binding with its transformer, so the text that is filtered is the
// text that the view model stores.
AnyView noteSection(const Screen& screen) {
    const auto& model = *screen.viewModel;
    const auto noteText = bind(screen.viewModel, &Model::note);
    // This note is a single line: false makes the transformer treat line breaks as not allowed,
    // whether they are typed or pasted.
    auto note = transformingTextField(AnyView(CustomTextField{.text = noteText,
                                                              .placeholder = "",
                                                              .label = L10n::payment_wizard_note_optional(),
                                                              .isValidValue = false,
                                                              .alwaysVisibleClearButton = false,
                                                              .isBottomBorderVisible = true}),
                                      noteText, noteTransformer(false, noteMaximumLength))
                    .frame(FrameSpec{.maxWidth = infinity, .minHeight = screen.noteInputFieldsMinimumHeight})
                    .accessibilityIdentifier("payment_wizard_note");
    std::vector<AnyView> fields{note};
    // An orange payment slip gets no field for the recipient's note.
    if (model.paymentType.get() != PaymentType::orangePaymentSlip) {
        const auto recipientNote = bind(screen.viewModel, &Model::recipientNote);
        // The modifiers below wrap one another, each taking the result of the one before: label,
        // clear button, border, then the transformer outermost. Reassigning field at each step
        // matters, since a step whose result is dropped would have no effect.
        auto field = TextField("", recipientNote, {.multiline = true})
                         .font(Typography::bodyRegularM())
                         .foregroundColor(ColorAssets::typographyText())
                         .dynamicTypeSize(DynamicTypeSize::medium)
                         .focused(screen.recipientNoteFieldFocused)
                         .autocorrectionDisabled();
        field = floatingLabel(field, L10n::payment_wizard_description_recipient_optional(), recipientNote, true);
        field = textFieldClearButton(field, recipientNote, true, false);
        // The border follows the same focus state to which the text field is tied above, so it can
        // mark the field while it is being edited.
        field = bottomBorder(field, ColorAssets::standardAccent500(), screen.recipientNoteFieldFocused.get());
        field = transformingTextField(field, recipientNote, noteTransformer(true, recipientNoteMaximumLength));
        fields.push_back(field.frame(FrameSpec{.maxWidth = infinity, .minHeight = screen.noteInputFieldsMinimumHeight})
                             .disabled(!model.isFormEditable())
                             .accessibilityIdentifier("payment_wizard_recipient_note"));
    }
    return Section({surfaceRow(VStack({.alignment = HAlign::center}, std::move(fields)))});
}

} // namespace hvk::payment_wizard
