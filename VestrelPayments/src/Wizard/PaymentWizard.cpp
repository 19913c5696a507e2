// The wizard screen's frame: the choice between the form and the feature-not-available screen,
// the order and visibility of the form's rows, the rows that are no form fields (further
// options, SEPA check, important notes, cancel and delete, submit) and the screen's modifiers.
#include "VestrelPayments/Wizard/PaymentWizard.h"

#include "PaymentWizardParts.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/UI/CustomNavigationPicker.h"
#include "VestrelCore/UI/CustomTextField.h"
#include "VestrelCore/UI/EmptyStateView.h"
#include "VestrelCore/UI/ErrorAlert.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "VestrelCore/UI/ScrollToElementModifier.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "VestrelPayments/StandingOrders/SEPACheckView.h"
#include "VestrelPayments/Wizard/AdviceOptions.h"
#include "ui/Views.h"

#include <tuple>
#include <utility>

namespace hvk {

namespace {

using namespace payment_wizard;

// Builds the wizard's list from keyed rows, choosing on each render which rows exist, and then
// wraps it in lifecycle handlers, dialogs, overlays and subscriptions. The helpers before body
// each turn a Screen into one section, and their buttons and bindings act on the view model that
// all sections share. Published flags of that model come back through body's subscriptions and
// start the signing page or close the form. Appearing, disappearing and the confirmation flag all
// lead to handOverSuccess, which relies on one state flag of the screen to act once.
// AdditionalSettingsView edits the same view model, so its choices need no hand-back.
constexpr double furtherOptionsSectionPadding = 8;

// The row background is put on from outside, so a section builder need not set it. In body the top
// banners are the one row that gets no row background.
AnyView surfaceRows(const AnyView& section) { return section.listRowBackground(ColorAssets::backgroundSurface()); }

// A link row whose page is built by a closure. The closure holds the view model and not the
// Screen, and it asks isReadOnly when it runs, so the page reflects the model at that time.
AnyView furtherOptionsSection(const Screen& screen) {
    auto destination = [viewModel = screen.viewModel] {
        auto page = themedListStyle(AnyView(PaymentWizard::AdditionalSettingsView{viewModel}));
        // AdditionalSettingsView reads its read-only state from the environment and not from the
        // model, so the state has to be wrapped around the page here. Without it the page could
        // offer pickers for an order that must not change.
        return drillDownContext(isReadOnly(page, viewModel->isReadOnly()), DrillDownContext::details);
    };
    auto row = NavigationLink(Text(L10n::payment_wizard_other_options()), destination)
                   .background(ColorAssets::backgroundSurface(), Edges::all)
                   .font(Typography::bodyMediumM())
                   .accessibilityIdentifier("payment_wizard_other_options");
    // The id is a scroll target: body scrolls to it while the recipient note is edited. Changing
    // or dropping it breaks that scroll.
    return Section({row}).padding(Edges::vertical, furtherOptionsSectionPadding).id(PaymentWizard::furtherOptionsID);
}

// One row in two forms: a plain label when the check passes, a link to the list of subchecks when
// it fails.
AnyView sepaCheckSection(const Screen& screen) {
    const auto& model = *screen.viewModel;
    // Read once, because the content, the row background and the text colour all depend on it.
    // Separate reads in each place could let them drift apart when one is edited.
    const bool passed = model.passesSepaCheck();
    AnyView row;
    if (passed) {
        row = HStack({.alignment = VAlign::center},
                     {Image::system("checkmark.circle.fill").accessibilityHidden(),
                      Text(L10n::payment_wizard_sepa_check_positive_result_label())
                          .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})});
    } else {
        const auto& model = *screen.viewModel;
        // Each subcheck is true when its condition is met, which is why the express flag is
        // negated. For a CHF payment without express, with split charges and a filled bank
        // description, the currency and bank instruction subchecks are false, while the express
        // and charge subchecks are true. The link's closure copies this struct, so the page shows
        // the values of the render that built the row.
        SEPACheckView checks{.ibanSubcheck = model.hasIbanBeneficiaryAccount(),
                             .currencySubcheck = model.currency.get().isoCode == "EUR",
                             .expressPaymentsAllowed = model.expressPaymentsAllowed.get(),
                             .expressPaymentSubcheck = !model.isExpressPayment.get(),
                             .bankChargeSubcheck = model.bankChargeOption.get() == BankChargesOption::split,
                             .bankInstructionSubcheck = model.descriptionForBank.get().empty()};
        row = NavigationLink(HStack({.alignment = VAlign::center},
                                    {Image::system("exclamationmark.triangle.fill").accessibilityHidden(),
                                     Text(L10n::payment_wizard_sepa_check_negative_result_label())}),
                             [checks] {
                                 return AnyView(checks)
                                     .navigationTitle(L10n::payment_wizard_sepa_check_negative_result_label())
                                     .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
                             });
    }
    return Section({row.padding(Edges::vertical)
                        .listRowInsets(EdgeInsets{})
                        .listRowBackground(passed ? ColorAssets::semanticPositive100()
                                                  : ColorAssets::semanticWarning100())})
        .padding(Edges::horizontal)
        .foregroundColor(passed ? ColorAssets::semanticPositiveOn100() : ColorAssets::semanticNegativeOn100())
        .font(Typography::bodyMediumM())
        .accessibilityIdentifier("payment_wizard_sepa_check");
}

