// Writes the key-information documents of the offline trading demo: one two-page PDF per entry
// read as JSON from standard input ({file, title, name, isin, valor, currency, kind, risk}), each
// saved Base64 encoded in 76-character lines as "<folder>/<file>.txt". demo_trading.py runs it.
// The dates inside are fixed, so the same input always gives the same bytes.
import { PDFDocument, StandardFonts, rgb } from 'pdf-lib';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const folder = process.argv[2];
const entries = JSON.parse(readFileSync(0, 'utf8'));
const fixedDate = new Date(Date.UTC(2026, 11, 1, 8, 0, 0));
const accent = rgb(0.0, 0.27, 0.53);
const text = rgb(0.1, 0.1, 0.12);
const muted = rgb(0.4, 0.4, 0.45);

// Standard fonts carry WinAnsi only: other characters would fail the whole document.
function winAnsi(value) {
  return String(value ?? '').replace(/[^\x20-\x7E\u00A0-\u00FF]/g, '?');
}

function wrap(font, size, value, width) {
  const lines = [];
  let line = '';
  for (const word of winAnsi(value).split(/\s+/)) {
    const next = line ? `${line} ${word}` : word;
    if (font.widthOfTextAtSize(next, size) > width && line) {
      lines.push(line);
      line = word;
    } else {
      line = next;
    }
  }
  if (line) lines.push(line);
  return lines;
}

function sections(entry) {
  const product = entry.isin ? `${entry.name} (ISIN ${entry.isin}, Valor ${entry.valor})` : entry.name;
  return [
    ['Zweck', 'Dieses Dokument enthält wesentliche Informationen über dieses Anlageprodukt. Es handelt sich ' +
      'nicht um Werbematerial. Die Informationen sind gesetzlich vorgeschrieben, um Ihnen dabei zu helfen, die Art, ' +
      'das Risiko, die Kosten sowie die möglichen Gewinne und Verluste dieses Produkts zu verstehen und es mit ' +
      'anderen Produkten zu vergleichen.'],
    ['Produkt', `${product}. Art: ${entry.kind}. Währung: ${entry.currency}. Hersteller: Vestrel Fund ` +
      'Management AG, Zürich. Zuständige Aufsichtsbehörde: Eidgenössische Finanzmarktaufsicht.'],
    ['Um welche Art von Produkt handelt es sich?', 'Das Produkt ist eine kollektive Kapitalanlage. Ziel ist ein ' +
      'langfristiger Kapitalzuwachs durch Anlagen in einem breit diversifizierten Portfolio. Erträge werden je nach ' +
      'Klasse ausgeschüttet oder wieder angelegt.'],
    ['Welche Risiken bestehen und was könnte ich im Gegenzug dafür bekommen?', `Risikoindikator: ${entry.risk} von 7. ` +
      'Der Indikator geht davon aus, dass Sie das Produkt fünf Jahre halten. Das tatsächliche Risiko kann ' +
      'erheblich davon abweichen, wenn Sie früher verkaufen. Sie könnten einen Teil Ihrer Anlage verlieren.'],
  ];
}

const secondPage = [
  ['Performance-Szenarien', 'Stressszenario: -32.4 % nach einem Jahr. Pessimistisches Szenario: -9.1 % pro Jahr. ' +
    'Mittleres Szenario: 4.2 % pro Jahr. Optimistisches Szenario: 11.8 % pro Jahr. Die dargestellten Szenarien ' +
    'sind Schätzungen und kein genauer Indikator.'],
  ['Welche Kosten entstehen?', 'Einmalige Kosten beim Einstieg: bis 1.50 %. Laufende Kosten: 0.85 % pro Jahr. ' +
    'Transaktionskosten: 0.12 % pro Jahr. Erfolgsgebühren: keine.'],
  ['Wie lange sollte ich die Anlage halten?', 'Empfohlene Haltedauer: 5 Jahre. Sie können das Produkt an jedem ' +
    'Bankwerktag zurückgeben; es fallen keine Rücknahmegebühren an.'],
  ['Wie kann ich mich beschweren?', 'Beschwerden richten Sie an Vestrel Fund Management AG, Postfach, 8021 ' +
    'Zürich, oder an die Ombudsstelle der Banken.'],
];

async function documentFor(entry) {
  const pdf = await PDFDocument.create();
  pdf.setTitle(winAnsi(`${entry.title}: ${entry.name}`));
  pdf.setAuthor('Vestrel Fund Management AG');
  pdf.setSubject(winAnsi(entry.title));
  pdf.setProducer('Vestrel demo documents');
  pdf.setCreator('Vestrel demo documents');
  pdf.setCreationDate(fixedDate);
  pdf.setModificationDate(fixedDate);
  const regular = await pdf.embedFont(StandardFonts.Helvetica);
  const bold = await pdf.embedFont(StandardFonts.HelveticaBold);
  const pages = [sections(entry), secondPage];
  pages.forEach((blocks, index) => {
    const page = pdf.addPage([595.28, 841.89]);
    const width = page.getWidth() - 120;
    let y = page.getHeight() - 70;
    if (index === 0) {
      page.drawRectangle({ x: 60, y: y - 8, width, height: 3, color: accent });
      y -= 36;
      page.drawText(winAnsi(entry.title), { x: 60, y, size: 22, font: bold, color: accent });
      y -= 28;
      for (const line of wrap(bold, 13, entry.name, width)) {
        page.drawText(line, { x: 60, y, size: 13, font: bold, color: text });
        y -= 18;
      }
      y -= 12;
    }
    for (const [heading, body] of blocks) {
      for (const line of wrap(bold, 12, heading, width)) {
        page.drawText(line, { x: 60, y, size: 12, font: bold, color: accent });
        y -= 17;
      }
      for (const line of wrap(regular, 10.5, body, width)) {
        page.drawText(line, { x: 60, y, size: 10.5, font: regular, color: text });
        y -= 15;
      }
      y -= 14;
    }
    page.drawText(`Seite ${index + 1} von ${pages.length} - Stand 1. Dezember 2026`,
      { x: 60, y: 40, size: 8, font: regular, color: muted });
  });
  return pdf.save({ useObjectStreams: false });
}

for (const entry of entries) {
  const bytes = await documentFor(entry);
  const base64 = Buffer.from(bytes).toString('base64');
  writeFileSync(join(folder, `${entry.file}.txt`), base64.replace(/(.{76})/g, '$1\n') + '\n');
}
