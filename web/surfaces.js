// The device's own surfaces above the app: system alerts (permission and biometric prompts),
// the share sheet, the file picker, notification banners and short notices.
import { safeFileName, safeMime, urlDecision } from "./links.js";
import { systemLanguage, systemWord } from "./systemWords.js";

const NOTICE_MS = 4000;
const BANNER_MS = 5000;
// Messages above this size are dropped by the device (its default limit); a picked file whose
// message would be larger is refused here with a clear notice instead.
export const MAX_MESSAGE_BYTES = 1024 * 1024;
// A picked file larger than one message goes in parts of this many base64 characters, up to the
// app's limit of 64 parts.
const FILE_PART_CHARS = 512 * 1024;
const MAX_PICKED_FILE_BYTES = Math.floor((64 * FILE_PART_CHARS * 3) / 4);

function el(tag, props = {}, children = []) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key === "class") node.className = value;
    else if (key === "text") node.textContent = value;
    else if (key.startsWith("on")) node.addEventListener(key.slice(2), value);
    else node.setAttribute(key, value);
  }
  for (const child of children) node.append(child);
  return node;
}

// A biometric prompt shows the glyph of the device's biometry, which its title names; a passcode
// request (no biometry) a lock.
const biometrySymbols = { "Face ID": "faceid", "Touch ID": "touchid" };

export class Surfaces {
  constructor({ layer, banners, notice, send }) {
    this.layer = layer;
    this.banners = banners;
    this.noticeElement = notice;
    this.send = send;
    this.waiting = []; // alerts show one at a time, in order
    this.noticeTimer = null;
    this.persistentNotice = null;
  }

  /** Everything shown belongs to the connection that has just ended. */
  clear() {
    this.waiting = [];
    for (const node of [...this.layer.children]) this.closeNode(node);
  }

  closeNode(node) {
    node.dispatchEvent(new Event("hvk-close"));
    node.remove();
  }

  // {"t":"surface","sid","kind","title","message","buttons":[...]}
  surface(message) {
    this.waiting.push(message);
    if (!this.layer.querySelector(".system-alert")) this.showNextAlert();
  }

  showNextAlert() {
    const message = this.waiting.shift();
    if (!message) return;
    const buttons = Array.isArray(message.buttons) && message.buttons.length ? message.buttons.map(String) : ["OK"];
    const kind = String(message.kind ?? "alert").replace(/[^a-z-]/gi, "");
    const titleId = `alert-title-${String(message.sid).replace(/[^\w-]/g, "")}`;
    let alert;
    const answer = (index) => {
      alert.remove();
      this.send({ t: "surface-answer", sid: message.sid, button: index });
      this.showNextAlert();
    };
    const symbol = kind === "biometric" ? (biometrySymbols[String(message.title ?? "")] ?? "lock") : null;
    alert = el("div", { class: `system-alert system-alert--${kind}`, role: "alertdialog", "aria-modal": "true", "aria-labelledby": titleId }, [
      el("div", { class: "system-alert-body" }, [
        ...(symbol ? [el("span", { class: "symbol system-alert-glyph", "data-symbol": symbol, "aria-hidden": "true" })] : []),
        el("h2", { class: "system-alert-title", id: titleId, text: String(message.title ?? "") }),
        ...(message.message ? [el("p", { class: "system-alert-message", text: String(message.message) })] : []),
      ]),
      el(
        "div",
        { class: `system-alert-buttons${buttons.length > 2 ? " stacked" : ""}` },
        buttons.map((label, index) => el("button", { type: "button", text: label, onclick: () => answer(index) })),
      ),
    ]);
    this.layer.append(alert);
    alert.querySelector("button:last-child")?.focus({ preventScroll: true });
  }

  // {"t":"open-url","url"}
  openUrl(message) {
    const decision = urlDecision(message.url);
    if (!decision.open) {
      this.notice(`The device did not open “${String(message.url ?? "")}”: ${decision.reason}.`);
      return;
    }
    window.open(decision.href, "_blank", "noopener,noreferrer");
    // A blocked pop-up leaves the link here to click.
    this.notice("Opened ", el("a", { href: decision.href, target: "_blank", rel: "noopener noreferrer", text: decision.href }));
  }

