// From choosing a PDF bill in the panel's "Open in the app" to the payment wizard filled with the
// bill's recipient, in the offline demo, several times one after the other (median and spread).
//   HVK_BIN=build/bench/HVK/hvk node bench/qr_pdf_bill.mjs [runs]
import { copyFileSync, existsSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { byTestId, eventually, settled, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { cancelWizard, plainText } from "../lib/payments.mjs";
import { median, tableRow } from "./echo.mjs";

const RUNS = Number(process.argv[2] ?? 10);
const WARM_UP = 2;
const bill = path.resolve(import.meta.dirname, "../../../shared/testdata/qrbill/images/full.pdf");
if (!existsSync(bill)) {
  console.log(`no QR-bill test data at ${bill}: nothing measured`);
  process.exit(0);
}

const folder = mkdtempSync(path.join(os.tmpdir(), "hvk-qr-bench-"));
const demo = await startLoggedInDemo();
const page = demo.page;
const el = (id) => visible(page, byTestId(id)).last();
await el("shortcuts_strip").waitFor({ timeout: 20000 });
await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: 20000 });
await settled(page);

// The bill's wizard holds what the bill entered: Cancel asks whether to discard it.
async function closeWizard() {
  await cancelWizard(page, true);
  await eventually(() => page.locator("#display .presentation").count(), 0, "the wizard closed", 10000);
  await settled(page);
}

const times = [];
try {
  for (let run = 0; run < WARM_UP + RUNS; ++run) {
    const copy = path.join(folder, `${run}-bill.pdf`);
    copyFileSync(bill, copy);
    const started = performance.now();
    await page.setInputFiles("#open-file", copy);
    await el("payment_wizard").waitFor({ timeout: 30000 });
    await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
      (t) => /Test Recipient AG/.test(t), "the wizard's recipient is the bill's", 15000);
    const elapsed = performance.now() - started;
    if (run >= WARM_UP) times.push(elapsed);
    await closeWizard();
  }
  times.sort((a, b) => a - b);
  console.log(`PDF bill, file chooser to the filled wizard (${RUNS} runs): median ${median(times).toFixed(1)} ms, ` +
    `min ${times[0].toFixed(1)} ms, max ${times[times.length - 1].toFixed(1)} ms`);
  tableRow("qr_pdf_bill", "PDF bill -> the filled wizard", { dom: median(times) });
} finally {
  await demo.end();
  rmSync(folder, { recursive: true, force: true });
}
