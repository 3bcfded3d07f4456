// Sound effects through WebAudio: each clip decoded once, each play a new
// source with its own gain, so that one-shots overlap.

export class SoundBoard {
  constructor(knownClips) {
    this.known = new Set(knownClips);
    this.clips = new Map();
    this.context = undefined;
  }

  // Opening the audio device takes tens of milliseconds: not before the first screen.
  audio() {
    if (this.context === undefined) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      this.context = AudioContextClass ? new AudioContextClass() : null;
    }
    return this.context;
  }

  async decode(name, bytes) {
    if (!this.audio()) return;
    this.clips.set(name, await this.context.decodeAudioData(bytes));
  }

  // Browsers start audio suspended until the learner's first gesture.
  resume() {
    if (this.audio() && this.context.state !== "running") this.context.resume().catch(() => {});
  }

  // Before the audio device is open (the first screen, before any gesture) nothing could be heard.
  play(name, volume) {
    if (!this.context) return;
    const clip = this.clips.get(name);
    if (!clip) {
      // A clip still on its way is skipped: a late one-shot would not match the screen.
      if (!this.known.has(name)) console.warn(`PédiaChir : son « ${name} » inconnu (aucun fichier assets/sounds/${name}.wav)`);
      return;
    }
    const source = this.context.createBufferSource();
    source.buffer = clip;
    const gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(this.context.destination);
    source.start();
  }
}