  // {"t":"share","name","mime","base64"}
  /** {"t":"pasteboard","text"}: the app copied a text; it goes to the browser's clipboard. */
  pasteboard(message) {
    if (typeof message.text !== "string") return;
    copyText(message.text).then((ok) => ok || this.notice("The text could not be copied."));
  }

  share(message) {
    let bytes;
    try {
      bytes = base64ToBytes(message.base64);
    } catch {
      this.notice("The shared file could not be read.");
      return;
    }
    const name = safeFileName(message.name);
    const url = URL.createObjectURL(new Blob([bytes], { type: safeMime(message.mime) }));
    const sheet = this.sheet(systemWord("Share"), `${name} · ${formatSize(bytes.length)}`, [
      el("a", { class: "sheet-action", href: url, download: name, text: systemWord("Save to Downloads") }),
      el("button", { type: "button", class: "sheet-action", text: systemWord("Close"), onclick: () => this.closeNode(sheet) }),
    ]);
    sheet.addEventListener("hvk-close", () => URL.revokeObjectURL(url));
  }

  // {"t":"share-sheet","sid","items":[{"kind":"file","name","mime","size","href"}|{"kind":"url"|"text","text"}],
  //  "activities":[titles of the app's own activities]}
  // Answered once with {"t":"share-answer","sid","completed","activity"}: "save" when a file's
  // download link was followed, "copy" when a text or link was copied, "app:<n>" for the n-th of
  // the app's activities, none on cancel.
  shareSheet(message) {
    const sid = String(message.sid ?? "");
    if (!sid || this.layer.querySelector(`.system-sheet[data-share-sid="${CSS.escape(sid)}"]`)) return;
    let answered = false;
    const answer = (completed, activity) => {
      if (answered) return;
      answered = true;
      this.send({ t: "share-answer", sid, completed, activity: activity ?? null });
      this.closeNode(sheet);
    };
    const items = Array.isArray(message.items) ? message.items : [];
    const actions = [];
    const details = [];
    for (const item of items) {
      if (item?.kind === "file") {
        const href = String(item.href ?? "");
        // Only the device's own served files: nothing the app says sends the browser elsewhere.
        if (!href.startsWith("/served/")) continue;
        const name = safeFileName(item.name);
        details.push(`${name} · ${formatSize(Number(item.size) || 0)}`);
        const link = el("a", { class: "sheet-action", href, download: name, text: systemWord("Save to Downloads") });
        // After the browser has taken the click (and started the download).
        link.addEventListener("click", () => setTimeout(() => answer(true, "save"), 0));
        actions.push(link);
      } else if (item?.kind === "url" || item?.kind === "text") {
        const text = String(item.text ?? "");
        details.push(text.length > 120 ? `${text.slice(0, 117)}…` : text);
        const label = systemWord(item.kind === "url" ? "Copy Link" : "Copy");
        actions.push(el("button", { type: "button", class: "sheet-action", text: label, onclick: () => copyText(text).then((ok) => (ok ? answer(true, "copy") : this.notice("The text could not be copied."))) }));
      }
    }
    const activities = Array.isArray(message.activities) ? message.activities : [];
    activities.forEach((title, index) => {
      actions.push(el("button", { type: "button", class: "sheet-action", text: String(title), onclick: () => answer(true, `app:${index}`) }));
    });
    actions.push(el("button", { type: "button", class: "sheet-action sheet-cancel", text: systemWord("Cancel"), onclick: () => answer(false) }));
    const sheet = this.sheet(systemWord("Share"), details.join("\n"), actions);
    sheet.dataset.shareSid = sid;
    sheet.classList.add("share-sheet");
    sheet.addEventListener("hvk-close", () => (answered = true));
  }

  // {"t":"share-close","sid"}: the app withdrew the sheet, or another page answered it.
  shareClose(message) {
    const sid = String(message.sid ?? "");
    const sheet = sid && this.layer.querySelector(`.system-sheet[data-share-sid="${CSS.escape(sid)}"]`);
    if (sheet) this.closeNode(sheet);
  }

