// The device panel beside the phone: app state, network, appearance and text size, biometry, push messages
// and the notification tray. Its settings are kept in this browser between visits.
const STORE_KEY = "hvk.device";
const TRAY_LIMIT = 20;

/** A push payload typed into the panel: a JSON object, or an error text. */
export function parsePushPayload(text) {
  let value;
  try {
    value = JSON.parse(text);
  } catch (error) {
    return { error: `Not JSON: ${error.message}` };
  }
  if (value === null || typeof value !== "object" || Array.isArray(value)) return { error: "The payload must be a JSON object." };
  return { payload: value };
}

/** The payload with the form's title, text and deep link put in their places; empty fields change nothing. */
export function withPushFields(payload, { title = "", body = "", deeplink = "" } = {}) {
  const result = structuredClone(payload);
  const object = (value) => (value !== null && typeof value === "object" && !Array.isArray(value) ? value : {});
  if (title || body) {
    result.aps = object(result.aps);
    const alert = typeof result.aps.alert === "string" ? { body: result.aps.alert } : object(result.aps.alert);
    if (title) alert.title = title;
    if (body) alert.body = body;
    result.aps.alert = alert;
  }
  if (deeplink) {
    result.data = object(result.data);
    result.data.pinpoint = { ...object(result.data.pinpoint), deeplink };
  }
  return result;
}

/** Files above this do not fit into one message once encoded. */
export const OPEN_FILE_LIMIT = 700 * 1024;

export class Panel {
  constructor({ root, device, statusBar, send, onNotificationTap }) {
    this.root = root;
    this.device = device;
    this.statusBar = statusBar;
    this.send = send;
    this.onNotificationTap = onNotificationTap;
    this.q = (selector) => root.querySelector(selector);
    this.settings = { appearance: matchMedia("(prefers-color-scheme: dark)").matches ? "dark" : "light", online: true, biometryType: "faceID", enrolled: true, lockedOut: false, followVisibility: true, contentSize: "large", ...load() };
    this.apply();
    this.wire();
  }

  get appearance() {
    return this.settings.appearance;
  }

  /** After every hello: the app learns the device's current settings. */
  announce() {
    this.sendDevice();
    this.send({ t: "network", online: this.settings.online });
    this.send({ t: "content-size", value: this.settings.contentSize });
  }

  setConnected(connected, text) {
    const label = this.q("#connection-state");
    label.textContent = text;
    label.classList.toggle("connected", connected);
  }

  apply() {
    const s = this.settings;
    this.device.dataset.appearance = s.appearance;
    for (const radio of this.root.querySelectorAll("input[name=appearance]")) radio.checked = radio.value === s.appearance;
    this.q("#network-online").checked = s.online;
    this.q("#content-size").value = s.contentSize;
    this.statusBar.classList.toggle("offline", !s.online);
    this.q("#biometry-type").value = s.biometryType;
    this.q("#biometry-enrolled").checked = s.enrolled;
    this.q("#biometry-locked-out").checked = s.lockedOut;
    this.q("#follow-visibility").checked = s.followVisibility;
  }

  change(patch) {
    Object.assign(this.settings, patch);
    save(this.settings);
    this.apply();
  }

  sendDevice() {
    this.send({ t: "device", biometryType: this.settings.biometryType, enrolled: this.settings.enrolled, lockedOut: this.settings.lockedOut });
  }

  lifecycle(state) {
    for (const button of this.root.querySelectorAll("[data-lifecycle]"))
      button.setAttribute("aria-pressed", String(button.dataset.lifecycle === state));
    this.send({ t: "lifecycle", state });
  }

  // A tapped notification opens the app, as on the phone: the app is active before it hears of the tap.
  bringToForeground() {
    const active = this.root.querySelector('[data-lifecycle="active"]');
    if (active && active.getAttribute("aria-pressed") !== "true") this.lifecycle("active");
  }

