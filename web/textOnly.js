// A patch that changes only the text of an element (a count, an amount, a label) is most of
// what a tap sends. Its element keeps its tag and attributes, so the text node takes the new
// text in place: the same page the morph would leave, without its set-up for one string.

// Controls keep state of their own beside their markup; the morph and its callbacks see to them.
const CONTROLS = new Set(["INPUT", "SELECT", "OPTION", "TEXTAREA"]);

function onlyText(el) {
  return el.childNodes.length === 1 && el.firstChild.nodeType === 3 /* text */;
}

function sameAttributes(el, next) {
  if (el.attributes.length !== next.attributes.length) return false;
  for (const { name, value } of next.attributes) if (el.getAttribute(name) !== value) return false;
  return true;
}

/**
 * Puts the text of `next` (an element parsed from a patch's markup) into `el` when that text is
 * all they differ in: the nodes put in, as the morph returns them, or null when `el` is to be
 * morphed. An element with a `value` goes to the morph, whose callbacks keep a value being typed.
 */
export function replaceTextOnly(el, next) {
  if (typeof next === "string" || el.localName !== next.localName || el.namespaceURI !== next.namespaceURI) return null;
  if (CONTROLS.has(el.tagName) || next.hasAttribute("value")) return null;
  if (!onlyText(el) || !onlyText(next) || !sameAttributes(el, next)) return null;
  const text = next.firstChild.data;
  if (el.firstChild.data !== text) el.firstChild.data = text;
  return [el];
}