  // {"t":"pick-file","sid","accept","multiple"?,"source"?}; answered with {"t":"file",...}: one
  // message per file ("index" and "count" when several were asked for), or one that cancels. A
  // file too large to hand over goes as {"tooLarge":true,"size","limit"} without contents.
  // The source is the file system ("files", the default), the photo library or the camera.
  pickFile(message) {
    const source = ["photoLibrary", "camera"].includes(message.source) ? message.source : "files";
    const several = message.multiple === true && source === "files";
    const counted = "multiple" in message || "source" in message;
    let answered = false;
    let sheet = null;
    const close = () => {
      answered = true;
      sheet?.remove();
      this.stopPickerCamera();
    };
    const cancel = (reason) => {
      if (answered) return;
      close();
      this.send({ t: "file", sid: message.sid, cancelled: true, ...(reason ? { reason } : {}) });
    };
    const handOver = async (files) => {
      if (answered) return;
      if (!files.length) return cancel();
      close();
      const chosen = several ? files : files.slice(0, 1);
      for (let index = 0; index < chosen.length; index++) {
        const file = chosen[index];
        const entry = { t: "file", sid: message.sid, name: file.name, mime: file.type || "application/octet-stream" };
        if (counted) Object.assign(entry, { index, count: chosen.length });
        if (counted && file.size > MAX_PICKED_FILE_BYTES) {
          // Without contents, but with its size: the app says inside the phone why the file or
          // the picture is missing.
          this.send({ ...entry, tooLarge: true, size: file.size, limit: MAX_PICKED_FILE_BYTES });
          continue;
        }
        const base64 = await fileToBase64(file);
        if (base64.length + 512 <= MAX_MESSAGE_BYTES) {
          this.send({ ...entry, base64 });
          continue;
        }
        if (!counted) {
          this.notice(`“${file.name}” is too large to hand to the app (${formatSize(file.size)}).`);
          return this.send({ t: "file", sid: message.sid, cancelled: true, reason: "too-large" });
        }
        // In parts of one message each, in order; the app puts them together.
        for (const part of filePartMessages(entry, base64)) this.send(part);
      }
    };
    const input = el("input", { type: "file", accept: source === "files" ? String(message.accept ?? "") : "image/*", class: "picker-input" });
    if (several) input.multiple = true;
    if (source === "camera") input.setAttribute("capture", "environment");
    input.addEventListener("change", () => handOver([...(input.files ?? [])]));
    input.addEventListener("cancel", () => cancel());
    const cancelButton = el("button", { type: "button", class: "sheet-action sheet-cancel", text: systemWord("Cancel"), onclick: () => cancel() });
    if (source === "camera") {
      const video = el("video", { class: "picker-camera-preview", autoplay: "", muted: "", playsinline: "", "aria-label": systemWord("Camera") });
      const shutter = el("button", { type: "button", class: "sheet-action picker-shutter", text: systemWord("Take Photo"), disabled: "" });
      shutter.addEventListener("click", async () => {
        const photo = await this.takePickerPhoto(video);
        if (photo) handOver([photo]);
      });
      const fromFile = el("button", { type: "button", class: "sheet-action", text: systemWord("Choose Picture…"), onclick: () => input.click() });
      sheet = this.sheet(systemWord("Camera"), "", [video, input, shutter, fromFile, cancelButton]);
      sheet.classList.add("picker-sheet", "picker-camera");
      this.startPickerCamera(video, shutter);
    } else {
      const title = systemWord(source === "photoLibrary" ? "Photos" : several ? "Choose Files" : "Choose a File");
      const detail = source === "files" && message.accept ? `${systemWord("Accepted:")} ${message.accept}` : "";
      const choose = el("button", {
        type: "button",
        class: "sheet-action",
        text: systemWord(source === "photoLibrary" ? "Choose Photo…" : several ? "Choose Files…" : "Choose File…"),
        onclick: () => input.click(),
      });
      sheet = this.sheet(title, detail, [input, choose, cancelButton]);
      sheet.classList.add("picker-sheet");
    }
    sheet.dataset.pickSource = source;
    sheet.addEventListener("hvk-close", () => (answered = true));
  }

