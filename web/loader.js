// Starts the game in the page: the player's folder in IndexedDB (kept across reloads), the
// command line from the page's settings and a few address parameters, sound on the first tap,
// and the folder written back to IndexedDB while the game runs and when the page goes away.
'use strict';
(function () {
  const dataDir = '/data';
  const status = document.getElementById('status');
  // Address parameters that may change the game's start; anything else in the address is ignored
  // (a shared link cannot point the game at another server or folder).
  const allowed = {
    autoplay: /^(perfect|good|miss:[0-9]{1,4})$/,
    'autoplay-continue': /^(watch|decline)$/,
    language: /^[A-Za-z_]{2,24}$/,
    'max-seconds': /^[0-9]{1,5}(\.[0-9]{1,3})?$/,
    report: /^\/[A-Za-z0-9_.-]{1,64}$/,
    'dump-ui': /^\/[A-Za-z0-9_.-]{1,64}$/,
  };

  function commandLine(config) {
    const args = ['--data-dir', dataDir];
    const origin = window.location.origin + '/';
    args.push('--server', config.server || origin);
    if (config.leaderboard) args.push('--leaderboard', config.leaderboard);
    const params = new URLSearchParams(window.location.search);
    for (const [name, value] of params) {
      if (allowed[name] && allowed[name].test(value)) args.push('--' + name, value);
    }
    return args;
  }

  // One write-back at a time; a write asked for meanwhile runs once the current one is done.
  let syncing = false;
  let again = false;
  function persist(done) {
    if (syncing) { again = true; if (done) setTimeout(() => persist(done), 50); return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn('[Web] saving the player folder failed: ' + err);
      if (again) { again = false; persist(); }
      if (done) done(err);
    });
  }

  // Browsers start audio only inside a gesture: the first tap or key resumes SDL's audio context.
  function unlockAudio() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') {
      const latency = (sdl.audioContext.outputLatency || sdl.audioContext.baseLatency || 0) * 1000;
      console.log('[Web] audio running, output latency ' + latency.toFixed(1) + ' ms');
      for (const e of ['pointerdown', 'touchend', 'keydown']) window.removeEventListener(e, unlockAudio, true);
    }
  }
  for (const e of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(e, unlockAudio, true);

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The loader's progress until the game starts; the game draws its own loading screens after.
    setStatus: (text) => {
      if (Module.gameStarted) text = '';
      status.textContent = text;
      status.style.display = text ? 'block' : 'none';
    },
    preRun: [function () {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      Module.addRunDependency('player-folder');
      FS.syncfs(true, (err) => {
        if (err) console.warn('[Web] reading the player folder failed: ' + err);
        Module.removeRunDependency('player-folder');
      });
    }],
    onRuntimeInitialized: function () {
      fetch('config.json', { cache: 'no-store' })
        .then((r) => (r.ok ? r.json() : {}))
        .catch(() => ({}))
        .then((config) => {
          Module.gameStarted = true;
          Module.setStatus('');
          const args = commandLine(config);
          console.log('[Web] starting: ' + args.join(' '));
          Module.startedAt = performance.now();
          Module.callMain(args);
          setInterval(persist, 2000);
        });
    },
    onGameStopped: function (code) {
      persist(() => {
        Module.gameStoppedCode = code;
        console.log('[Web] game stopped: ' + code);
      });
    },
    persist: persist,
  };
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  window.addEventListener('pagehide', () => persist());
})();
