// The change of address abroad as the roads through it fill the form.
import { byTestId, eventually, settled, typeField, untilVisible, visible } from "./page.mjs";
import { plainText } from "./payments.mjs";

const el = (page, id) => visible(page, byTestId(id)).last();
const text = async (page, id) => plainText(await el(page, id).textContent());

/**
 * From the personal details: the change of address opened and filled with Unter den Linden
 * `number`, 10115 Berlin, Germany chosen in the country picker by typing "ger". Not sent.
 */
export async function fillAddressInBerlin(page, number) {
  await el(page, "mdm_personal_details_change_address").click();
  await untilVisible(page, byTestId("mdm_change_address_form"), "the element mdm_change_address_form");
  await eventually(async () => (await text(page, "mdm_change_address_country_value")).length > 0, true, "the countries loaded");
  await el(page, "mdm_change_address_country").click();
  await untilVisible(page, byTestId("mdm_country_picker"), "the element mdm_country_picker");
  const search = visible(page, `${byTestId("mdm_country_picker")} input`).last();
  await search.click();
  await search.pressSequentially("ger", { delay: 0 });
  await settled(page);
  await visible(page, `${byTestId("mdm_country_picker")} [data-testid^="mdm_country_picker_row_"]`)
    .filter({ hasText: "Germany" }).first().click();
  await eventually(() => text(page, "mdm_change_address_country_value"), "Germany", "the form shows the country");
  await typeField(page, "mdm_change_address_postcode", "10115");
  await typeField(page, "mdm_change_address_town", "Berlin");
  await typeField(page, "mdm_change_address_street", "Unter den Linden");
  await typeField(page, "mdm_change_address_street_no", number);
}