// Serves both warnings of the form. The two member pointers name the flag that shows the note and
// the flag its switch sets, so a further warning needs only another pair of flags and a text.
AnyView importantNoteSection(const Screen& screen, const std::string& description, Published<bool> Model::*shown,
                             Published<bool> Model::*proceed) {
    // The closure captures the view model pointer and the member pointer by value, because the
    // banner can call it after this function has returned. Capturing the screen reference instead
    // would leave it dangling.
    auto toggle = [viewModel = screen.viewModel, proceed] {
        return VStack({Divider(), Toggle(L10n::payment_wizard_proceed_payment_with_important_note(),
                                         bind(viewModel, proceed))
                                      .toggleStyle(ToggleStyle::switch_)
                                      .tint(ColorAssets::standardMain500())
                                      .padding(Edges::vertical, 10)
                                      .foregroundColor(ColorAssets::typographyText())
                                      .font(Typography::bodyMediumS())});
    };
    // The banner is bound to the same flag that body tests before adding this section, so setting
    // it to false through the binding also takes the whole row out of the next render.
    return Section({AnyView(StatusBanner{.kind = status_banner::Warning{.autoDismiss = false},
                                         .title = L10n::payment_wizard_important_note_message(),
                                         .description = description,
                                         .isPresented = bind(screen.viewModel, shown),
                                         .content = toggle})
                        .id(PaymentWizard::statusBannerGroupID)});
}

// Gives the cancel and delete rows the same look and nothing more. Asking for confirmation is up
// to the action passed in: delete raises a dialog in body, cancel opens a route.
AnyView removeButton(const std::string& title, std::function<void()> action) {
    return Button(std::move(action), HStack({.alignment = VAlign::center},
                                            {assetImage("Icons/Actions/Remove/Filled-30"), Text(title)})
                                         .foregroundColor(ColorAssets::semanticNegative500()))
        .buttonStyle(PlainButtonStyle::shared())
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .font(Typography::bodyMediumM());
}

// The button can be blocked for two independent reasons. One is computed by the model on each
// render, the other is the flag body keeps from the recipient address check when the screen
// appears. Each has a modifier of its own, so neither needs to know of the other.
AnyView submitSection(const Screen& screen, bool submitButtonDisabled) {
    const auto& model = *screen.viewModel;
    auto button = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                       model.submitButtonTitle(),
                                                       [viewModel = screen.viewModel] { viewModel->submit(); }))
                      .disabled(model.isSubmitButtonDisabled())
                      .disabled(submitButtonDisabled)
                      .tint(ColorAssets::standardAccent500())
                      .accessibilityIdentifier("payment_wizard_submit");
    return Section({}, plainTextCase(button));
}

