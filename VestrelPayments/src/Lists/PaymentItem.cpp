// The payment row: recipient, origin, recurrence and date, state and a missing signature on the
// left; the amount and a chevron on the right.
#include "VestrelPayments/Lists/PaymentItem.h"

#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/PlainButtonStyle.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

AnyView leftColumn(const PaymentItemViewModel& model) {
    const bool paused = model.isPausedStandingOrder();
    const auto& state = model.state();
    const auto secondary = ColorAssets::typographyTextSecondary();
    std::vector<AnyView> lines;
    lines.reserve(5);

    const auto& address = readPayment(
        model.payment, [](const auto& p) -> const auto& { return p.beneficiaryAddress; });
    if (address && !address->empty())
        lines.push_back(Text(address->front())
                            .font(paused ? Typography::bodyRegularS() : Typography::bodyMediumS())
                            .foregroundColor(paused ? secondary : ColorAssets::typographyText())
                            .multilineTextAlignment(TextAlignment::leading)
                            .accessibilityLabel(L10n::payment_transactions_recipient_voice(address->front()))
                            .accessibilitySortPriority(2));

    std::optional<std::string> origin;
    if (model.isPaymentToAuthorise)
        origin = L10n::payment_created_by(
            readPayment(model.payment, [](const auto& p) { return p.creatorName; }).value_or(""));
    else if (const auto category = model.debitAccountCategory(); !category.empty())
        origin = L10n::payment_transactions_from_sender(category);
    if (origin)
        lines.push_back(Text(*origin)
                            .font(Typography::bodyRegularS())
                            .foregroundColor(secondary)
                            .accessibilitySortPriority(1));

    std::vector<AnyView> recurrence;
    if (model.isStandingOrder && model.standingOrder)
        recurrence.push_back(Image::system(paused ? "pause" : "arrow.clockwise").foregroundColor(secondary));
    const auto dateText = model.executionDateText();
    if (paused) {
        if (!state.name.empty())
            recurrence.push_back(
                Text(state.name)
                    .font(Typography::bodyRegularXS())
                    .foregroundColor(secondary)
                    .accessibilityLabel(L10n::payment_transactions_standing_order_state_voice(state.name)));
    } else if (!dateText.empty()) {
        recurrence.push_back(
            Text(model.isPaymentToAuthorise ? L10n::payment_execution_date_string(dateText) : dateText)
                .font(Typography::bodyRegularXS())
                .foregroundColor(secondary)
                .accessibilityLabel(L10n::payment_execution_date_string(dateText)));
    }
    if (!recurrence.empty())
        lines.push_back(HStack({.alignment = VAlign::center, .spacing = 4}, std::move(recurrence)));

    const auto stateVoice = L10n::payment_transactions_standing_order_state_voice(state.name);
    if (model.isStandingOrder) {
        if (!paused && model.standingOrder && !state.name.empty())
            lines.push_back(
                Text(state.name)
                    .font(Typography::bodyRegularXS())
                    .foregroundColor(state.id == 40 ? ColorAssets::semanticPositive500() : secondary)
                    .accessibilityLabel(stateVoice));
    } else if (state.id != 910) {
        std::vector<AnyView> group;
        if (state.id == 280)
            group.push_back(assetImage("Icons/Indicators/Warning/Inverted-20")
                                .foregroundColor(ColorAssets::semanticNegative500()));
        group.push_back(Text(state.name)
                            .font(Typography::bodyRegularXS())
                            .foregroundColor(model.stateColor())
                            .accessibilityLabel(stateVoice));
        lines.push_back(HStack({.alignment = VAlign::center, .spacing = 4}, std::move(group)));
    }

    if (model.isSignatureMissing())
        lines.push_back(HStack({.alignment = VAlign::center, .spacing = 4},
                               {assetImage("Icons/TransactionType/Authorise/Outlined-20"),
                                Text(state.name).font(Typography::bodyRegularXS())})
                            .foregroundColor(secondary));
    return VStack({.alignment = HAlign::leading, .spacing = 5}, std::move(lines));
}

} // namespace

bool operator==(const PaymentItem& a, const PaymentItem& b) {
    if (a.viewModel == b.viewModel)
        return true;
    return a.viewModel && b.viewModel && a.viewModel->showsTheSameAs(*b.viewModel);
}

AnyView PaymentItem::body(ViewContext& cx) const {
    auto& navigation = cx.environmentObjectToActOn<NavigationModel>();
    const auto isPresented = cx.state<bool>(false);
    const auto& model = *viewModel;
    const bool paused = model.isPausedStandingOrder();

    std::vector<AnyView> row{leftColumn(model), Spacer()};
    if (const auto amount = readPayment(model.payment, [](const auto& p) { return p.amount; }))
        row.push_back(AnyView(AmountView(amount->value, amount->currency, false, !paused, false, false,
                                         ColorAssets::semanticNegative500(),
                                         paused ? ColorAssets::typographyTextSecondary()
                                                : ColorAssets::typographyText()))
                          .font(Typography::bodyMediumS())
                          .accessibilitySortPriority(0));
    row.push_back(Image::system("chevron.right")
                      .font(Typography::bodyStrongM())
                      .foregroundColor(ColorAssets::typographyTextSecondary()));

    const auto navigationModel = cx.environmentValues().object<NavigationModel>();
    auto label =
        HStack({.alignment = VAlign::center, .spacing = 8}, std::move(row)).padding(Edges::vertical, 8);
    return Button(
               [navigationModel, isPresented, url = model.detailURL(), title = model.detailTitle()] {
                   if (navigationModel)
                       navigationModel->present(url, std::any(title),
                                                NavigationModel::NavigationType::fullScreen);
                   isPresented.set(!isPresented.get());
               },
               label)
        .buttonStyle(PlainButtonStyle::shared())
        .accessibilityIdentifier("payment_row_" + rowIdentity(rowKey(model.payment)))
        .onReceive(navigation.isPresenting.publisher(),
                   std::function<void(const bool&)>(
                       [isPresented, update = updatePaymentsListView](const bool& presenting) {
                           if (presenting || !isPresented.get())
                               return;
                           isPresented.set(false);
                           if (update)
                               update();
                       }));
}

} // namespace hvk