  wire() {
    for (const button of this.root.querySelectorAll("[data-lifecycle]"))
      button.addEventListener("click", () => this.lifecycle(button.dataset.lifecycle));
    document.addEventListener("visibilitychange", () => {
      if (this.settings.followVisibility) this.lifecycle(document.visibilityState === "hidden" ? "background" : "active");
    });
    this.q("#follow-visibility").addEventListener("change", (ev) => this.change({ followVisibility: ev.target.checked }));
    this.q("#network-online").addEventListener("change", (ev) => {
      this.change({ online: ev.target.checked });
      this.send({ t: "network", online: this.settings.online });
    });
    for (const radio of this.root.querySelectorAll("input[name=appearance]"))
      radio.addEventListener("change", () => {
        this.change({ appearance: radio.value });
        this.send({ t: "appearance", value: radio.value });
      });
    this.q("#content-size").addEventListener("change", (ev) => {
      this.change({ contentSize: ev.target.value });
      this.send({ t: "content-size", value: this.settings.contentSize });
    });
    this.q("#biometry-type").addEventListener("change", (ev) => {
      this.change({ biometryType: ev.target.value });
      this.sendDevice();
    });
    this.q("#biometry-enrolled").addEventListener("change", (ev) => {
      this.change({ enrolled: ev.target.checked });
      this.sendDevice();
    });
    this.q("#biometry-locked-out").addEventListener("change", (ev) => {
      this.change({ lockedOut: ev.target.checked });
      this.sendDevice();
    });
    // A finger or face added or removed: items bound to the enrolled set become unreadable.
    this.q("#biometry-change-enrolment").addEventListener("click", () => this.send({ t: "biometry-enrolment-change" }));
    // The device keeps the permission; the choice shows once the device says it holds.
    this.q("#notification-permission").addEventListener("change", (ev) => {
      if (!this.send({ t: "notification-permission", status: ev.target.value })) this.q("#push-error").textContent = "Not connected to the device.";
    });
    this.q("#camera-permission").addEventListener("change", (ev) => {
      if (!this.send({ t: "camera-permission", status: ev.target.value })) this.q("#camera-state").textContent = "Not connected to the device.";
    });
    this.q("#camera-available").addEventListener("change", (ev) => {
      if (!this.send({ t: "camera-available", available: ev.target.checked })) this.q("#camera-state").textContent = "Not connected to the device.";
    });
    this.q("#push-send").addEventListener("click", () => {
      const result = parsePushPayload(this.q("#push-payload").value);
      this.q("#push-error").textContent = result.error ?? "";
      if (!result.payload) return;
      const fields = { title: this.q("#push-title").value, body: this.q("#push-body").value, deeplink: this.q("#push-deeplink").value };
      if (!this.send({ t: "push", payload: withPushFields(result.payload, fields) }))
        this.q("#push-error").textContent = "Not connected to the device.";
    });
    this.q("#open-url-send").addEventListener("click", () => {
      const url = this.q("#open-url").value.trim();
      this.q("#open-error").textContent = "";
      if (!url) return;
      if (!this.send({ t: "open-in-app", url })) this.q("#open-error").textContent = "Not connected to the device.";
    });
    this.q("#open-file").addEventListener("change", (ev) => this.openFile(ev.target));
    this.q("#tray-clear").addEventListener("click", () => {
      this.q("#notification-tray").replaceChildren();
      this.q("#tray-empty").hidden = false;
    });
  }

  openFile(input) {
    const file = input.files?.[0];
    input.value = "";
    this.q("#open-error").textContent = "";
    if (!file) return;
    if (file.size > OPEN_FILE_LIMIT) {
      this.q("#open-error").textContent = "The file is too large to open.";
      return;
    }
    const reader = new FileReader();
    reader.onload = () => {
      const base64 = String(reader.result).replace(/^data:[^,]*,/, "");
      if (!this.send({ t: "open-file", name: file.name, mime: file.type, base64 }))
        this.q("#open-error").textContent = "Not connected to the device.";
    };
    reader.onerror = () => (this.q("#open-error").textContent = "The file could not be read.");
    reader.readAsDataURL(file);
  }

  // {"t":"notification-permission","status"}: the device's permission, after a prompt or a change here.
  notificationPermission(message) {
    const select = this.q("#notification-permission");
    if ([...select.options].some((option) => option.value === message.status)) select.value = message.status;
  }

  // {"t":"camera-permission","status"}: the app's camera access, after a prompt or a change here.
  cameraPermission(message) {
    const select = this.q("#camera-permission");
    if ([...select.options].some((option) => option.value === message.status)) select.value = message.status;
  }

  // {"t":"torch","on"}
  torch(message) {
    this.q("#camera-torch").checked = message.on === true;
  }

  // {"t":"notification","id","title","body","interruptionLevel"}
  notification(message) {
    const tray = this.q("#notification-tray");
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.type = "button";
    const title = document.createElement("strong");
    title.textContent = String(message.title ?? "");
    const body = document.createElement("small");
    body.textContent = String(message.body ?? "");
    button.append(title, body);
    // Levels that break through (or stay out of the way) are told; an ordinary one is not.
    const level = INTERRUPTION_LEVELS[message.interruptionLevel];
    if (level) {
      const tag = document.createElement("span");
      tag.className = `tray-level ${message.interruptionLevel}`;
      tag.textContent = level;
      button.prepend(tag);
      item.dataset.interruptionLevel = message.interruptionLevel;
    }
    button.addEventListener("click", () => {
      this.removeNotification(message.id);
      this.onNotificationTap(message.id);
    });
    item.dataset.id = String(message.id ?? "");
    item.append(button);
    tray.prepend(item);
    while (tray.children.length > TRAY_LIMIT) tray.lastElementChild.remove();
    this.q("#tray-empty").hidden = true;
  }

  /** A tapped notification leaves the list, wherever it was tapped. */
  removeNotification(id) {
    const tray = this.q("#notification-tray");
    for (const item of [...tray.children]) if (item.dataset.id === String(id)) item.remove();
    this.q("#tray-empty").hidden = tray.children.length > 0;
  }
}

const INTERRUPTION_LEVELS = { passive: "Passive", timeSensitive: "Time Sensitive", critical: "Critical" };

function load() {
  try {
    const value = JSON.parse(localStorage.getItem(STORE_KEY) ?? "{}");
    return value && typeof value === "object" ? value : {};
  } catch {
    return {};
  }
}

function save(settings) {
  try {
    localStorage.setItem(STORE_KEY, JSON.stringify(settings));
  } catch {
    /* storage may be unavailable; the settings still hold for this visit */
  }
}
