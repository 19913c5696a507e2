// The road to the order wizard of the offline demo's share, which several trading tests start from.
import { HANG_GUARD_MS, byTestId, eventually, settled, untilVisible, visible } from "./page.mjs";

/**
 * From the trading tab: the search for the share, its details, buy, the first owner's custody
 * account; returns once the wizard has chosen the cash account the back-end proposed.
 */
export async function openBuyWizardOfTheDemoShare(page) {
  const el = (id) => visible(page, byTestId(id)).last();
  await el("trading_tile_search_and_buy").click();
  await untilVisible(page, byTestId("securities_search"), "the element securities_search");
  const field = visible(page, `${byTestId("securities_search_field")} input`).last();
  await eventually(() => field.evaluate((input) => input === document.activeElement), true, "the field has the focus");
  await field.pressSequentially("nestle", { delay: 30 });
  const result = el("securities_search_result_SEC-3157");
  await result.waitFor({ timeout: HANG_GUARD_MS });
  await result.click();
  await untilVisible(page, byTestId("security_details"), "the element security_details");
  const buy = el("security_details_buy");
  await buy.scrollIntoViewIfNeeded();
  await eventually(() => buy.isEnabled(), true, "buy is offered", 15000);
  await settled(page);
  await buy.click();
  // The trading tab lists the same custody accounts under this cover: only the picker's row is tapped.
  const row = visible(page, `${byTestId("security_details_account_picker")} [data-testid="custody_account_row_VST-0835-000100471501"]`).last();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await row.click();
  await el("trading_wizard").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => (await el("trading_wizard_cash_account").textContent()).includes("CH27"), true,
    "the best-matching cash account is chosen", 15000);
  await settled(page);
}
