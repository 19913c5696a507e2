// The device camera: the browser's camera when there is one (or a chosen picture instead),
// sent to the app as JPEG frames at a low rate while the app has it switched on, at most at the
// camera's 1280 x 720 (the app makes them its frame size).
import { fileToBase64 } from "./surfaces.js";

const FRAME_INTERVAL_MS = 500;
const MAX_FRAME_WIDTH = 1280;
const MAX_FRAME_HEIGHT = 720;

export class Camera {
  // `onPreview({stream, picture})`: what the camera shows while it is on (its stream, else the
  // address of the chosen picture); both none while it is off.
  constructor({ video, state, picture, send, onPreview }) {
    this.video = video;
    this.stateLabel = state;
    this.send = send;
    this.onPreview = onPreview;
    this.sid = null;
    this.stream = null;
    this.timer = null;
    this.image = null; // a chosen picture, used when there is no camera
    this.imageURL = null;
    this.capture = null; // the camera track's frame grabber, where the browser has one
    this.canvas = document.createElement("canvas");
    picture.addEventListener("change", () => this.usePicture(picture.files?.[0]));
  }

  // {"t":"camera","sid","on"}
  async set(message) {
    if (!message.on) return this.off();
    this.off();
    this.sid = message.sid;
    const sid = this.sid;
    this.stateLabel.textContent = "On: waiting for the camera…";
    if (navigator.mediaDevices?.getUserMedia && !this.image) {
      try {
        const stream = await navigator.mediaDevices.getUserMedia({ video: { width: 1280, height: 720 }, audio: false });
        if (this.sid !== sid) {
          stream.getTracks().forEach((t) => t.stop()); // switched off meanwhile
          return;
        }
        this.stream = stream;
        this.video.srcObject = stream;
        this.video.hidden = false;
        // A video that does not play draws black; the track's own frames do not depend on it.
        this.video.play().catch(() => {});
        const track = stream.getVideoTracks()[0];
        this.capture = track && typeof ImageCapture === "function" ? new ImageCapture(track) : null;
        this.showPreview();
        this.stateLabel.textContent = "On: sending camera frames.";
      } catch (error) {
        this.stateLabel.textContent = `On: no camera (${error.name}); choose a picture below.`;
      }
    } else if (!this.image) {
      this.stateLabel.textContent = "On: no camera here; choose a picture below.";
    } else {
      this.stateLabel.textContent = "On: sending the chosen picture.";
    }
    this.showPreview();
    this.timer = setInterval(() => this.sendFrame(), FRAME_INTERVAL_MS);
  }

  off() {
    clearInterval(this.timer);
    this.timer = null;
    this.sid = null;
    this.stream?.getTracks().forEach((t) => t.stop());
    this.stream = null;
    this.capture = null;
    this.video.srcObject = null;
    this.video.hidden = true;
    this.showPreview();
    this.stateLabel.textContent = this.image ? "Off (a picture is chosen)." : "Off.";
  }

  async usePicture(file) {
    if (!file) return;
    const image = new Image();
    image.src = URL.createObjectURL(file);
    try {
      await image.decode();
      this.image = image;
      if (this.imageURL) URL.revokeObjectURL(this.imageURL);
      this.imageURL = image.src;
      if (this.sid) this.stateLabel.textContent = "On: sending the chosen picture.";
      this.showPreview();
    } catch {
      this.stateLabel.textContent = "That picture could not be read.";
    }
  }

  showPreview() {
    const on = this.sid !== null;
    this.onPreview({ stream: on ? this.stream : null, picture: on && !this.stream ? this.imageURL : null });
  }

  // The camera's current frame: from the track where the browser can grab one (a video element
  // that is not painted, as in a headless browser, draws black), else from the video element.
  async currentSource() {
    if (!this.stream) return this.image;
    if (this.capture) {
      try {
        return await this.capture.grabFrame();
      } catch {
        // the track has no frame yet, or the grabber is busy: the video element may have one
      }
    }
    return this.video;
  }

  async sendFrame() {
    if (!this.sid || this.grabbing) return;
    const sid = this.sid;
    this.grabbing = true;
    let source;
    try {
      source = await this.currentSource();
    } finally {
      this.grabbing = false;
    }
    if (!source || this.sid !== sid) return source?.close?.();
    const width = source.videoWidth || source.naturalWidth || source.width;
    const height = source.videoHeight || source.naturalHeight || source.height;
    if (!width || !height) return source.close?.();
    const scale = Math.min(1, MAX_FRAME_WIDTH / width, MAX_FRAME_HEIGHT / height);
    this.canvas.width = Math.round(width * scale);
    this.canvas.height = Math.round(height * scale);
    this.canvas.getContext("2d").drawImage(source, 0, 0, this.canvas.width, this.canvas.height);
    source.close?.(); // a grabbed frame holds its pixels until closed
    const blob = await new Promise((resolve) => this.canvas.toBlob(resolve, "image/jpeg", 0.8));
    if (!blob || this.sid !== sid) return;
    this.send({ t: "camera-frame", sid, mime: "image/jpeg", base64: await fileToBase64(blob) });
  }
}