/// The success hand-over: the success screen on the level that presented the wizard, once. The
/// order stays finished after it (a confirmation shown, an order sent), and each of the screen's
/// appear, disappear and confirmation events would open another success screen over the first.
template <class HandedOver>
void handOverSuccess(Model& model, const std::shared_ptr<NavigationModel>& navigation,
                     const HandedOver& handedOver) {
    // Callers may call this at any time: an unfinished order, or one already handed over, returns
    // here with the signing flags untouched.
    if (!model.isPaymentCompleted() || handedOver.get())
        return;
    // Set before the presentation is scheduled, not after it. Further events can arrive before the
    // scheduled block runs: the confirmation flag turns true, the form closes, and its disappear
    // event calls this again. That second call has to find the flag set, or it would schedule
    // another success screen.
    handedOver.set(true);
    // The success screen gets the order's summary, or no data when its parties cannot be named.
    const auto summary = model.paymentSummaryData();
    // The outcome that finished the order has asked for the form's own dismissal already: the
    // success screen opens after it, where the form was, not on the form that is closing (it
    // would close with it).
    if (auto parent = navigation ? navigation->parent() : nullptr)
        parent->scheduler()->schedule([parent, data = summary ? std::any(*summary) : std::any()] {
            // The block owns what it needs, the parent and the summary, and touches neither the
            // model nor the form's own navigation, both of which may be gone when it runs. An
            // order without a summary passes an empty std::any, so the receiver has to test for a
            // value before casting.
            parent->present(URL::parse("//payments/paymentSuccess").value(), data,
                            NavigationModel::NavigationType::fullScreen);
        });
    // Cleared even when there is no parent to present on. In that case no success screen opens,
    // yet the order still counts as handed over and no signing request is left standing.
    model.transactionSigningRequired = false;
    model.signingValidated = false;
}

} // namespace

