// The words of the device's own sheets, in the language the device speaks: the one the app's
// texts answer in, which hvk names in its "language" message. English until it has, and for
// any language without words of its own here.

const WORDS = {
  de: {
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
    Photos: "Fotos",
    "Save to Downloads": "In Downloads sichern",
    Share: "Teilen",
    "Sign in": "Anmelden",
    "Sign-in page": "Anmeldeseite",
    "Take Photo": "Foto aufnehmen",
  },
};

let current = "en";

/** The device's language from hvk's message; a code that is no language code is ignored. */
export function setSystemLanguage(code) {
  if (typeof code === "string" && /^[a-z]{2,3}$/.test(code)) current = code;
}

export const systemLanguage = () => current;

/** `english` in the device's language. */
export function systemWord(english) {
  return WORDS[current]?.[english] ?? english;
}
