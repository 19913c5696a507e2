// Writes the PDF files of the offline documents demo into the documents bundle, one per document
// that the bundle's list answers name: a statement of several pages, a one-page advice or letter,
// a tax report, and the wealth report, whose PDF is large (about 10 MB) and written only with --large
// (its two small answers are always written).
// Each document gets
//   download_document_<id>_response.txt             its PDF, Base64 in 76-character lines;
//   prepare_document_for_download_<id>_response.json the preparation: ready at once, or (the large
//                                                    report) still in progress, with
//   download_state_DL-<id>_response.json             the state that the polling then reads (ready).
// Besides, the shared answers for any other id. The dates inside are fixed, so the same input
// always gives the same bytes.
//
// Usage: node demo_documents.mjs <bundle folder> [--large | --large-only] [--into <folder>]
// With --into the files are written into that folder (the build's own) instead of the bundle's.
// The large report stays out of git: the build writes it (--large-only, see DemoDocuments.cmake).
import { PDFDocument, StandardFonts, rgb } from 'pdf-lib';
import { deflateSync, crc32 } from 'node:zlib';
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const folder = process.argv[2];
const into = process.argv.includes('--into') ? process.argv[process.argv.indexOf('--into') + 1] : folder;
const largeOnly = process.argv.includes('--large-only');
const withLarge = largeOnly || process.argv.includes('--large');
if (!folder) {
  console.error('usage: node demo_documents.mjs <bundle folder> [--large | --large-only] [--into <folder>]');
  process.exit(2);
}

const largeReportId = 'DOC-WEALTH-REPORT-2026';
const largeReportBytes = 10 * 1024 * 1024;
const fixedDate = new Date(Date.UTC(2026, 11, 1, 8, 0, 0));
const accent = rgb(0.0, 0.27, 0.53);
const ink = rgb(0.1, 0.1, 0.12);
const muted = rgb(0.4, 0.4, 0.45);
const rule = rgb(0.82, 0.84, 0.88);

// Standard fonts carry WinAnsi only: other characters would fail the whole document.
function winAnsi(value) {
  return String(value ?? '').replace(/[^\x20-\x7E\u00A0-\u00FF]/g, '?');
}

// A small deterministic generator, so that amounts and images are the same on every run.
function seeded(text) {
  let state = 2166136261;
  for (const c of String(text)) state = Math.imul(state ^ c.charCodeAt(0), 16777619) >>> 0;
  return () => {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    return state / 4294967296;
  };
}

function money(value) {
  const fixed = Math.abs(value).toFixed(2);
  const [whole, cents] = fixed.split('.');
  return `${value < 0 ? '-' : ''}${whole.replace(/\B(?=(\d{3})+(?!\d))/g, "'")}.${cents}`;
}

function dateText(date) {
  return `${String(date.getUTCDate()).padStart(2, '0')}.${String(date.getUTCMonth() + 1).padStart(2, '0')}.${date.getUTCFullYear()}`;
}

function kindOf(document) {
  if (document.id === largeReportId) return 'wealthReport';
  const name = `${document.documentName ?? ''} ${document.categories ?? ''}`.toLowerCase();
  if (/steuer|tax/.test(name)) return 'taxReport';
  if (/auszug|statement/.test(name)) return 'statement';
  if (/bericht|report/.test(name)) return 'report';
  if (/bestätigung|kontoänderung/.test(name) || /^(korrespondenz|vorsorge)$/i.test(document.categories ?? ''))
    return 'letter';
  return 'advice';
}

async function newDocument(document, title) {
  const pdf = await PDFDocument.create();
  pdf.setTitle(winAnsi(title));
  pdf.setAuthor('Vestrel Bank AG');
  pdf.setSubject(winAnsi(document.documentName));
  pdf.setProducer('Vestrel demo documents');
  pdf.setCreator('Vestrel demo documents');
  pdf.setCreationDate(fixedDate);
  pdf.setModificationDate(fixedDate);
  const fonts = { regular: await pdf.embedFont(StandardFonts.Helvetica), bold: await pdf.embedFont(StandardFonts.HelveticaBold) };
  return { pdf, fonts };
}

