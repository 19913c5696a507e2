// A field whose text is all selected (select all, before a delete or a paste) stays all selected
// when a render gives it a new text: the app re-formats a field as it takes the focus, and a render
// that came between the selection and the next key put the caret at the end, so the key then
// changed only the end of the old text.

/** Whether `el` is a text entry whose whole, non-empty text is selected. */
export function wholeTextSelected(el) {
  if (!el || typeof el.value !== "string" || el.value.length === 0) return false;
  try {
    return el.selectionStart === 0 && el.selectionEnd === el.value.length;
  } catch {
    return false; // an input type without a selection
  }
}

/** Runs `change` (a render or patches of the page); the focused field keeps a whole selection. */
export function keepingWholeSelection(doc, change) {
  const active = doc.activeElement;
  const whole = wholeTextSelected(active);
  const before = whole ? active.value : null;
  const result = change();
  if (whole && doc.activeElement === active && active.value !== before && active.value.length > 0)
    active.setSelectionRange(0, active.value.length);
  return result;
}
