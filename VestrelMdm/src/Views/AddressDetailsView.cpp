/*
 * Builds the screen where the address supplement and the post office box are entered. The entries
 * are bound directly to the form model found in the environment, so they take effect there at once
 * and need no saving step on leaving. The screen's own view model supplies just the box labels,
 * the flag that decides whether they are offered, and the load error. Whoever opens this screen
 * must therefore put the form model into its environment.
 */
#include "VestrelMdm/Views/AddressDetailsView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelMdm/ChangeAddress/ChangeAddressFormViewModel.h"
#include "VestrelMdm/Views/MdmViewBindings.h"
#include "VestrelMdm/Views/PostOfficeBoxSelectionView.h"
#include "Views/MdmTextField.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using FormModel = ChangeAddressFormViewModel;

// The form arrives twice: the shared pointer is needed for the binding that outlives this call,
// the reference for reading the value shown now.
AnyView addressDetailsLabelRow(const std::shared_ptr<FormModel>& form, const FormModel& formModel,
                               const AddressDetailsViewModel& model, double minHeight) {
    std::vector<AnyView> label{Text(L10n::mdm_address_details_post_office_box_title())
                                   .foregroundColor(ColorAssets::typographyText())
                                   .fixedSize(false, true),
                               Spacer()};
    // Two things can be missing, the selection itself and the text inside it; the row shows a
    // value only when both are there, otherwise just the title.
    if (const auto& chosen = formModel.postOfficeSelection.value(); chosen && chosen->value)
        label.push_back(Text(*chosen->value)
                            .multilineTextAlignment(TextAlignment::trailing)
                            .foregroundColor(ColorAssets::typographyTextSecondary())
                            .fixedSize(false, true)
                            .accessibilityIdentifier("mdm_address_details_post_office_box_value"));
    // The binding stays live, so a choice made in the selection view reaches the form. The options
    // are a copy taken when the row is built, so labels that load later appear through a rebuilt
    // row.
    auto selection = mdmBinding(form, &FormModel::postOfficeSelection);
    auto options = model.postOfficeBoxLabels.value();
    return NavigationLink(HStack({.alignment = VAlign::center}, std::move(label))
                              .frame(FrameSpec{.minHeight = minHeight})
                              .accessibilityElement(AccessibilityChildBehavior::combine),
                          [selection, options] {
                              // Both closures capture by value because the destination may be
                              // built long after this function has returned.
                              return AnyView(LazyView<AnyView>([selection, options] {
                                  return AnyView(PostOfficeBoxSelectionView{
                                      selection, options, L10n::mdm_address_details_post_office_box_title()});
                              }));
                          })
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("mdm_address_details_post_office_box");
}

} // namespace

AnyView AddressDetailsView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject([make = makeViewModel] { return make(); });
    const auto& model = cx.observedObject(viewModel);
    // The pointer and the reference below lead to the same form: the first feeds the bindings, the
    // second is read while the rows are built.
    auto form = cx.environmentValues().object<FormModel>();
    const auto& formModel = cx.environmentObject<FormModel>();
    const auto textSize = cx.environment<DynamicTypeSizeKey>();
    const double bottomPadding = textFieldBottomPadding.value(textSize);

    auto supplement = mdmTextField(mdmBinding(form, &FormModel::addressSupplement),
                                   L10n::mdm_address_details_address_supplement())
                          .padding(Edges::bottom, bottomPadding)
                          .listRowBackground(ColorAssets::backgroundSurface())
                          .accessibilityIdentifier("mdm_address_details_supplement");
    // The number field is added unconditionally, so the section is never empty; the label row
    // precedes it only when the contract turns the labels on.
    std::vector<AnyView> boxRows;
    if (model.activePostOfficeBoxLabel.value())
        boxRows.push_back(addressDetailsLabelRow(form, formModel, model, pickerLabelHeight.value(textSize)));
    boxRows.push_back(mdmTextField(mdmBinding(form, &FormModel::postBoxNumber),
                                   L10n::mdm_address_details_post_box_number(),
                                   KeyboardType::numbersAndPunctuation)
                          .padding(Edges::bottom, bottomPadding)
                          .listRowBackground(ColorAssets::backgroundSurface())
                          .accessibilityIdentifier("mdm_address_details_post_box_number"));

    auto list = List({
        Section({std::move(supplement)}, Text(L10n::mdm_address_details_further_information())
                                             .foregroundColor(ColorAssets::typographyTextSecondary())),
        Section(std::move(boxRows)),
    });
    auto screen = backport(themedListStyle(list).background(ColorAssets::backgroundDefault(), Edges::all))
                      .listBackgroundHidden()
                      .navigationTitle(L10n::mdm_address_details_title())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = resignKeyboardOnDragGesture(screen);
    screen = dynamicToolbar(screen);
    // Bound to the error of this screen's own model, so a failed label or contract load does not
    // mark the form as failed. The last argument, where the change form passes its retry action,
    // is null: nothing is reloaded from here.
    screen = networkFallback(screen, mdmBinding(viewModel, &AddressDetailsViewModel::error), false, true,
                             true, nullptr, nullptr);
    return screen.accessibilityIdentifier("mdm_address_details");
}

} // namespace hvk
