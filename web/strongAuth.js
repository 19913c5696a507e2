// The panel's "Strong authentication" section: the user of the demo plays the service behind the app's
// SDK. The device keeps the state; this only shows it and passes the buttons on. QR codes come as
// modules from the device and are drawn here, for the eye and as the camera's picture.
const QR_SCALE = 6;
const QR_MARGIN = 4;

/** Seconds left until `deadline` (seconds since 1970), truncated, never below 0. */
export function secondsLeft(deadline, nowMs = Date.now()) {
  const left = Math.trunc(Number(deadline) - nowMs / 1000);
  return Number.isFinite(left) && left > 0 ? left : 0;
}

/** "1234 5678 9012 3456": a short code in groups of four, as it is typed. */
export function groupedShortCode(code) {
  return String(code ?? "").replace(/\s+/g, "").replace(/(.{4})(?=.)/g, "$1 ");
}

/** The dark modules of a QR message as rows of booleans; none when the message does not hold a square. */
export function qrRows(message) {
  const size = Number(message?.size);
  const modules = String(message?.modules ?? "");
  if (!Number.isInteger(size) || size <= 0 || modules.length !== size * size || /[^01]/.test(modules)) return null;
  const rows = [];
  for (let y = 0; y < size; y++) rows.push([...modules.slice(y * size, (y + 1) * size)].map((m) => m === "1"));
  return rows;
}

export class StrongAuthSection {
  constructor({ root, send, usePicture }) {
    this.root = root;
    this.send = send;
    this.usePicture = usePicture;
    this.q = (selector) => root.querySelector(selector);
    this.state = { enrolments: [], accounts: [], sessions: [] };
    this.q("#sa-enrol").addEventListener("click", () => this.command({ t: "strongauth-enrol", username: this.q("#sa-username").value }));
    this.q("#sa-qr-camera").addEventListener("click", () => this.toCamera());
    setInterval(() => this.tick(), 1000);
  }

  command(message) {
    this.error("");
    if (!this.send(message)) this.error("Not connected to the device.");
  }

  error(text) {
    this.q("#sa-error").textContent = text;
  }

  // {"t":"strongauth-error","message"}
  failed(message) {
    this.error(String(message.message ?? "That did not work."));
  }

  // {"t":"strongauth-state","enrolments","accounts","sessions"}
  show(message) {
    const array = (value) => (Array.isArray(value) ? value : []);
    this.state = { enrolments: array(message.enrolments), accounts: array(message.accounts), sessions: array(message.sessions) };
    this.renderEnrolments();
    this.renderAccounts();
    this.renderSessions();
  }

  renderEnrolments() {
    const items = this.state.enrolments.map((e) => {
      const item = element("li", { className: "sa-item", dataset: { userId: String(e.userId ?? "") } });
      item.append(
        element("strong", { textContent: `${e.username ?? ""} (${e.userId ?? ""})` }),
        element("code", { className: "sa-code sa-activation-code", textContent: String(e.activationCode ?? "") }),
        element("span", { className: "sa-short-code", textContent: `Short code: ${groupedShortCode(e.shortCode)}` }),
        element("small", { className: "sa-status", dataset: { expires: String(e.expiresAt ?? "") }, textContent: e.enrolled ? "Enrolled." : expiry(e.expiresAt) }),
        buttonRow([["Show QR", () => this.command({ t: "strongauth-qr", enrolmentUserId: e.userId })]]),
      );
      if (e.enrolled) item.querySelector(".sa-status").dataset.enrolled = "true";
      return item;
    });
    this.fill("#sa-enrolments", "#sa-enrolments-empty", items);
  }

  renderAccounts() {
    const items = this.state.accounts.map((a) => {
      const item = element("li", { className: "sa-item", dataset: { userId: String(a.userId ?? "") } });
      item.append(
        element("strong", { textContent: `${a.username ?? ""} (${a.userId ?? ""})` }),
        element("small", { textContent: `Device ${a.deviceId ?? ""}` }),
        buttonRow([
          ["Payment session", () => this.command({ t: "strongauth-session", kind: "payment", userId: a.userId })],
          ["Login session", () => this.command({ t: "strongauth-session", kind: "login", userId: a.userId })],
          ["Offline code", () => this.command({ t: "strongauth-offline", userId: a.userId })],
        ]),
      );
      return item;
    });
    this.fill("#sa-accounts", "#sa-accounts-empty", items);
  }

  renderSessions() {
    const items = this.state.sessions.map((s) => {
      const item = element("li", { className: "sa-item", dataset: { sessionId: String(s.sessionId ?? "") } });
      item.append(
        element("strong", { className: "sa-kind", textContent: `${s.kind === "login" ? "Login" : s.kind === "payment" ? "Payment" : String(s.kind ?? "")} for ${s.userId ?? ""}` }),
        element("small", { className: "sa-left", dataset: { timeout: String(s.timeout ?? "") }, textContent: `${secondsLeft(s.timeout)} s left` }),
        buttonRow([
          ["Send push", () => this.command({ t: "strongauth-push", sessionId: s.sessionId })],
          ["Show QR", () => this.command({ t: "strongauth-qr", sessionId: s.sessionId })],
        ]),
      );
      return item;
    });
    this.fill("#sa-sessions", "#sa-sessions-empty", items);
  }

  fill(list, empty, items) {
    this.q(list).replaceChildren(...items);
    this.q(empty).hidden = items.length > 0;
  }

  tick() {
    for (const left of this.root.querySelectorAll(".sa-left")) left.textContent = `${secondsLeft(left.dataset.timeout)} s left`;
    for (const status of this.root.querySelectorAll(".sa-status:not([data-enrolled])")) status.textContent = expiry(status.dataset.expires);
  }

  // {"t":"strongauth-push-payload","sessionId","payload"}: sent as the panel sends every push message.
  pushPayload(message) {
    const payload = message.payload;
    if (payload === null || typeof payload !== "object" || Array.isArray(payload)) return this.error("The device gave no push payload.");
    this.command({ t: "push", payload });
    this.q("#sa-push-state").textContent = `Push sent for session ${message.sessionId ?? ""}.`;
  }

  // {"t":"strongauth-qr","title","text","size","modules"}
  qr(message) {
    const rows = qrRows(message);
    if (!rows) return this.error("The device sent a QR code that cannot be drawn.");
    const canvas = this.q("#sa-qr-canvas");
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
    this.q("#sa-qr-title").textContent = String(message.title ?? "");
    this.q("#sa-qr-text").textContent = String(message.text ?? "");
    this.q("#sa-qr").hidden = false;
    this.q("#sa-qr-state").textContent = "";
  }

  // The QR code shown becomes the picture the camera sees.
  toCamera() {
    this.q("#sa-qr-canvas").toBlob((blob) => {
      if (!blob) return this.error("The QR code could not be made into a picture.");
      this.usePicture(blob);
      this.q("#sa-qr-state").textContent = "The camera sees this QR code.";
    }, "image/png");
  }
}

function expiry(expiresAt) {
  const left = secondsLeft(expiresAt);
  return left > 0 ? `Valid for ${Math.floor(left / 60)}:${String(left % 60).padStart(2, "0")}.` : "Expired.";
}

function element(tag, { className, textContent, dataset } = {}) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (textContent !== undefined) made.textContent = textContent;
  Object.assign(made.dataset, dataset ?? {});
  return made;
}

function buttonRow(buttons) {
  const row = element("div", { className: "panel-row sa-buttons" });
  for (const [label, action] of buttons) {
    const button = element("button", { textContent: label });
    button.type = "button";
    button.addEventListener("click", action);
    row.append(button);
  }
  return row;
}
