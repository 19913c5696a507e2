// The words of the device's own sheets, in the language the device speaks: the one the app's
// texts answer in, which hvk names in its "language" message. English until it has, and for
// any language without words of its own here.

const WORDS = {
  de: {
    "1 star": "1 Stern",
    "{count} stars": "{count} Sterne",
    "Accepted:": "Erlaubt:",
    Camera: "Kamera",
    Cancel: "Abbrechen",
    "Choose a File": "Datei auswählen",
    "Choose File…": "Datei auswählen …",
    "Choose Files": "Dateien auswählen",
    "Choose Files…": "Dateien auswählen …",
    "Choose Photo…": "Foto auswählen …",
    "Choose Picture…": "Bild auswählen …",
    Close: "Schliessen",
    Copy: "Kopieren",
    "Copy Link": "Link kopieren",
    "Enjoying {app}?": "Gefällt dir {app}?",
    "Not Now": "Nicht jetzt",
    Photos: "Fotos",
    Rating: "Bewertung",
    "Save to Downloads": "In Downloads sichern",
    Share: "Teilen",
    "Sign in": "Anmelden",
    "Sign-in page": "Anmeldeseite",
    Submit: "Senden",
    "Take Photo": "Foto aufnehmen",
    "Tap a star to rate it in the store.": "Tippe auf einen Stern, um die App im Store zu bewerten.",
    "this app": "diese App",
  },
};

let current = "en";

/** The device's language from hvk's message; a code that is no language code is ignored. */
export function setSystemLanguage(code) {
  if (typeof code === "string" && /^[a-z]{2,3}$/.test(code)) current = code;
}

export const systemLanguage = () => current;

/** `english` with each "{name}" in it replaced by `fields[name]`. */
export function englishWord(english, fields = {}) {
  return english.replace(/\{(\w+)\}/g, (whole, name) => (Object.hasOwn(fields, name) ? String(fields[name]) : whole));
}

/** `english` in the device's language, its "{name}"s filled in from `fields`. */
export function systemWord(english, fields = {}) {
  return englishWord(WORDS[current]?.[english] ?? english, fields);
}
