// Beats of an audio file by Essentia's multi-feature tracker (essentia.js, Essentia in WebAssembly):
// the reference of the real-music set. Decodes with sox to 44.1 kHz mono float, runs
// RhythmExtractor2013(signal, 208, 'multifeature', 40) and prints its ticks, one time (s) a line.
// usage: NODE_PATH=DIR/node_modules node essentia-beats.js AUDIO
'use strict';
const { execFileSync } = require('child_process');
const { Essentia, EssentiaWASM } = require('essentia.js');

const audio = process.argv[2];
if (!audio) {
  process.stderr.write('usage: node essentia-beats.js AUDIO\n');
  process.exit(2);
}
// execFileSync passes the path as one argument: no shell reads it.
const raw = execFileSync('sox', [audio, '-r', '44100', '-c', '1', '-b', '32', '-e', 'float', '-t', 'raw', '-'],
                         { maxBuffer: 1 << 30 });
const samples = new Float32Array(raw.buffer, raw.byteOffset, Math.floor(raw.length / 4));
const essentia = new Essentia(EssentiaWASM);
const result = essentia.RhythmExtractor2013(essentia.arrayToVector(samples), 208, 'multifeature', 40);
const ticks = essentia.vectorToArray(result.ticks);
process.stdout.write(Array.from(ticks, (t) => t.toFixed(4)).join('\n') + '\n');
