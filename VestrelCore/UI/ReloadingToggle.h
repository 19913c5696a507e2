#pragma once
// A switch row for settings that load or save asynchronously: a spinner in place of the switch
// while that runs, a retry button after it failed. `ReloadingToggle` is the ready-made row;
// `ReloadingToggleStyle` draws it and is also put on switches whose state a screen works out.
#include "ui/Binding.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

struct ReloadingToggleStyle {
    enum class State { active, loading, retry, simpleRetry };

    /// What the style is given of the switch it draws.
    struct Configuration {
        Binding<bool> isOn;
        AnyView label;
    };

    State state = State::active;
    std::function<void()> retryAction;
    /// Space after the spinner.
    double trailingPadding = 10;

    AnyView makeBody(const Configuration& configuration) const;
};

struct ReloadingToggle {
    /// Shown verbatim.
    std::string title;
    Font titleFont;
    Binding<bool> isOn;
    bool isLoading = false;
    bool hasError = false;
    bool disabled = false;
    std::function<void()> retryAction;

    /// Loading wins over an error; this row never shows the simple retry.
    ReloadingToggleStyle::State state() const;

    AnyView body() const;
};

} // namespace hvk