// The bank's letterhead, the customer's address block and the title; returns where text goes on.
function letterhead(page, fonts, document, title) {
  const width = page.getWidth();
  let y = page.getHeight() - 60;
  page.drawText('Vestrel Bank AG', { x: 60, y, size: 16, font: fonts.bold, color: accent });
  page.drawText('Bahnhofstrasse 10, 8001 Zürich', { x: width - 235, y: y + 2, size: 9, font: fonts.regular, color: muted });
  y -= 10;
  page.drawRectangle({ x: 60, y, width: width - 120, height: 2, color: accent });
  y -= 40;
  page.drawText(winAnsi(document.documentOwner ?? 'Kundin'), { x: 60, y, size: 11, font: fonts.regular, color: ink });
  y -= 50;
  page.drawText(winAnsi(title), { x: 60, y, size: 18, font: fonts.bold, color: ink });
  y -= 20;
  const account = [document.accountInfo, document.iban].filter(Boolean).join('  ·  ');
  if (account) page.drawText(winAnsi(account).replace('?', '-'), { x: 60, y, size: 10, font: fonts.regular, color: muted });
  return y - 30;
}

function footer(page, fonts, index, count, created) {
  page.drawText(`Seite ${index + 1} von ${count}  -  erstellt am ${dateText(created)}`,
    { x: 60, y: 36, size: 8, font: fonts.regular, color: muted });
}

const debitTexts = ['Einkauf Migros Zürich', 'Lastschrift Swisscom', 'Twint an A. Meier', 'Kartenzahlung SBB',
  'Dauerauftrag Miete', 'Zahlung Krankenkasse', 'Bargeldbezug Bancomat', 'Kartenzahlung Coop', 'E-Rechnung EWZ',
  'Zahlung Steuern Kanton'];
const creditTexts = ['Gutschrift Lohn', 'Gutschrift Rückerstattung', 'Twint von L. Keller', 'Zins'];

// The bookings of a statement's month, in date order, with the balance after each.
function statementBookings(document, random, count) {
  const created = new Date(document.creationDate ?? fixedDate);
  const bookings = [];
  for (let i = 0; i < count; i++) {
    const credit = random() < 0.15;
    const amount = credit ? Math.round(200000 + random() * 650000) / 100 : -Math.round(500 + random() * (random() < 0.1 ? 250000 : 24000)) / 100;
    const texts = credit ? creditTexts : debitTexts;
    bookings.push({ day: new Date(created.getTime() - Math.floor(random() * 28) * 86400000), amount,
      text: texts[Math.floor(random() * texts.length)] });
  }
  return bookings.sort((a, b) => a.day - b.day);
}

async function statement(document) {
  const created = new Date(document.creationDate ?? fixedDate);
  const { pdf, fonts } = await newDocument(document, document.documentName);
  const random = seeded(document.id);
  const pages = 3;
  const rowsPerPage = [36, 46, 20];
  const bookings = statementBookings(document, random, rowsPerPage.reduce((a, b) => a + b, 0));
  let balance = 4200 + Math.round(random() * 800000) / 100;
  let next = 0;
  for (let index = 0; index < pages; index++) {
    const page = pdf.addPage([595.28, 841.89]);
    let y = index === 0 ? letterhead(page, fonts, document, document.documentName) : page.getHeight() - 70;
    if (index === 0) {
      page.drawText(`Saldo Vortrag: CHF ${money(balance)}`, { x: 60, y, size: 10.5, font: fonts.bold, color: ink });
      y -= 24;
    }
    for (const [x, label] of [[60, 'Datum'], [130, 'Text'], [380, 'Betrag'], [470, 'Saldo']])
      page.drawText(label, { x, y, size: 9.5, font: fonts.bold, color: accent });
    y -= 6;
    page.drawRectangle({ x: 60, y, width: 475, height: 0.8, color: rule });
    y -= 16;
    for (let row = 0; row < rowsPerPage[index] && next < bookings.length; row++, next++) {
      const { day, amount, text } = bookings[next];
      balance += amount;
      page.drawText(dateText(day), { x: 60, y, size: 9.5, font: fonts.regular, color: ink });
      page.drawText(winAnsi(text), { x: 130, y, size: 9.5, font: fonts.regular, color: ink });
      page.drawText(money(amount), { x: 380, y, size: 9.5, font: fonts.regular, color: amount < 0 ? rgb(0.7, 0.1, 0.1) : ink });
      page.drawText(money(balance), { x: 470, y, size: 9.5, font: fonts.regular, color: ink });
      y -= 15;
    }
    if (index === pages - 1)
      page.drawText(`Saldo per ${dateText(created)}: CHF ${money(balance)}`, { x: 60, y: y - 12, size: 10.5, font: fonts.bold, color: ink });
    footer(page, fonts, index, pages, created);
  }
  return pdf.save({ useObjectStreams: false });
}

