// The looks of the app's elements: the device sends each distinct declaration text once, as a
// rule, and the markup names it by the class "_<index in base 36>" (see PROTOCOL.md). The rules
// live in one style sheet of the page's own, after its style files.
//
// A rule takes the place of what was a style attribute, and one of those beat every rule of the
// style files that was not !important: the selector carries the specificity of many ids (an
// :is() argument that only counts, never matches on its own), so it still does. Styles that the
// page's scripts set on an element are inline and win over it as before.
const BOOST = "#hvk#hvk#hvk#hvk#hvk#hvk#hvk#hvk";
const GENERATED = /^_[0-9a-z]+$/;

export const styleClass = (index) => `_${index.toString(36)}`;

/** The rule of class `name`, the looks of the element its markup names. */
export function ruleText(name, declarations) {
  return `.${name}:is(.${name},${BOOST}){${declarations}}`;
}

export class GeneratedStyles {
  /** `sheet`: a CSSStyleSheet (or what has its `replaceSync` and `insertRule`). */
  constructor(sheet) {
    this.sheet = sheet;
    this.generation = null;
    this.declarations = [];
  }

  /** A style sheet of the document's own, adopted after its others. */
  static forDocument(doc = document) {
    const sheet = new CSSStyleSheet();
    doc.adoptedStyleSheets = [...doc.adoptedStyleSheets, sheet];
    return new GeneratedStyles(sheet);
  }

  /** Whether `styles` (of a message) is well formed; `whole` for a whole screen's, from 0. */
  static wellFormed(styles, whole) {
    return (
      !!styles &&
      typeof styles === "object" &&
      Number.isInteger(styles.sheet) &&
      Number.isInteger(styles.from) &&
      (whole ? styles.from === 0 : styles.from >= 0) &&
      Array.isArray(styles.rules) &&
      styles.rules.every((r) => typeof r === "string")
    );
  }

  /** Whether the rules of a patch follow the ones the page has, on the same sheet. */
  follows(styles) {
    return GeneratedStyles.wellFormed(styles, false) && styles.sheet === this.generation && styles.from === this.declarations.length;
  }

  /** Whether every generated class that `markup` names is one the page has, or gets from `styles`. */
  knowsClasses(markup, styles) {
    const count = this.declarations.length + (styles?.rules?.length ?? 0);
    for (const match of markup.matchAll(/ class="([^"]*)"/g))
      for (const name of match[1].split(" "))
        if (GENERATED.test(name) && !(parseInt(name.slice(1), 36) < count)) return false;
    return true;
  }

  /** A whole screen's rules: the sheet starts afresh with them. False when they are malformed. */
  replace(styles) {
    if (!GeneratedStyles.wellFormed(styles, true)) return false;
    this.sheet.replaceSync("");
    this.generation = styles.sheet;
    this.declarations = [];
    this.add(styles);
    return true;
  }

  /** The rules of a patch, after those the page has (check `follows` first). */
  add(styles) {
    for (const declarations of styles.rules) {
      const name = styleClass(this.declarations.length);
      this.declarations.push(declarations);
      try {
        this.sheet.insertRule(ruleText(name, declarations), this.sheet.cssRules?.length ?? 0);
      } catch {
        // Not one rule: nothing of it applies, as with a style attribute the browser cannot read.
      }
    }
  }

  /** The declarations that the generated class in `classes` (a class attribute) names; null without one. */
  declared(classes) {
    for (const name of String(classes ?? "").split(" "))
      if (GENERATED.test(name)) return this.declarations[parseInt(name.slice(1), 36)] ?? "";
    return null;
  }
}