  /** The browser's camera in the picker's preview; the shutter works once it shows a picture. */
  async startPickerCamera(video, shutter) {
    if (!navigator.mediaDevices?.getUserMedia) return;
    try {
      const stream = await navigator.mediaDevices.getUserMedia({ video: { width: 1280, height: 720 }, audio: false });
      if (!video.isConnected) return stream.getTracks().forEach((t) => t.stop());
      this.pickerStream = stream;
      video.srcObject = stream;
      await video.play().catch(() => {});
      shutter.removeAttribute("disabled");
    } catch {
      // No camera here: the picture can still be chosen from a file.
    }
  }

  stopPickerCamera() {
    this.pickerStream?.getTracks().forEach((t) => t.stop());
    this.pickerStream = null;
  }

  /** The camera's picture now, as a JPEG file. */
  takePickerPhoto(video) {
    const width = video.videoWidth, height = video.videoHeight;
    if (!width || !height) return Promise.resolve(null);
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.getContext("2d").drawImage(video, 0, 0, width, height);
    return new Promise((resolve) =>
      canvas.toBlob((blob) => resolve(blob ? new File([blob], "Photo.jpeg", { type: "image/jpeg" }) : null), "image/jpeg", 0.92),
    );
  }

  sheet(title, detail, actions) {
    const sheet = el("div", { class: "system-sheet", role: "dialog", "aria-modal": "true", "aria-label": title, lang: systemLanguage() }, [
      el("h2", { text: title }),
      ...(detail ? [el("p", { text: detail })] : []),
      ...actions,
    ]);
    this.layer.append(sheet);
    return sheet;
  }

  /** A local notification: a banner on the screen (tapping it tells the app). */
  banner(notification, onTap) {
    const banner = el("button", { type: "button", class: "banner", onclick: () => (banner.remove(), onTap()) }, [
      el("strong", { text: String(notification.title ?? "") }),
      el("span", { text: String(notification.body ?? "") }),
    ]);
    banner.dataset.id = String(notification.id ?? "");
    this.banners.append(banner);
    setTimeout(() => banner.remove(), BANNER_MS);
  }

  /** A notification handled elsewhere (tapped in the tray) leaves the screen too. */
  removeBanner(id) {
    for (const banner of this.banners.querySelectorAll(".banner"))
      if (banner.dataset.id === String(id)) banner.remove();
  }

  /** A short notice on the screen; `persist` keeps it until replaced (the reconnect notice). */
  notice(...parts) {
    this.showNotice(parts, false);
  }
  persist(text) {
    this.showNotice([text], true);
  }
  hideNotice() {
    this.noticeElement.hidden = true;
    this.noticeElement.replaceChildren();
  }
  showNotice(parts, persist) {
    clearTimeout(this.noticeTimer);
    this.noticeElement.replaceChildren(...parts);
    this.noticeElement.hidden = false;
    if (!persist) this.noticeTimer = setTimeout(() => this.hideNotice(), NOTICE_MS);
  }
}

/** The messages of one picked file too large for one message: its base64 text in parts, in order. */
export function filePartMessages(entry, base64, partChars = FILE_PART_CHARS) {
  const parts = Math.max(1, Math.ceil(base64.length / partChars));
  const messages = [];
  for (let part = 0; part < parts; part++)
    messages.push({ ...entry, part, parts, base64: base64.slice(part * partChars, (part + 1) * partChars) });
  return messages;
}

export function base64ToBytes(base64) {
  const binary = atob(String(base64 ?? ""));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export function fileToBase64(blob) {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result).replace(/^data:[^,]*,/, ""));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(blob);
  });
}

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Without clipboard permission (a page not in focus): the selection route.
    const area = el("textarea", { "aria-hidden": "true", style: "position:fixed;opacity:0" });
    area.value = text;
    document.body.append(area);
    area.select();
    const ok = document.execCommand?.("copy") ?? false;
    area.remove();
    return ok;
  }
}

function formatSize(bytes) {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
}