async function advice(document) {
  const created = new Date(document.creationDate ?? fixedDate);
  const { pdf, fonts } = await newDocument(document, document.documentName);
  const page = pdf.addPage([595.28, 841.89]);
  let y = letterhead(page, fonts, document, document.documentName);
  const amount = document.amount?.amount?.value ?? document.amount?.value ?? document.amount?.amount ?? null;
  const currency = document.amount?.currency ?? document.amount?.amount?.currency ?? 'CHF';
  const rows = [
    ['Valuta', dateText(created)],
    ['Konto', winAnsi(document.accountInfo ?? '')],
    ['IBAN', winAnsi(document.iban ?? '')],
    ['Betrag', amount === null ? '-' : `${currency} ${money(Number(amount))}`],
    ['Spesen', `${currency} 0.00`],
  ];
  for (const [label, value] of rows) {
    page.drawText(label, { x: 60, y, size: 10.5, font: fonts.bold, color: ink });
    page.drawText(value, { x: 200, y, size: 10.5, font: fonts.regular, color: ink });
    y -= 20;
  }
  y -= 20;
  page.drawText('Wir haben Ihr Konto wie oben aufgeführt belastet bzw. ihm gutgeschrieben.', { x: 60, y, size: 10, font: fonts.regular, color: ink });
  page.drawText('Diese Anzeige wurde elektronisch erstellt und ist ohne Unterschrift gültig.', { x: 60, y: y - 16, size: 10, font: fonts.regular, color: muted });
  footer(page, fonts, 0, 1, created);
  return pdf.save({ useObjectStreams: false });
}

// A letter of the bank: a confirmation or a notice of a change, one page of text.
async function letter(document) {
  const created = new Date(document.creationDate ?? fixedDate);
  const { pdf, fonts } = await newDocument(document, document.documentName);
  const page = pdf.addPage([595.28, 841.89]);
  let y = letterhead(page, fonts, document, document.documentName);
  page.drawText(`Zürich, ${dateText(created)}`, { x: 60, y, size: 10.5, font: fonts.regular, color: ink });
  y -= 30;
  const paragraphs = [
    'Guten Tag',
    `Wir bestätigen Ihnen hiermit: ${document.documentName}.`,
    'Die Änderung gilt ab dem oben genannten Datum. Sie finden dieses Dokument jederzeit in Ihrem E-Banking ' +
      'unter Dokumente.',
    'Bei Fragen sind wir gerne für Sie da: telefonisch unter 044 000 00 00 oder über eine Nachricht im E-Banking.',
    'Freundliche Grüsse',
    'Vestrel Bank AG',
  ];
  for (const paragraph of paragraphs) {
    let line = '';
    for (const word of winAnsi(paragraph).split(' ')) {
      const next = line ? `${line} ${word}` : word;
      if (fonts.regular.widthOfTextAtSize(next, 10.5) > 475 && line) {
        page.drawText(line, { x: 60, y, size: 10.5, font: fonts.regular, color: ink });
        y -= 15;
        line = word;
      } else line = next;
    }
    page.drawText(line, { x: 60, y, size: 10.5, font: fonts.regular, color: ink });
    y -= 26;
  }
  footer(page, fonts, 0, 1, created);
  return pdf.save({ useObjectStreams: false });
}

