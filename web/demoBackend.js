// The panel's "Demo back-end" section: the demonstration back-end that the offline app's one-app
// calls go to. The device keeps the state; this shows it (the activation code to type, the SMS code
// "sent", the activated devices) and passes the buttons and problem switches on. An armed problem
// answers the next call it belongs to, once; then its switch turns off by itself.
import { groupedShortCode, qrRows, secondsLeft } from "./strongAuth.js";

const QR_SCALE = 6;
const QR_MARGIN = 4;

export class DemoBackendSection {
  constructor({ root, send, usePicture }) {
    this.root = root;
    this.send = send;
    this.usePicture = usePicture;
    this.q = (selector) => root.querySelector(selector);
    this.code = null;
    this.q("#db-new-code").addEventListener("click", () => this.command({ t: "demobackend-code", username: this.q("#db-username").value }));
    this.q("#db-show-qr").addEventListener("click", () => this.command({ t: "demobackend-qr" }));
    this.q("#db-qr-camera").addEventListener("click", () => this.toCamera());
    const rating = this.q("#db-in-app-rating");
    rating.addEventListener("change", () => this.command({ t: "demobackend-rating", enabled: rating.checked }));
    setInterval(() => this.tick(), 1000);
  }

  command(message) {
    this.error("");
    if (!this.send(message)) this.error("Not connected to the device.");
  }

  error(text) {
    this.q("#db-error").textContent = text;
  }

  // {"t":"demobackend-error","message"}
  failed(message) {
    this.error(String(message.message ?? "That did not work."));
  }

  // {"t":"demobackend-state","baseUrl","migrationPassword","code","smsCode","problems","devices","inAppRating"}
  show(message) {
    // Only the offline demo has one.
    this.root.hidden = false;
    const code = message.code && typeof message.code === "object" ? message.code : null;
    this.code = code;
    this.q("#db-code").textContent = code ? groupedShortCode(code.shortCode) : "";
    this.q("#db-code-user").textContent = code ? `${code.username ?? ""} (${code.userId ?? ""})` : "";
    this.q("#db-code-box").hidden = !code;
    this.q("#db-code-empty").hidden = Boolean(code);
    if (!code) this.q("#db-qr").hidden = true;
    const sms = this.q("#db-sms");
    sms.textContent = typeof message.smsCode === "string" ? message.smsCode : "None sent.";
    sms.classList.toggle("db-none", typeof message.smsCode !== "string");
    this.q("#db-base-url").textContent = String(message.baseUrl ?? "");
    this.q("#db-migration-password").textContent = String(message.migrationPassword ?? "");
    this.renderProblems(Array.isArray(message.problems) ? message.problems : []);
    this.renderDevices(Array.isArray(message.devices) ? message.devices : []);
    this.q("#db-in-app-rating").checked = message.inAppRating !== false;
    this.tick();
  }

  renderProblems(problems) {
    const list = this.q("#db-problems");
    const rows = problems.map((p) => {
      const name = String(p.name ?? "");
      const row = element("li", { className: "db-problem", dataset: { problem: name } });
      const label = element("label");
      const box = element("input");
      box.type = "checkbox";
      box.checked = p.armed === true;
      box.addEventListener("change", () => this.command({ t: "demobackend-problem", name, armed: box.checked }));
      label.append(box, element("span", { className: "db-problem-name", textContent: name }));
      row.append(label, element("small", { textContent: `${p.status ?? ""} · ${p.where ?? ""}` }));
      return row;
    });
    list.replaceChildren(...rows);
  }

  renderDevices(devices) {
    const items = devices.map((d) => {
      const item = element("li", { className: "sa-item", dataset: { deviceId: String(d.deviceId ?? "") } });
      item.append(element("strong", { textContent: String(d.displayName ?? "") }), element("small", { textContent: `${d.userId ?? ""} · device ${d.deviceId ?? ""}` }));
      return item;
    });
    this.q("#db-devices").replaceChildren(...items);
    this.q("#db-devices-empty").hidden = items.length > 0;
  }

  tick() {
    const left = this.code ? secondsLeft(this.code.expiresAt) : 0;
    this.q("#db-code-expiry").textContent = this.code ? (left > 0 ? `Valid for ${Math.floor(left / 60)}:${String(left % 60).padStart(2, "0")}.` : "Expired.") : "";
  }

  // {"t":"demobackend-qr","title","text","size","modules"}
  qr(message) {
    const rows = qrRows(message);
    if (!rows) return this.error("The device sent a QR code that cannot be drawn.");
    const canvas = this.q("#db-qr-canvas");
    const side = (rows.length + 2 * QR_MARGIN) * QR_SCALE;
    canvas.width = canvas.height = side;
    const context = canvas.getContext("2d");
    context.fillStyle = "#fff";
    context.fillRect(0, 0, side, side);
    context.fillStyle = "#000";
    rows.forEach((row, y) =>
      row.forEach((dark, x) => {
        if (dark) context.fillRect((x + QR_MARGIN) * QR_SCALE, (y + QR_MARGIN) * QR_SCALE, QR_SCALE, QR_SCALE);
      }),
    );
    this.q("#db-qr-title").textContent = String(message.title ?? "");
    this.q("#db-qr-text").textContent = String(message.text ?? "");
    this.q("#db-qr").hidden = false;
    this.q("#db-qr-state").textContent = "";
  }

  // The QR code shown becomes the picture the camera sees.
  toCamera() {
    this.q("#db-qr-canvas").toBlob((blob) => {
      if (!blob) return this.error("The QR code could not be made into a picture.");
      this.usePicture(blob);
      this.q("#db-qr-state").textContent = "The camera sees this QR code.";
    }, "image/png");
  }
}

function element(tag, { className, textContent, dataset } = {}) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (textContent !== undefined) made.textContent = textContent;
  Object.assign(made.dataset, dataset ?? {});
  return made;
}
