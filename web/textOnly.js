// A patch that changes only the text of an element (a count, an amount, a label) is most of
// what a tap sends. Its element keeps its tag and attributes, so the text node takes the new
// text in place: the same page the morph would leave, without its set-up for one string, and,
// where the markup shows that much by itself, without parsing it.

// Controls keep state of their own beside their markup; the morph and its callbacks see to them.
const CONTROLS = new Set(["INPUT", "SELECT", "OPTION", "TEXTAREA"]);

// Elements whose text the parser takes as it stands between their tags: none of a table's, a
// form's, raw text or one that drops a leading line break.
const PLAIN = new Set(["span", "div", "p", "label", "button", "a", "li", "h1", "h2", "h3", "h4", "h5", "h6", "b", "i", "em", "strong", "small"]);
const XHTML = "http://www.w3.org/1999/xhtml";
// A text with none of these is the text node's data as it is written.
const MARKUP = /[<>&"\r\0]/;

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

/**
 * The same as `replaceTextOnly` for `html` unparsed: when it is the element's own opening tag as
 * the page writes it, a text that needs no decoding, and its closing tag. Null otherwise (the
 * markup is then parsed).
 */
export function replaceTextOfMarkup(el, html) {
  if (!PLAIN.has(el.localName) || el.namespaceURI !== XHTML || el.hasAttribute("value") || !onlyText(el)) return null;
  const close = `</${el.localName}>`;
  const open = html.indexOf(">") + 1;
  if (open <= 0 || !html.endsWith(close) || open > html.length - close.length) return null;
  const text = html.slice(open, html.length - close.length);
  if (!text || MARKUP.test(text)) return null;
  // The element's own opening tag is the markup's when its markup begins with it and is as long.
  const own = el.outerHTML;
  if (own.length !== open + el.innerHTML.length + close.length || !own.startsWith(html.slice(0, open))) return null;
  if (el.firstChild.data !== text) el.firstChild.data = text;
  return [el];
}
