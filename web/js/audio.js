// Sound effects through WebAudio: each clip decoded once, each play a new
// source with its own gain, so that one-shots overlap.
//
// Browsers open the audio device only inside a gesture, and the clips arrive
// after the first screen, so the first scene's opening sound is asked for
// before either: a clip asked for too early waits, and is heard at the first
// gesture or when it arrives, unless its scene has ended by then.

export class SoundBoard {
  constructor(knownClips) {
    this.known = new Set(knownClips);
    this.clips = new Map();
    this.context = null;
    this.decoder = null;
    this.waiting = [];
    this.heard = [];              // clips started, for the tests
  }

  // Decoding needs no audio device: an offline context decodes before any gesture.
  decoderContext() {
    if (!this.decoder) {
      const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
      this.decoder = Offline ? new Offline(1, 1, 44100) : null;
    }
    return this.decoder;
  }

  async decode(name, bytes) {
    const decoder = this.decoderContext();
    if (!decoder) return;
    this.clips.set(name, await decoder.decodeAudioData(bytes));
    this.flush();
  }

  // Called in every gesture's handler.
  resume() {
    if (!this.context) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      this.context = new AudioContextClass();
    }
    if (this.context.state === "running") this.flush();
    else this.context.resume().then(() => this.flush(), () => {});
  }

  // A new scene: what the last one asked for and could not play yet is no longer wanted.
  sceneChanged() {
    this.waiting = [];
  }

  play(name, volume) {
    if (!this.known.has(name)) {
      console.warn(`PédiaChir : son « ${name} » inconnu (aucun fichier assets/sounds/${name}.mp3)`);
      return;
    }
    if (this.playable(name)) this.start(name, volume);
    else this.waiting.push({ name, volume });
  }

  playable(name) {
    return this.context !== null && this.context.state === "running" && this.clips.has(name);
  }

  flush() {
    const still = [];
    for (const request of this.waiting) {
      if (this.playable(request.name)) this.start(request.name, request.volume);
      else still.push(request);
    }
    this.waiting = still;
  }

  start(name, volume) {
    const source = this.context.createBufferSource();
    source.buffer = this.clips.get(name);
    const gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(this.context.destination);
    source.start();
    this.heard.push(name);
  }
}
