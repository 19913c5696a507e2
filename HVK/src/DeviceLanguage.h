#pragma once
// The device's language settings: `--language` when given, else the languages of the first page
// that connects (the browser is the phone's screen), else the process locale's. Static texts are
// read once, so the choice is made before the first frame and never changes afterwards.
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DeviceLanguage {
public:
    /// Applies `option` (a language tag) at once when given.
    explicit DeviceLanguage(std::optional<std::string> option);

    /// A page said hello with its browser's languages. True when they became the device's
    /// languages, so the text tables must be read again; only the first page can decide.
    bool pageConnected(const std::vector<std::string>& languages);

private:
    bool decided_ = false;
};

} // namespace hvk
