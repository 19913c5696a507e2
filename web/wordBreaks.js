// A word too long for its line (an account's name at the largest text size) breaks inside, as
// the phone breaks it, but shows a hyphen at the break instead of going on bare on the next line.
// This browser has no hyphenation dictionaries (`hyphens: auto` breaks no word), so such a word
// gets a soft hyphen between each two of its letters, and the browser breaks it at the last one
// that fits, where the soft hyphen shows as a hyphen. A word that fits its line keeps the text
// the app wrote; the page is checked after every render, and writes nothing when no word breaks
// bare, so that it comes to rest. Digits (an IBAN) get none: a hyphen there would read as part of
// the number.

const SOFT_HYPHEN = "\u00ad";
// Letters kept together at either end of a word, as hyphenation keeps them.
const KEEP = 2;
const LETTER = /[\p{L}\p{M}]/u;

/** The text nodes given soft hyphens, with their text as hyphenated here. */
const written = new WeakMap();

export function installWordBreaks(root) {
  let pending = false;
  const observer = new MutationObserver(() => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      hyphenateBrokenWords(root);
      observer.takeRecords(); // our own changes are no render
    });
  });
  observer.observe(root, { childList: true, subtree: true, characterData: true, attributes: true, attributeFilter: ["class", "style"] });
  return () => observer.disconnect();
}

/** Gives every word under `root` that breaks inside without a hyphen the soft hyphens to show one. */
export function hyphenateBrokenWords(root) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const nodes = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) nodes.push(node);
  for (const node of nodes) {
    // Given its soft hyphens already: it keeps them until the app writes the text anew.
    if (written.get(node) === node.data || !spansLines(node)) continue;
    const hyphenated = withSoftHyphens(node);
    if (hyphenated === node.data) continue;
    written.set(node, hyphenated);
    node.data = hyphenated;
  }
}

/** Whether the text of `node` is laid out on more than one line. */
function spansLines(node) {
  if (!/\S/.test(node.data) || node.parentElement?.closest("input, textarea, [contenteditable]")) return false;
  const range = document.createRange();
  range.selectNodeContents(node);
  const rects = [...range.getClientRects()].filter((r) => r.width > 0);
  return rects.length > 1 && rects.some((r) => Math.abs(r.top - rects[0].top) > r.height / 2);
}

/** The text of `node` with soft hyphens in the words that break inside without a hyphen. */
function withSoftHyphens(node) {
  const text = node.data;
  let out = "";
  let last = 0;
  for (const match of text.matchAll(/\S+/g)) {
    const word = match[0];
    if (!breaksBare(node, match.index, word)) continue;
    out += text.slice(last, match.index) + softHyphenated(word);
    last = match.index + word.length;
  }
  return last === 0 ? text : out + text.slice(last);
}

/** Whether `word` at `start` of `node` goes on on a further line after a letter that is no hyphen. */
function breaksBare(node, start, word) {
  const range = document.createRange();
  range.setStart(node, start);
  range.setEnd(node, start + word.length);
  const rects = [...range.getClientRects()].filter((r) => r.width > 0);
  if (rects.length < 2) return false;
  let top = null;
  for (let i = 0; i < word.length; i++) {
    range.setStart(node, start + i);
    range.setEnd(node, start + i + 1);
    // A letter after a soft hyphen at a break also reports the hyphen drawn at the line's end.
    const box = [...range.getClientRects()].filter((r) => r.width > 0).at(-1);
    if (!box) continue;
    if (top !== null && box.top > top + box.height / 2 && i > 0 && word[i - 1] !== "-" && word[i - 1] !== SOFT_HYPHEN) return true;
    top = box.top;
  }
  return false;
}

/** `word` with a soft hyphen between each two letters, `KEEP` letters kept at either end of each run. */
function softHyphenated(word) {
  const chars = [...word];
  let out = "";
  for (let i = 0; i < chars.length; i++) {
    out += chars[i];
    if (i + 1 >= chars.length || chars[i + 1] === SOFT_HYPHEN || chars[i] === SOFT_HYPHEN) continue;
    const before = lettersAround(chars, i, -1);
    const after = lettersAround(chars, i + 1, 1);
    if (before >= KEEP && after >= KEEP && !keptTogether(chars, i)) out += SOFT_HYPHEN;
  }
  return out;
}

// Letters that are one sound and stay on one line ("Notgro-schen", not "Notgrosc-hen"); with no
// dictionary, the rest of a word may break anywhere.
const ONE_SOUND = new Set(["ch", "ck", "ph", "qu", "th", "au", "äu", "ei", "eu", "ie"]);

/** Whether the letters at `i` and `i + 1` belong together. */
function keptTogether(chars, i) {
  const pair = (chars[i] + chars[i + 1]).toLowerCase();
  return ONE_SOUND.has(pair) || (pair + (chars[i + 2] ?? "")).toLowerCase() === "sch";
}

/** How many letters in a row lie from `i` on in direction `step`. */
function lettersAround(chars, i, step) {
  let n = 0;
  for (let j = i; j >= 0 && j < chars.length && LETTER.test(chars[j]); j += step) n++;
  return n;
}