async function taxReport(document) {
  const created = new Date(document.creationDate ?? fixedDate);
  const { pdf, fonts } = await newDocument(document, document.documentName);
  const random = seeded(document.id);
  const sections = ['Übersicht', 'Bankkonten', 'Wertschriften', 'Erträge und Verrechnungssteuer'];
  sections.forEach((section, index) => {
    const page = pdf.addPage([595.28, 841.89]);
    let y = index === 0 ? letterhead(page, fonts, document, document.documentName) : page.getHeight() - 70;
    page.drawText(winAnsi(section), { x: 60, y, size: 13, font: fonts.bold, color: accent });
    y -= 24;
    for (let row = 0; row < 18; row++) {
      const value = Math.round(random() * 9000000) / 100;
      page.drawText(winAnsi(`Position ${index + 1}.${row + 1}`), { x: 60, y, size: 10, font: fonts.regular, color: ink });
      page.drawText(`CHF ${money(value)}`, { x: 330, y, size: 10, font: fonts.regular, color: ink });
      page.drawText(`VST ${money(value * 0.35 / 100)}`, { x: 450, y, size: 10, font: fonts.regular, color: muted });
      y -= 17;
    }
    footer(page, fonts, index, sections.length, created);
  });
  return pdf.save({ useObjectStreams: false });
}

// A PNG of a chart whose areas carry the grain of a scanned print: the grain is what makes the
// file large (it does not compress), which the large-file road needs.
function grainyChartPNG(width, height, random) {
  // Returns the PNG and the size of its compressed pixels, about what the image adds to the PDF.
  const rows = [];
  const curve = [];
  for (let x = 0; x < width; x++) curve.push(height * (0.35 + 0.25 * Math.sin(x / 55) + 0.1 * Math.sin(x / 13)));
  for (let y = 0; y < height; y++) {
    const row = Buffer.alloc(1 + width * 3);
    for (let x = 0; x < width; x++) {
      const under = y > height - curve[x];
      const base = under ? [40, 110, 180] : [246, 247, 250];
      const grain = Math.floor(random() * 48) - 24;
      for (let c = 0; c < 3; c++) row[1 + x * 3 + c] = Math.max(0, Math.min(255, base[c] + grain));
    }
    rows.push(row);
  }
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body) >>> 0);
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; header[9] = 2; header[10] = 0; header[11] = 0; header[12] = 0;
  const pixels = deflateSync(Buffer.concat(rows));
  const png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', pixels), chunk('IEND', Buffer.alloc(0))]);
  return { png, compressedBytes: pixels.length };
}

async function wealthReport(document) {
  const created = new Date(document.creationDate ?? fixedDate);
  const { pdf, fonts } = await newDocument(document, document.documentName);
  const random = seeded(document.id);
  const titles = ['Vermögensentwicklung', 'Anlagestruktur', 'Performance nach Anlageklasse', 'Währungsaufteilung',
    'Liquidität', 'Obligationen', 'Aktien Schweiz', 'Aktien Welt', 'Immobilien', 'Rohstoffe', 'Alternative Anlagen',
    'Erträge', 'Gebühren', 'Risikokennzahlen', 'Ausblick'];
  const pages = [];
  let imageBytes = 0;
  // Pages until the images reach the target size (the text and the structure add little).
  while (imageBytes < largeReportBytes - 64 * 1024) {
    const { png, compressedBytes } = grainyChartPNG(900, 520, random);
    const image = await pdf.embedPng(png);
    imageBytes += compressedBytes;
    pages.push(image);
  }
  pages.forEach((image, index) => {
    const page = pdf.addPage([595.28, 841.89]);
    let y = index === 0 ? letterhead(page, fonts, document, document.documentName) : page.getHeight() - 70;
    page.drawText(winAnsi(titles[index % titles.length]), { x: 60, y, size: 13, font: fonts.bold, color: accent });
    y -= 300;
    page.drawImage(image, { x: 60, y, width: 475, height: 275 });
    y -= 30;
    for (let row = 0; row < 8; row++) {
      page.drawText(`Kennzahl ${row + 1}: ${money(random() * 100000)}`, { x: 60, y, size: 10, font: fonts.regular, color: ink });
      y -= 16;
    }
    footer(page, fonts, index, pages.length, created);
  });
  return pdf.save({ useObjectStreams: false });
}

