// Pieces SDL 2.26's browser audio expects from a newer emscripten runtime than Debian's 3.1.6.
// Browsers start an audio context only inside a gesture: resume it on the first key, click or touch.
function autoResumeAudioContext(context) {
  if (typeof document === 'undefined') return;
  const resume = () => {
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'suspended') {
      for (const e of ['keydown', 'mousedown', 'pointerdown', 'touchstart', 'touchend']) document.removeEventListener(e, resume, true);
    }
  };
  for (const e of ['keydown', 'mousedown', 'pointerdown', 'touchstart', 'touchend']) document.addEventListener(e, resume, true);
}

// SDL's audio callback goes through dynCall, which 3.1.6 leaves out unless asked for by name.
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}
