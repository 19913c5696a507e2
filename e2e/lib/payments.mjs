// What the payment screens' browser tests share: texts without soft hyphens, the home screen's
// shortcut tiles, whether a control takes taps, typing that waits for the app's answer, the
// wizard's currency picked, the account transfer opened with its credit account chosen, and a
// screen opened by its route and closed again.
import { HANG_GUARD_MS, byTestId, eventually, plainText, settled, tapBack, untilVisible, visible } from "./page.mjs";

export { plainText };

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

/**
 * Picks the currency listed as `label` ("EUR - Euro") in the payment wizard's currency picker and
 * waits until the wizard is back and shows its code.
 */
export async function chooseCurrency(page, label) {
  const wizardEl = (id) => visible(page, byTestId(id)).last();
  await wizardEl("payment_wizard_currency").click();
  const row = visible(page, "#display .list-row").filter({ hasText: label }).last();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await row.click();
  await untilVisible(page, byTestId("payment_wizard"), "the wizard back from the currencies");
  const code = label.split(" ")[0];
  await eventually(async () => plainText(await wizardEl("payment_wizard_currency").textContent()), code,
    `the currency ${code} chosen`, 10000);
}

/** Opens the account transfer from its shortcut tile and waits for the default debit account. */
export async function openAccountTransfer(page) {
  const el = (id) => visible(page, byTestId(id)).last();
  await shortcutTile(page, "Account transfer").click();
  // At rest: a tap on the sheet while it slides in is pressed on one element and released on
  // another, and the page gives it to the layer around both.
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  // The debit account comes with the payment defaults.
  await eventually(async () => plainText(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Household"),
    "the default debit account is chosen", 10000);
}

/** Picks the credit account with that IBAN in the wizard's credit-account picker. */
export async function chooseCreditAccount(page, iban) {
  const el = (id) => visible(page, byTestId(id)).last();
  await el("payment_wizard_credit_row").click();
  const picker = el("payment_wizard_credit_picker");
  await untilVisible(page, byTestId("payment_wizard_credit_picker"), "the element payment_wizard_credit_picker");
  await picker.locator(".list-row", { hasText: iban }).locator("button").first().click();
  await tapBack(page);
  await eventually(async () => plainText(await el("payment_wizard_credit_row").textContent()),
    (t) => t.includes(iban), "the credit account is the one chosen");
}

/**
 * Closes the wizard with its Cancel button; where it asks whether to discard what was entered,
 * discards it. `discards`: whether the question is expected (checked when given).
 */
export async function cancelWizard(page, discards = undefined) {
  const wizards = () => page.locator('#display [data-testid="payment_wizard"] >> visible=true').count();
  const before = await wizards();
  const discard = page.locator("#display .alert-layer button >> visible=true")
    .filter({ hasText: /^\s*(Discard|Verwerfen)\s*$/ }).last();
  await page.locator('#display [data-testid="payment_wizard_cancel"] >> visible=true').last().click();
  const asked = await eventually(async () => ((await discard.count()) > 0 ? "asked" : (await wizards()) < before ? "closed" : ""),
    (state) => state !== "", "the wizard closes or asks", 10000);
  if (discards !== undefined && (asked === "asked") !== discards)
    throw new Error(discards ? "the wizard closed without asking" : "the wizard asked with nothing entered");
  if (asked === "asked") await discard.click();
  await eventually(wizards, (n) => n < before, "the wizard closed", 10000);
}

/** Opens `route` as the app's deep links do, and waits until `screen` shows and the page settled. */
export async function openRoute(page, route, screen) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
  await visible(page, byTestId(screen)).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
}

/** Closes the screen on top with its toolbar's button `cancel` (its label), until one `screen` fewer shows. */
export async function closeTop(page, screen, cancel = "Cancel") {
  const count = () => visible(page, byTestId(screen)).count();
  const before = await count();
  await page.locator("#display").getByRole("button", { name: cancel, exact: true }).locator("visible=true").last().click();
  await eventually(count, (n) => n < before, `${screen} closed`, 10000);
  await settled(page);
}
