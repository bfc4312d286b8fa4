// The Web Audio backend's browser half, linked into the page's module (--js-library): one
// AudioContext, a gain for the music and one for the effects, buffers decoded by the browser from
// the page's files. Browsers start a context suspended until the page is touched or a key is
// pressed: the first such input unlocks it; effects asked for before then are not played, the
// music starts then. A hidden page's context is suspended, so nothing sounds and no audio thread runs.

mergeInto(LibraryManager.library, {
  $WebAudio: {
    context: null,
    musicGain: null,
    effectsGain: null,
    buffers: null,  // a Map: path -> {buffer, failed, waiting: [callbacks run once decoded]}
    effects: null,  // a Map: id -> track
    music: null,         // the track of the music asked for, or null
    effectsPaused: false,
    unlocked: false,
    listeners: [],

    running: function() {
      return WebAudio.context !== null && WebAudio.context.state === 'running';
    },

    // The buffer entry of path, its decoding started on first use.
    entry: function(path) {
      var found = WebAudio.buffers.get(path);
      if (found) return found;
      var entry = {buffer: null, failed: false, waiting: []};
      WebAudio.buffers.set(path, entry);
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        entry.failed = true;
        console.warn('Audio: cannot read ' + path);
        return entry;
      }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      WebAudio.context.decodeAudioData(copy).then(function(buffer) {
        entry.buffer = buffer;
        var waiting = entry.waiting;
        entry.waiting = [];
        waiting.forEach(function(run) { run(); });
      }, function() {
        entry.failed = true;
        entry.waiting = [];
        console.warn('Audio: the browser cannot decode ' + path);
      });
      return entry;
    },

    // Where a track is in its buffer now, in seconds of the buffer.
    position: function(track) {
      if (!track.source) return track.offset;
      var at = track.offset + (WebAudio.context.currentTime - track.startedAt) * track.pitch;
      var length = track.source.buffer.duration;
      return track.loop ? at % length : Math.min(at, length);
    },

    // Starts the track from its offset, when its buffer is decoded and sound is unlocked.
    start: function(track, output) {
      var entry = WebAudio.entry(track.path);
      if (!entry.buffer) {
        if (!entry.failed) entry.waiting.push(function() { WebAudio.resume(track, output); });
        return;
      }
      var context = WebAudio.context;
      var source = context.createBufferSource();
      source.buffer = entry.buffer;
      source.loop = track.loop;
      source.playbackRate.value = track.pitch;
      var chain = source;
      if (track.pan !== 0 && context.createStereoPanner) {
        var panner = context.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, track.pan));
        chain.connect(panner);
        chain = panner;
      }
      var gain = context.createGain();
      gain.gain.value = track.gain;
      chain.connect(gain);
      gain.connect(output);
      source.onended = function() {
        if (track.source !== source) return;
        track.source = null;
        track.ended = true;
        if (track.id) WebAudio.effects.delete(track.id);
      };
      track.source = source;
      track.output = gain;
      track.startedAt = context.currentTime;
      source.start(0, track.offset);
    },

    // Starts a track that should sound now and does not yet.
    resume: function(track, output) {
      if (track.source || track.ended || track.paused || !WebAudio.running()) return;
      if (track.id && (WebAudio.effectsPaused || !WebAudio.effects.has(track.id))) return;
      if (!track.id && WebAudio.music !== track) return;
      WebAudio.start(track, output);
    },

    // Stops a track's sound, remembering where it was.
    hold: function(track) {
      if (!track.source) return;
      track.offset = WebAudio.position(track);
      var source = track.source;
      track.source = null;
      source.onended = null;
      source.stop();
      track.output.disconnect();
    },

    resumeMusic: function() {
      if (WebAudio.music) WebAudio.resume(WebAudio.music, WebAudio.musicGain);
    },

    // Sound may play from the first touch or key on.
    unlock: function() {
      var context = WebAudio.context;
      if (!context || WebAudio.unlocked || document.visibilityState !== 'visible') return;
      context.resume();
    },

    stateChanged: function() {
      if (!WebAudio.running()) return;
      if (!WebAudio.unlocked) {
        WebAudio.unlocked = true;
        WebAudio.listeners.forEach(function(l) { window.removeEventListener(l.type, l.run, true); });
        WebAudio.listeners = [];
      }
      WebAudio.resumeMusic();
      if (!WebAudio.effectsPaused)
        WebAudio.effects.forEach(function(track) { WebAudio.resume(track, WebAudio.effectsGain); });
    },

    visibilityChanged: function() {
      var context = WebAudio.context;
      if (!context || !WebAudio.unlocked) return;
      if (document.visibilityState === 'hidden') {
        context.suspend();
      } else {
        context.resume();
      }
    },
  },

  icicle_audio_open__deps: ['$WebAudio'],
  icicle_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      console.warn('Audio: this browser has no Web Audio; playing without sound');
      return;
    }
    var context = new Context();
    WebAudio.context = context;
    WebAudio.buffers = new Map();
    WebAudio.effects = new Map();
    WebAudio.musicGain = context.createGain();
    WebAudio.musicGain.connect(context.destination);
    WebAudio.effectsGain = context.createGain();
    WebAudio.effectsGain.connect(context.destination);
    context.onstatechange = WebAudio.stateChanged;
    // Browsers count these as the user's own gesture, which may start sound.
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function(type) {
      var l = {type: type, run: WebAudio.unlock};
      window.addEventListener(type, l.run, true);
      WebAudio.listeners.push(l);
    });
    document.addEventListener('visibilitychange', WebAudio.visibilityChanged);
    Module['audio'] = WebAudio;  // for the browser's tools: the context, the gains, the buffers
    WebAudio.stateChanged();
  },

  icicle_audio_close__deps: ['$WebAudio'],
  icicle_audio_close: function() {
    var context = WebAudio.context;
    if (!context) return;
    WebAudio.effects.forEach(WebAudio.hold);
    WebAudio.effects.clear();
    if (WebAudio.music) WebAudio.hold(WebAudio.music);
    WebAudio.music = null;
    WebAudio.listeners.forEach(function(l) { window.removeEventListener(l.type, l.run, true); });
    WebAudio.listeners = [];
    document.removeEventListener('visibilitychange', WebAudio.visibilityChanged);
    context.onstatechange = null;
    context.close();
    WebAudio.context = null;
    WebAudio.buffers.clear();
  },

  icicle_audio_load__deps: ['$WebAudio'],
  icicle_audio_load: function(path) {
    if (WebAudio.context) WebAudio.entry(UTF8ToString(path));
  },

  icicle_audio_unload__deps: ['$WebAudio'],
  icicle_audio_unload: function(path) {
    if (!WebAudio.context) return;
    var name = UTF8ToString(path);
    WebAudio.effects.forEach(function(track, id) {
      if (track.path !== name) return;
      WebAudio.hold(track);
      WebAudio.effects.delete(id);
    });
    WebAudio.buffers.delete(name);
  },

  icicle_audio_play_music__deps: ['$WebAudio'],
  icicle_audio_play_music: function(path, loop) {
    if (!WebAudio.context) return;
    if (WebAudio.music) WebAudio.hold(WebAudio.music);
    WebAudio.music = {path: UTF8ToString(path), loop: loop !== 0, pitch: 1, pan: 0, gain: 1, offset: 0,
                      source: null, paused: false, ended: false};
    WebAudio.resume(WebAudio.music, WebAudio.musicGain);
  },

  icicle_audio_stop_music__deps: ['$WebAudio'],
  icicle_audio_stop_music: function() {
    if (WebAudio.music) WebAudio.hold(WebAudio.music);
    WebAudio.music = null;
  },

  icicle_audio_pause_music__deps: ['$WebAudio'],
  icicle_audio_pause_music: function(paused) {
    var music = WebAudio.music;
    if (!music) return;
    music.paused = paused !== 0;
    if (music.paused)
      WebAudio.hold(music);
    else
      WebAudio.resume(music, WebAudio.musicGain);
  },

  icicle_audio_music_ended__deps: ['$WebAudio'],
  icicle_audio_music_ended: function() {
    return WebAudio.music && WebAudio.music.ended ? 1 : 0;
  },

  icicle_audio_set_volumes__deps: ['$WebAudio'],
  icicle_audio_set_volumes: function(music, effects) {
    if (!WebAudio.context) return;
    WebAudio.musicGain.gain.value = music;
    WebAudio.effectsGain.gain.value = effects;
  },

  icicle_audio_play_effect__deps: ['$WebAudio'],
  icicle_audio_play_effect: function(path, id, loop, pitch, pan, gain) {
    // Before the first touch a browser would hold the sound and play it later, out of place.
    if (!WebAudio.running() || WebAudio.effectsPaused) return 0;
    var name = UTF8ToString(path);
    if (WebAudio.entry(name).failed) return 0;
    var track = {id: id, path: name, loop: loop !== 0, pitch: pitch > 0 ? pitch : 1, pan: pan, gain: gain,
                 offset: 0, source: null, paused: false, ended: false};
    WebAudio.effects.set(id, track);
    WebAudio.resume(track, WebAudio.effectsGain);
    return 1;
  },

  icicle_audio_stop_effect__deps: ['$WebAudio'],
  icicle_audio_stop_effect: function(id) {
    if (!WebAudio.context) return;
    var track = WebAudio.effects.get(id);
    if (!track) return;
    WebAudio.hold(track);
    WebAudio.effects.delete(id);
  },

  icicle_audio_pause_effects__deps: ['$WebAudio'],
  icicle_audio_pause_effects: function(paused) {
    if (!WebAudio.context) return;
    WebAudio.effectsPaused = paused !== 0;
    WebAudio.effects.forEach(function(track) {
      if (WebAudio.effectsPaused)
        WebAudio.hold(track);
      else
        WebAudio.resume(track, WebAudio.effectsGain);
    });
  },
});
