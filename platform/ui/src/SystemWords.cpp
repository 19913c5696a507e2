#include "Internal.h"

#include <map>

namespace hvk::detail {

namespace {

// The system's own German words for its controls and for the icons the reader names, as the
// system gives them to an app whatever the app's own texts are.
const std::map<std::string_view, std::string_view>& germanWords() {
    static const std::map<std::string_view, std::string_view> words{
        {"Add", "Hinzufügen"},
        {"Attachment", "Anhang"},
        {"Back", "Zurück"},
        {"Calendar", "Kalender"},
        {"Call", "Anrufen"},
        {"Camera", "Kamera"},
        {"Clear", "Löschen"},
        {"Close", "Schliessen"},
        {"Copy", "Kopieren"},
        {"Delete", "Löschen"},
        {"Done", "Fertig"},
        {"Edit", "Bearbeiten"},
        {"Filter", "Filter"},
        {"Forward", "Weiter"},
        {"Help", "Hilfe"},
        {"Hide", "Ausblenden"},
        {"Home", "Home"},
        {"Information", "Information"},
        {"Mail", "Mail"},
        {"Menu", "Menü"},
        {"More", "Mehr"},
        {"Notifications", "Mitteilungen"},
        {"Profile", "Profil"},
        {"Reload", "Neu laden"},
        {"Remove", "Entfernen"},
        {"Scan", "Scannen"},
        {"Search", "Suchen"},
        {"Settings", "Einstellungen"},
        {"Share", "Teilen"},
        {"Show", "Einblenden"},
    };
    return words;
}

} // namespace

std::string_view systemWord(std::string_view english, const Locale& locale) {
    if (locale.languageCode() == "de")
        if (auto it = germanWords().find(english); it != germanWords().end())
            return it->second;
    return english;
}

} // namespace hvk::detail
