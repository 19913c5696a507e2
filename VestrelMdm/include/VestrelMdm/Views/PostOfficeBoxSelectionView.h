#pragma once
// The label of the post-office box, chosen from the labels the back-end offers. A tap on the
// chosen label clears the choice, a tap on another one chooses it; the screen stays open and
// the choice is at once the form's.
#include "VestrelMdm/Models/MasterDataReferenceModels.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct PostOfficeBoxSelectionView {
    Binding<std::optional<PostOfficeBoxLabels>> selection;
    std::vector<PostOfficeBoxLabels> allOptions;
    std::optional<std::string> titleLabel;

    /// What a tap on `option` makes of the selection `current`.
    static std::optional<PostOfficeBoxLabels> toggled(const std::optional<PostOfficeBoxLabels>& current,
                                                      const PostOfficeBoxLabels& option);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
