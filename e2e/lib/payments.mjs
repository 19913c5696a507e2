// What the payment screens' browser tests share: texts without soft hyphens, the home screen's
// shortcut tiles, whether a control takes taps, and typing that waits for the app's answer.
import { byTestId, eventually, visible } from "./page.mjs";

/** A text as read: soft hyphens dropped, white space collapsed. */
export const plainText = (text) => (text ?? "").replace(/\u00ad/g, "").replace(/\s+/g, " ").trim();

/** The home screen's shortcut tile whose label (hyphenated as shown) is `label`. */
export const shortcutTile = (page, label) =>
  visible(page, `${byTestId("shortcuts_strip")} .button`).filter({ hasText: new RegExp(label.split("").join("\u00ad?")) }).first();

/** Whether the control at `locator` (a button, or an element holding or inside one) takes taps. */
export const takesTaps = (locator) =>
  locator.evaluate((node) => {
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    return !(button.disabled || button.getAttribute("aria-disabled") === "true" || node.closest("[data-disabled]"));
  });

/** Types `text` key by key into `field` after what it holds, and waits until it shows `expected`. */
export async function typeInto(page, field, text, expected) {
  await field.click();
  // A click puts the caret where it lands: the keys go after what the field holds.
  await page.keyboard.press("End");
  await field.pressSequentially(text, { delay: 20 });
  await eventually(() => field.inputValue(), expected, `the field shows ${JSON.stringify(expected)}`);
}