const makers = { statement, advice, letter, taxReport, report: taxReport, wealthReport };

function documentsOf(value, found) {
  if (Array.isArray(value)) value.forEach((item) => documentsOf(item, found));
  else if (value && typeof value === 'object') {
    if (typeof value.id === 'string' && typeof value.documentName === 'string') found.set(value.id, value);
    for (const key of ['documents', 'documentGroups']) if (value[key]) documentsOf(value[key], found);
  }
}

// Ids that can name a file of their own; others get the shared answers.
function namesAFile(id) {
  return /^[A-Za-z0-9_-]{1,80}$/.test(id);
}

function writeJSON(name, value) {
  writeFileSync(join(into, `${name}.json`), JSON.stringify(value, null, 2) + '\n');
}

function writePDF(name, bytes) {
  const base64 = Buffer.from(bytes).toString('base64');
  writeFileSync(join(into, `${name}.txt`), base64.replace(/(.{76})/g, '$1\n') + '\n');
}

function downloadAnswer(progress, id) {
  return { progress, downloadId: `DL-${id}`, links: { downloadUrl: { href: `/edocuments/${id}` } } };
}

const found = new Map();
for (const file of readdirSync(folder).filter((name) => /documents?_response\.json$/.test(name)).sort())
  documentsOf(JSON.parse(readFileSync(join(folder, file), 'utf8')), found);
if (!found.has(largeReportId))
  found.set(largeReportId, { id: largeReportId, documentName: 'Vermögensbericht 2026', creationDate: '2026-12-01',
    accountInfo: 'Depot 0815-123456.01', documentOwner: 'Anna Muster' });

let written = 0;
for (const [id, document] of found) {
  if (!namesAFile(id)) continue;
  const kind = kindOf(document);
  if (kind !== 'wealthReport' && largeOnly) continue;
  if (kind !== 'wealthReport' || withLarge)
    writePDF(`download_document_${id}_response`, await makers[kind](document));
  if (kind === 'wealthReport') {
    // The back-end takes a while for the large report: the viewer polls its state once.
    writeJSON(`prepare_document_for_download_${id}_response`, downloadAnswer(40, id));
    writeJSON(`download_state_DL-${id}_response`, downloadAnswer(100, id));
  } else {
    writeJSON(`prepare_document_for_download_${id}_response`, downloadAnswer(100, id));
  }
  written++;
}
// The shared answers, for any id without files of its own.
if (largeOnly) {
  console.log(`the large report written into ${into}`);
  process.exit(0);
}
const sample = { id: 'DOC-SAMPLE', documentName: 'Kontoauszug', creationDate: '2026-11-30', accountInfo: 'Privatkonto 0815-123456.00',
  iban: 'CH93 0076 2011 6238 5295 7', documentOwner: 'Anna Muster' };
writePDF('download_document_response', await statement(sample));
writeJSON('prepare_document_for_download_response', { progress: 100, downloadId: 'DL-DOC-SAMPLE',
  links: { downloadUrl: { href: '/edocuments/document' } } });
console.log(`${written} documents written into ${into}${existsSync(join(into, `download_document_${largeReportId}_response.txt`)) ? ' (with the large report)' : ''}`);
