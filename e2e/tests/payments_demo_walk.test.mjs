// The payments demo walked as a customer meets it, in English and in German: every planned
// payment and every standing order opens as itself, a search finds what it names, an order's
// payments cancelled move to the cancelled ones and a payment approved to the planned ones with the
// totals following, and after a restart on the same data folder the lists are as the customer left
// them.
import assert from "node:assert/strict";
import { test } from "node:test";
import { byTestId, eventually, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";
import { chooseCreditAccount, closeTop as closeTopOf, openAccountTransfer, openRoute, plainText, takesTaps } from "../lib/payments.mjs";

/**
 * An amount as either language writes it ("CHF 2,857.40", "2.857,40 CHF", "CHF 2'857.40"), or
 * without its currency ("612.40", "612,40").
 */
const amountText = (text) => {
  const [currency, value] = text.includes(" ") ? text.split(" ") : [null, text];
  const [whole, cents] = value.split(".");
  const number = `${whole.replace(/,/g, "[,'’.]?")}[.,]${cents}`;
  return currency ? `(?:${currency} ?${number}|${number} ?${currency})` : number;
};
const amount = (text) => new RegExp(amountText(text));

const words = {
  en: { ready: "Ready for execution", cancelled: "Cancelled", signatureMissing: "Signature missing" },
  de: { ready: "Bereit zur Ausführung", cancelled: "Storniert", signatureMissing: "Unterschrift fehlt" },
};

for (const language of ["en", "de"]) {
  test(`the payments demo in ${language === "en" ? "English" : "German"}: details, actions and lists, kept over a restart`,
    async () => {
      const demo = await startLoggedInDemo(["--language", language], { HVK_DEBUG: "1" });
      let page = demo.page;
      const el = (id) => visible(page, byTestId(id)).last();
      const count = (id) => visible(page, byTestId(id)).count();
      const text = async (id) => plainText(await el(id).textContent());
      const said = words[language];
      const shot = (name) => shootLightAndDark(page, `payments-walk-${language}-${name}`);

      const open = (route, screen) => openRoute(page, route, screen);
      const closeTop = (screen) => closeTopOf(page, screen, appText("generic_cancel", language));
      /** Opens each row in the wizard and checks its recipient and amount, then goes back to `screen`. */
      async function opensAsItself(screen, rows) {
        for (const [row, recipient, sum] of rows) {
          await el(`payment_row_10:${row}`).click();
          await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
          // A transfer names the account it credits where a payment names its recipient.
          await eventually(() => text("payment_wizard"),
            (t) => (typeof recipient === "string" ? t.includes(recipient) : recipient.test(t)), `${row} opens with ${recipient}`, 10000);
          // An amount that may still be changed stands in its field.
          const fields = await el("payment_wizard").locator("input").evaluateAll((inputs) => inputs.map((i) => i.value).join(" "));
          assert.match(`${await text("payment_wizard")} ${fields}`, amount(sum), `${row}: ${sum}`);
          await closeTop("payment_wizard");
          await eventually(() => count(screen), 1, "back on the list", 10000);
        }
      }
      /** A list's text once it names `row`: opened by its route, read, and closed again. */
      const listText = async (route, screen, list, row, what) => {
        await open(route, screen);
        await eventually(() => text(list), (t) => t.includes(row), what, 10000);
        const shown = await text(list);
        await closeTop(screen);
        return shown;
      };
      const pendingText = () =>
        listText("//payments/pending", "pending_payments", "single_payments_list", "Maison Le Goff", "the planned payments");
      const cancelledText = () =>
        listText("//payments/cancelled", "cancelled_payments", "single_payments_list", "Hotel Schweizerhof", "the cancelled payments");
      const toApproveText = () =>
        listText("//payments/approve", "payments_to_authorise", "payments_to_authorise_list", "Noah Brunner", "the payments to approve");
      try {
        await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
        await settled(page);

        // Every planned payment opens as itself; the totals are the rows'; a search finds what it names.
        await open("//payments/pending", "pending_payments");
        await eventually(() => text("single_payments_list"), (t) => t.includes("Maison Le Goff"), "the planned payments", 10000);
        const planned = await text("single_payments_list");
        const total = (sum) => new RegExp(`${appText("generic_total", language)} ?${amountText(sum)}`);
        assert.match(planned, total("CHF 2,857.40"));
        assert.match(planned, new RegExp(said.ready));
        await opensAsItself("pending_payments", [
          ["PAY-000045/ORG-000045", "Immobilien Seeblick AG", "2,150.00"],
          ["PAY-000046/ORG-000045", "Krankenkasse Alpina", "612.40"],
          ["PAY-000047/ORG-000047", "Elsbeth Zwahlen", "95.00"],
          ["PAY-000048/ORG-000048", "Maison Le Goff", "480.00"],
        ]);
        const field = el("single_payments_search").locator("input").first();
        await field.fill("Alpina");
        await eventually(() => text("single_payments_list"),
          (t) => t.includes("Krankenkasse Alpina") && !t.includes("Immobilien Seeblick") && !t.includes("Maison Le Goff"),
          "the search finds Alpina alone", 10000);
        const hits = await text("single_payments_list");
        assert.match(hits, new RegExp(said.ready), "a hit's state as the list shows it");
        assert.doesNotMatch(hits, /READY_FOR_EXECUTION/);
        await shot("search");
        await closeTop("pending_payments");

        // Every standing order opens as itself.
        await open("//payments/standingOrders", "standing_orders_payments");
        await eventually(() => text("standing_orders_list"), (t) => t.includes("Immobilien Seeblick AG"), "the standing orders", 10000);
        await opensAsItself("standing_orders_payments", [
          ["PAY-000040/ORG-000040", "Immobilien Seeblick AG", "2,150.00"],
          ["PAY-000042/ORG-000042", /CH4808352000100471011/, "150.00"], // Lina Brunner's education account
          ["PAY-000061/ORG-000061", "Apartamentos Costa Brava", "650.00"],
          ["PAY-000060/ORG-000060", "Helvetia Krankenversicherung AG", "412.35"],
        ]);
        await closeTop("standing_orders_payments");

        // The rent order's two payments cancelled: among the cancelled ones, and the planned total without them.
        await open("//payments/detail?paymentId=PAY-000046&orderId=ORG-000045", "payment_wizard");
        await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
          (t) => t.includes("Krankenkasse Alpina"), "the order's payment", 10000);
        await el("payment_wizard").getByText(appText("payment_wizard_cancel_payment_title", language), { exact: true }).last().click();
        await untilVisible(page, byTestId("cancel_payments"), "the element cancel_payments");
        await eventually(() => text("cancel_payments"), (t) => t.includes("Immobilien Seeblick AG") && t.includes("Krankenkasse Alpina"),
          "the order's payments", 10000);
        await el("cancel_payments_accept").click();
        await eventually(() => takesTaps(el("cancel_payments_submit")), true, "enabled once accepted");
        await el("cancel_payments_submit").click();
        await untilVisible(page, byTestId("cancel_payments_confirmation"), "the element cancel_payments_confirmation");
        await el("cancel_payments_ok").click();
        await eventually(() => count("payment_wizard"), 0, "the confirmation closed with the screens under it", 10000);

        const afterCancel = await pendingText();
        assert.doesNotMatch(afterCancel, /Immobilien Seeblick AG|Krankenkasse Alpina/);
        assert.match(afterCancel, total("CHF 95.00"));
        const cancelled = await cancelledText();
        for (const name of ["Immobilien Seeblick AG", "Krankenkasse Alpina", "Hotel Schweizerhof"]) assert.ok(cancelled.includes(name), name);
        assert.match(cancelled, new RegExp(said.cancelled));

        // A payment approved: no longer waiting, planned instead, ready, and the total with it.
        await open("//payments/approve", "payments_to_authorise");
        await eventually(() => text("payments_to_authorise_list"), (t) => t.includes("Garage Brunner"), "the payments to approve", 10000);
        await el("payment_row_10:PAY-000049/ORG-000049").click();
        await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
        await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
          (t) => t.includes("Garage Brunner"), "the payment to approve", 10000);
        await el("payment_wizard_submit").click();
        await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
        await el("payment_summary_close").click();
        await eventually(() => count("payment_wizard"), 0, "the wizard closed with the summary", 10000);
        await closeTop("payments_to_authorise");

        const check = async (moment) => {
          const waiting = await toApproveText();
          assert.ok(!waiting.includes("Garage Brunner"), `${moment}: the approved payment waits no more`);
          assert.ok(waiting.includes("Musikschule Region Thun"), `${moment}: the other one still waits`);
          const now = await pendingText();
          assert.ok(now.includes("Garage Brunner"), `${moment}: the approved payment is planned`);
          assert.doesNotMatch(now, /Immobilien Seeblick AG|Krankenkasse Alpina/, moment);
          assert.match(now, total("CHF 1,945.00"), `${moment}: 95.00 and 1,850.00`);
          assert.doesNotMatch(now, new RegExp(said.signatureMissing), moment);
          const gone = await cancelledText();
          assert.ok(gone.includes("Immobilien Seeblick AG") && gone.includes("Krankenkasse Alpina"), `${moment}: still cancelled`);
        };
        await check("before the restart");
        await open("//payments/pending", "pending_payments");
        await shot("planned-after-actions");
        await closeTop("pending_payments");

        page = await demo.restart();
        await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
        await settled(page);
        await check("after the restart");
        await open("//payments/cancelled", "cancelled_payments");
        await shot("cancelled-after-restart");
        await closeTop("cancelled_payments");
      } finally {
        await demo.end();
      }
    });
}

test("an account transfer from a franc account into the euro account converts each amount typed", async () => {
  const demo = await startLoggedInDemo(["--language", "en"]);
  const page = demo.page;
  const el = (id) => visible(page, byTestId(id)).last();
  try {
    await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
    await settled(page);
    await openAccountTransfer(page);
    await chooseCreditAccount(page, "CH9608352000100471020");
    const field = el("payment_wizard").locator('[data-testid="payment_wizard_amount"] input').first();
    // At the demo's rate of 0.9412 francs to the euro, 1.0625 euros to the franc.
    for (const [typed, converted] of [["50.50", "53.66"], ["100", "106.25"], ["1250.75", "1,328.92"], ["2000", "2,125.00"]]) {
      await field.fill(typed);
      await eventually(async () => plainText(await el("indicative_exchange_rate").textContent().catch(() => "")),
        (t) => new RegExp(`Approx\\. ?EUR ?${converted.replace(".", "\\.")}`).test(t), `${typed} converted to EUR ${converted}`, 15000);
    }
    assert.doesNotMatch(plainText(await el("indicative_exchange_rate").textContent()), /451\.78/);
    await shootLightAndDark(page, "payments-walk-transfer-conversion");
  } finally {
    await demo.end();
  }
});