// Values that decide what is drawn are read with get() during the render, while the event closures
// read the model's published fields with peek(). Keep to this when adding a row: a value that is
// only peeked at here would not bring about a new render when it changes.
AnyView PaymentWizard::body(ViewContext& cx) const {
    // The signing link's destination captures this by reference, so the AppCore object has to
    // outlive the closures built here.
    auto& appCore = cx.environmentObjectToActOn<AppCore>();
    (void)cx.environmentObjectToActOn<NavigationModel>();
    // Kept as a pointer so that closures can hold it. It may be null, and each use below tests it
    // first; without navigation the form still renders, but cancelling and dismissing do nothing.
    const auto navigationModel = cx.environmentValues().object<NavigationModel>();
    const auto viewModel = cx.stateObject(makeViewModel);
    // These two flags start as true, so the banners are visible until the user closes them. They
    // are state of the screen and not of the model: a closed banner stays closed across renders,
    // and a newly opened wizard shows it again.
    const auto& isNonEditableBannerPresented = cx.state<bool>(true);
    const auto& isTrevimaxBannerPresented = cx.state<bool>(true);
    const auto& submitButtonDisabled = cx.state<bool>(false);
    const auto& transactionSigningStarted = cx.state<bool>(false);
    const auto& successHandedOver = cx.state<bool>(false);
    const auto& recipientNoteFieldFocused = cx.state<bool>(false);
    const auto& discardQuestion = cx.state<bool>(false);
    const auto mainQueue = cx.environment<MainQueueSchedulerKey>();
    auto& model = cx.observedObject(viewModel);
    // These objects publish values of their own, such as the recipient's scanned-bill flag, and
    // are observed one by one so that a change inside them renders the form again.
    cx.observedObject(model.amountFormatter.get());
    cx.observedObject(model.recipientViewModel.get());
    cx.observedObject(model.standingOrdersViewModel.get());
    cx.observedObject(model.accountsProvider);

    // All calls on cx stand above this return, so both outcomes register the same state and
    // observations. Add new state above it too. The screen returned here has none of the toolbar,
    // dialogs or subscriptions attached further down.
    if (!model.isSupportedByWizard())
        return AnyView(FeatureNotAvailableView{.image = "Illustrations/Auth/Ebanking/120x120",
                                               .title = L10n::payment_wizard_unsupported_payment_e_banking(),
                                               .text = L10n::payment_wizard_unsupported_payment_description(),
                                               .info = std::nullopt,
                                               .padding = 20})
            .accessibilityIdentifier("payment_wizard_not_available");

    // Bundles what the section builders need. Closures that run later copy it whole, as the cancel
    // row does, so it should stay cheap to copy and hold no reference to a local of body.
    const Screen screen{.viewModel = viewModel,
                        .navigationModel = navigationModel,
                        .recipientNoteFieldFocused = recipientNoteFieldFocused.binding()};

    // Each section in a slot of its own: one that comes or goes as the user types (the instant
    // payment's, a warning) leaves the identity of those after it alone, so the submit button
    // tapped at that moment still takes the tap.
    std::vector<std::pair<std::string, AnyView>> rows;
    // Added on each render, even when no banner is due, because visibility is decided inside the
    // group. The raised z-index draws it over the rows that follow.
    rows.emplace_back("top_banners", topBannerGroup(screen, isNonEditableBannerPresented.binding(), isTrevimaxBannerPresented.binding())
                       .zIndex(1));
    // The keys come from accountSections and share one set with the literal keys below, so they
    // have to differ from all of those. The key is moved out of the pair, the section is still
    // read.
    for (auto& [key, section] : accountSections(screen))
        rows.emplace_back(std::move(key), surfaceRows(section));
    if (!model.isStandingOrderFromTrevimax)
        rows.emplace_back("amount", amountSection(screen).listRowInsets(EdgeInsets{}).listRowBackground(
            ColorAssets::backgroundSurface()));
    rows.emplace_back("execution", surfaceRows(executionSection(screen)));
    if (model.showsStandingOrderPause())
        rows.emplace_back("standing_order_pause", surfaceRows(standingOrderPauseSection(screen)));
    if (!model.isInstantPaymentNotApplicable())
        rows.emplace_back("instant_payment", surfaceRows(instantPaymentSection(screen)));
    // The express row needs a one-off international payment and an available option, while the
    // bank charges row after it asks for the payment type alone. An international payment without
    // the express option therefore still shows its charges.
    if (model.isOneOffInternational() && model.expressPaymentOptionAvailable.get())
        rows.emplace_back("express_payment", surfaceRows(expressPaymentSection(screen)));
    if (model.paymentType.get() == PaymentType::international)
        rows.emplace_back("bank_charges", surfaceRows(bankChargesSection(screen)));
    if (!model.isNoteSectionHidden())
        rows.emplace_back("note", surfaceRows(noteSection(screen)));
    // Not conditional, since the scroll to furtherOptionsID needs this row to be in the list.
    rows.emplace_back("further_options", surfaceRows(furtherOptionsSection(screen)));
    if (!model.isSepaCheckHidden())
        rows.emplace_back("sepa_check", surfaceRows(sepaCheckSection(screen)));
    // The two warnings are tested separately and can stand in the list together. Each has its own
    // proceed flag, so accepting the fee does not accept the note on the instant payment.
    if (model.showWithdrawalFeeWarning.get())
        rows.emplace_back("withdrawal_fee_note", surfaceRows(importantNoteSection(screen, model.withdrawalFeeMessage,
                                                        &Model::showWithdrawalFeeWarning,
                                                        &Model::proceedWithWithdrawalFee)));
    if (model.showInstantPaymentWarning.get())
        rows.emplace_back("instant_payment_note", surfaceRows(importantNoteSection(screen, model.instantPaymentMessage,
                                                        &Model::showInstantPaymentWarning,
                                                        &Model::proceedWithInstantPayment)));
    // Stays in the list even with nothing to show: a new apiError scrolls to this id and needs a
    // row to land on.
    rows.emplace_back("bottom_banners", bottomBannerGroup(screen)
                       .font(Typography::bodyMediumM())
                       .id(statusBannerGroupID)
                       .listRowBackground(ColorAssets::backgroundSurface()));
    // The values are read when the button is tapped, not when the row is built. The order in the
    // tuple is execution date, order id, debit account, the same as in the on-hold banner's cancel
    // action, so both places have to change together.
    if (model.isCancelAllowed.get())
        rows.emplace_back("cancel_order", surfaceRows(Section({removeButton(L10n::payment_wizard_cancel_payment_title(), [screen] {
            if (screen.navigationModel)
                screen.navigationModel->present(DataURL::Payment::cancelPaymentOrder(),
                                                std::make_tuple(screen.viewModel->executionDate.peek(),
                                                                screen.viewModel->orderId,
                                                                screen.viewModel->fromAccount.peek()),
                                                NavigationModel::NavigationType::fullScreen);
        })})));
    // An order opened for authorisation gets no delete row, even when it is editable and
    // deletable.
    if (model.editable && model.deletable && !model.shouldAuthorisePayment)
        rows.emplace_back("delete", surfaceRows(Section({removeButton(L10n::payment_wizard_delete_payment(), [viewModel] {
                                                // Deletes nothing by itself. It flips the flag that
                                                // the confirmation dialog below is bound to, and
                                                // deletePayment is called from that dialog's
                                                // destructive button.
                                                viewModel->showDeletionAlert =
                                                    !viewModel->showDeletionAlert.peek();
                                                viewModel->resetConfirmationState();
                                            }).accessibilityIdentifier("payment_wizard_delete")})));
    // Authorisation overrides the other tests: an orange payment slip that awaits authorisation
    // has the button, while one that is merely editable does not. An order that is neither
    // editable nor to be authorised has no submit row at all.
    if (model.shouldAuthorisePayment || (model.editable && model.paymentType.get() != PaymentType::orangePaymentSlip))
        rows.emplace_back("submit", surfaceRows(submitSection(screen, submitButtonDisabled.get())));

    // This link is opened by state and not by a tap. The model sets transactionSigningRequired,
    // the subscription at the end of body sets the started flag, and that activates the link. The
    // signing page answers through the bindings it is given, and a change of
    // showPaymentConfirmedView leads on to handOverSuccess.
    auto signingLink = NavigationLink(
        transactionSigningStarted.binding(), [&appCore, viewModel, started = transactionSigningStarted] {
            // The route data travels in a std::any, which gives its content back only for exactly
            // the stored type. Whoever reads it has to ask for TransactionSigningRouteData itself.
            return appCore.view(
                URL::parse("//authentication/sign/transaction").value(),
                std::any(TransactionSigningRouteData{
                    bind(viewModel, &Model::signingValidated), started.binding(),
                    bind(viewModel, &Model::showPaymentConfirmedView), TransactionSigningUseCase::standard}));
        });
    // The rows are moved into the list here, so any further row has to be added above this line.
    auto list = scrollToElement(List({detail::forEach(std::move(rows))}), std::string(statusBannerGroupID), model.apiError.get(), true,
                                UnitPoint::top);
    // The hidden link stands beside the list and not in it, so it takes no part in the keyed rows.
    // It has to stay in the view tree, or setting the started flag would have nothing to open.
    auto form = VStack({.alignment = HAlign::center, .spacing = 0}, {signingLink.hidden(), list});

    // The list's own background is hidden so that the colour set on the form shows through behind
    // the rows.
    auto screenView = backport(form.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    // Follows the recipient note: its text is the watched value, and the focus flag limits the
    // scroll to edits made in that field. The target is the further options row, which stands
    // directly below the note section.
    screenView = scrollToElement(screenView, std::string(furtherOptionsID), model.recipientNote.get(),
                                 recipientNoteFieldFocused.get());
    screenView = screenView
                     .onAppear([viewModel, navigationModel, submitButtonDisabled,
                                handedOver = successHandedOver] {
                         // Takes the address check over into the submit button's flag for a new
                         // payment to a recipient. When a payment is being edited, or for an
                         // account transfer, the flag is left as it is, which is false on a fresh
                         // screen.
                         auto& recipient = *viewModel->recipientViewModel.peek();
                         if (!recipient.isEditingPayment && viewModel->paymentType.peek() != PaymentType::accountTransfer)
                             submitButtonDisabled.set(recipient.recipientAddressViewModel.peek()->addressIsIncorrect.peek());
                         // Appearing, disappearing and the confirmation flag all make this call,
                         // in no fixed order. The function tests for completion and for an earlier
                         // hand-over itself, so no caller has to know whether it is the first.
                         handOverSuccess(*viewModel, navigationModel, handedOver);
                     })
                     .onDisappear([viewModel, navigationModel, handedOver = successHandedOver] {
                         handOverSuccess(*viewModel, navigationModel, handedOver);
                     })
                     .onChange<bool>(model.showPaymentConfirmedView.get(),
                                     [viewModel, navigationModel,
                                      handedOver = successHandedOver](const bool&, const bool& shown) {
                                         // Only the change to true counts. The flag going back to
                                         // false hands nothing over.
                                         if (shown)
                                             handOverSuccess(*viewModel, navigationModel, handedOver);
                                     });
    // Only the question differs between a standing order and a single payment. Both are deleted by
    // the same deletePayment call.
    screenView = screenView.confirmationDialog(
        model.isStandingOrder.get() ? L10n::payment_wizard_delete_standing_order_warning()
                                    : L10n::payment_wizard_delete_payment_warning(),
        bind(viewModel, &Model::showDeletionAlert), TitleVisibility::visible,
        {AlertButton{L10n::payment_wizard_delete_payment(), ButtonRole::destructive,
                     [viewModel] { viewModel->deletePayment(); }},
         AlertButton{L10n::generic_cancel(), ButtonRole::cancel}});
    screenView = resignKeyboardOnDragGesture(screenView);
    screenView = loadingOverlay(screenView, {model.isLoading.get()}, 0);
    // The same error field feeds this alert, the network fallback below and the banner in
    // bottomBannerGroup. Clearing it through one of the bindings clears it for all three.
    screenView = errorAlert(screenView, bind(viewModel, &Model::error));
    // Cancel does not close the form directly. With nothing unsent it sets shouldDismiss, and the
    // subscription below turns that into navigationModel->dismiss(). The discard dialog's confirm
    // button takes the same path, so there is one place where the form closes itself.
    screenView = screenView.navigationTitle(model.title)
                     .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                     .toolbar({ToolbarItemAt(ToolbarPlacement::leading,
                                             Button(L10n::generic_cancel(),
                                                    [viewModel, question = discardQuestion] {
                                                        // Entries are not thrown away unasked.
                                                        if (viewModel->hasUnsentEntries())
                                                            question.set(true);
                                                        else
                                                            viewModel->shouldDismiss = true;
                                                    })
                                                 .buttonStyle(PlainButtonStyle::shared())
                                                 .accessibilityIdentifier("payment_wizard_cancel"))});
    // The cancel button carries no action: the form stays open with its entries as they were.
    screenView = screenView.confirmationDialog(
        L10n::payment_wizard_discard_dialog_title(), discardQuestion.binding(), TitleVisibility::visible,
        {AlertButton{L10n::payment_wizard_discard_dialog_confirm_button(), ButtonRole::destructive,
                     [viewModel] { viewModel->shouldDismiss = true; }},
         AlertButton{L10n::generic_cancel(), ButtonRole::cancel}},
        L10n::payment_wizard_discard_dialog_message());
    screenView = isReadOnly(screenView, model.isReadOnly());
    // The closure handed to the fallback reloads the accounts provider alone, so what the user has
    // entered in the model is not reset by it.
    screenView = networkFallback(screenView, bind(viewModel, &Model::error), false, true, true, nullptr,
                                 [viewModel] { viewModel->accountsProvider->reload(false); });
    return screenView
        // The account reactions read both accounts: they run once the new one is stored.
        .onReceive<Model::Account, Never>(model.toAccount.publisher().receiveOn(mainQueue),
                                          [viewModel](const Model::Account&) {
                                              // The recipient's account has changed, yet the debit
                                              // account is what is passed on: adoptAccountCurrency
                                              // gets the debit account from both subscriptions.
                                              // The received value only serves as the signal.
                                              viewModel->adoptAccountCurrency(viewModel->fromAccount.peek());
                                          })
        .onReceive<Model::Account, Never>(model.fromAccount.publisher().receiveOn(mainQueue),
                                          [viewModel](const Model::Account& account) {
                                              viewModel->adoptAccountCurrency(account);
                                          })
        .onReceive<bool, Never>(model.shouldDismiss.publisher(),
                                [navigationModel](const bool& dismiss) {
                                    // A false is passed over, so a value delivered before anyone
                                    // asked to close does not close the form.
                                    if (dismiss && navigationModel)
                                        navigationModel->dismiss();
                                })
        .onReceive<bool, Never>(model.transactionSigningRequired.publisher(),
                                [started = transactionSigningStarted](const bool& required) {
                                    // Reacts to true only. When handOverSuccess clears the
                                    // request, the signing page is not closed from here; the
                                    // started flag is left to the link and to the binding given to
                                    // the signing page.
                                    if (required)
                                        started.set(true);
                                })
        .accessibilityIdentifier("payment_wizard");
}

// Each advice row has two forms, plain text when read-only and a picker otherwise. The payment
// type decides which entries exist: the credit advice for account transfers, the description for
// the bank for international payments.
AnyView PaymentWizard::AdditionalSettingsView::body(ViewContext& cx) const {
    const bool readOnly = cx.environment(ReadOnlyKey{});
    auto& model = cx.observedObject(viewModel);
    const auto type = model.paymentType.get();
    // Label and value are combined into one accessibility element, so a screen reader reads them
    // together. The value keeps its full height and wraps instead of being cut off.
    const auto row = [](const std::string& label, const std::string& value) {
        return HStack({Text(label), Spacer(),
                       Text(value).foregroundColor(ColorAssets::typographyTextSecondary()).fixedSize(false, true)})
            .accessibilityElement(AccessibilityChildBehavior::combine);
    };
    std::vector<AnyView> first;
    if (readOnly)
        first.push_back(row(L10n::payment_options_debit_advice(), localizedTitle(model.debitAdvice.get())));
    else
        first.push_back(AnyView(CustomNavigationPicker<DebitAdvice>{
            .titleLabel = L10n::payment_options_debit_advice(),
            .selectedValue = localizedTitle(model.debitAdvice.get()),
            .selection = bind(viewModel, &Model::debitAdvice),
            .options = std::type_identity<DebitAdvice>{}}));
    // Set after the branch so that both forms carry the same identifier. The row has just been
    // added, so back() is valid here.
    first.back() = first.back().accessibilityIdentifier("payment_options_debit_advice");
    if (type == PaymentType::accountTransfer) {
        if (readOnly)
            first.push_back(row(L10n::payment_options_credit_advice(), localizedTitle(model.creditAdvice.get())));
        else
            first.push_back(AnyView(CustomNavigationPicker<CreditAdvice>{
                .titleLabel = L10n::payment_options_credit_advice(),
                .selectedValue = localizedTitle(model.creditAdvice.get()),
                .selection = bind(viewModel, &Model::creditAdvice),
                .options = std::type_identity<CreditAdvice>{}}));
        first.back() = first.back().accessibilityIdentifier("payment_options_credit_advice");
    }
    if (model.isWagePaymentAvailable()) {
        // When read-only, the switch gets a constant binding: it shows the stored value, and
        // flipping it cannot reach the model. A wage payment that is on stays on.
        auto binding = readOnly ? Binding<bool>::constant(model.wagePayment.get()) : bind(viewModel, &Model::wagePayment);
        first.push_back(Toggle(std::move(binding), Text(L10n::payment_options_wage_payment()).fixedSize(false, true))
                            .toggleStyle(ToggleStyle::switch_)
                            .tint(ColorAssets::standardMain500())
                            .accessibilityIdentifier("payment_options_wage_payment"));
    }
    // Done once all rows are in and before the vector is moved into the section; a row added after
    // this loop would lack the background.
    for (auto& entry : first)
        entry = entry.listRowBackground(ColorAssets::backgroundSurface());
    std::vector<AnyView> sections{Section(std::move(first))};
    // The text is written straight into the model. sepaCheckSection treats an empty description as
    // passing, so typing "Ref 5" here turns its bank instruction subcheck to false on the form's
    // next render.
    if (type == PaymentType::international)
        sections.push_back(Section({AnyView(CustomTextField{.text = bind(viewModel, &Model::descriptionForBank),
                                                            .placeholder = "",
                                                            .label = L10n::payment_options_description_bank_optional(),
                                                            .isValidValue = false,
                                                            .alwaysVisibleClearButton = false,
                                                            .isBottomBorderVisible = true})
                                        .listRowBackground(ColorAssets::backgroundSurface())
                                        .accessibilityIdentifier("payment_options_description_bank")}));
    auto page = themedListStyle(List(std::move(sections)));
    page = backport(page).listBackgroundHidden();
    return page.background(ColorAssets::backgroundDefault(), Edges::all)
        .font(Typography::bodyMediumM())
        .navigationTitle(L10n::payment_wizard_other_options())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
        .accessibilityIdentifier("payment_wizard_other_options_page");
}

} // namespace hvk
