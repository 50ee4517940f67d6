/*
 * Turns a recipe into a finished stereo song, or into its notes alone. Both paths resolve the
 * genre and compose the score with the same arguments, and Describe fills in the common fields, so
 * the notes match the audio. Render then draws this song's variation of the sounds, plays the
 * events into one buffer per stem, balances the stems against the drums, ducks some of them under
 * the kick, and adds echo, reverb and the finishing stages. One Rng runs through the whole render,
 * so an added or removed draw shifts the random values after it.
 */
#include "demo/SongSynth.h"

#include <algorithm>
#include <cmath>

#include "demo/Composer.h"
#include "demo/DrumKit.h"
#include "demo/Effects.h"
#include "demo/Filters.h"
#include "demo/Rng.h"
#include "demo/StereoBuffer.h"
#include "demo/ToneVoice.h"

namespace Demo {
namespace {

// The values index kStemLevels, kReverbSends and the stems in Render, so the order here and there
// must match.
enum Stem : size_t { kDrums, kBass, kChords, kPad, kArp, kLead, kStemCount };

// Loudness of each stem relative to the drums, in dB; the mix is balanced by measurement, so a
// patch change never buries the melody.
constexpr float kStemLevels[kStemCount] = {0.0f, -2.5f, -8.0f, -13.0f, -13.0f, -4.5f};
constexpr float kReverbSends[kStemCount] = {0.0f, 0.0f, 0.35f, 0.7f, 0.45f, 0.4f};

struct DrumPlacement {
    int note;
    float pan;
    float gain;
    float send;  // share that goes to the room
};
constexpr DrumPlacement kDrumPlacements[] = {
    {kKick, 0.0f, 1.0f, 0.0f},     {kSnare, 0.05f, 0.8f, 0.5f},    {kClap, -0.05f, 0.7f, 0.6f},
    {kRim, 0.1f, 0.5f, 0.3f},      {kClosedHat, 0.3f, 0.3f, 0.1f}, {kOpenHat, 0.35f, 0.28f, 0.2f},
    {kHighTom, -0.3f, 0.7f, 0.4f}, {kMidTom, 0.0f, 0.7f, 0.4f},    {kLowTom, 0.3f, 0.75f, 0.4f},
    {kCrash, -0.35f, 0.35f, 0.3f}, {kShaker, 0.4f, 0.2f, 0.1f},
};

const DrumPlacement& PlacementOf(int note) {
    for (const DrumPlacement& p : kDrumPlacements)
        if (p.note == note) return p;
    // A drum without a row gets the kick's placement: centre, full gain, no room.
    return kDrumPlacements[0];
}

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// The same patch sounds a little different in every song.
Patch Vary(const Patch& base, Rng& rng) {
    Patch p = base;
    // The draws must stay in this order and number, because the same generator goes on to the next
    // patch. Factors keep zeros at zero: a patch without envCutoff, detune or modulation does not
    // gain any.
    const float cutoffScale = static_cast<float>(rng.Uniform(0.75, 1.3));
    p.cutoff *= cutoffScale;
    p.envCutoff *= static_cast<float>(rng.Uniform(0.7, 1.3));
    p.detuneCents *= static_cast<float>(rng.Uniform(0.7, 1.3));
    p.filterDecay *= static_cast<float>(rng.Uniform(0.8, 1.25));
    p.decay *= static_cast<float>(rng.Uniform(0.85, 1.2));
    p.fmIndex *= static_cast<float>(rng.Uniform(0.8, 1.2));
    p.vibratoRate *= static_cast<float>(rng.Uniform(0.9, 1.1));
    return p;
}

DrumCharacter Vary(const DrumCharacter& base, Rng& rng) {
    DrumCharacter c = base;
    c.kickPitch *= static_cast<float>(rng.Uniform(0.9, 1.12));
    c.kickDecay *= static_cast<float>(rng.Uniform(0.85, 1.2));
    c.snareTone *= static_cast<float>(rng.Uniform(0.9, 1.15));
    c.snareDecay *= static_cast<float>(rng.Uniform(0.85, 1.2));
    c.hatDecay *= static_cast<float>(rng.Uniform(0.8, 1.3));
    c.brightness *= static_cast<float>(rng.Uniform(0.9, 1.1));
    return c;
}

void MixDrum(const std::vector<float>& sound, const NoteEvent& e, const DrumPlacement& place, StereoBuffer& dry,
             StereoBuffer& send) {
    const size_t start = static_cast<size_t>(e.time * kSampleRate);
    // Equal-power pan: -1..1 becomes an angle of 0..90 degrees. At the centre both sides get 0.707
    // x 1.41, about 1; a closed hat at 0.3 gets about 0.74 left and 1.20 right.
    const float angle = (place.pan + 1.0f) * 0.25f * 3.14159265f;
    const float level = e.velocity * e.velocity * place.gain;
    const float l = std::cos(angle) * level * 1.41f, r = std::sin(angle) * level * 1.41f;
    // Only dry is tested for its length, so send must be at least as long. A sound that runs past
    // the end of the song is cut off.
    for (size_t i = 0; i < sound.size() && start + i < dry.Frames(); ++i) {
        const float s = sound[i];
        dry.left[start + i] += s * l;
        dry.right[start + i] += s * r;
        send.left[start + i] += s * l * place.send;
        send.right[start + i] += s * r * place.send;
    }
}

void ApplyGain(StereoBuffer& b, float gain) {
    for (float& v : b.left) v *= gain;
    for (float& v : b.right) v *= gain;
}

void AddInto(StereoBuffer& into, const StereoBuffer& from, float gain) {
    for (size_t i = 0; i < into.Frames(); ++i) {
        into.left[i] += from.left[i] * gain;
        into.right[i] += from.right[i] * gain;
    }
}

// Dusty tape and vinyl: rolled-off highs, soft saturation and a sparse crackle.
void LofiMaster(StereoBuffer& mix, Rng& rng) {
    OnePole l1, l2, r1, r2;
    for (OnePole* f : {&l1, &l2, &r1, &r2}) f->SetCutoff(4200, kSampleRate);
    for (size_t i = 0; i < mix.Frames(); ++i) {
        float crackle = 0;
        // A chance of 0.0004 per sample at 44100 samples a second is about 18 clicks a second.
        // Click and hiss join after the filters and the tanh, so they keep their full highs.
        if (rng.Chance(0.0004)) crackle = rng.Bipolar() * 0.05f;
        const float hiss = rng.Bipolar() * 0.0025f;
        mix.left[i] = std::tanh(l2.Low(l1.Low(mix.left[i])) * 1.2f) + crackle + hiss;
        mix.right[i] = std::tanh(r2.Low(r1.Low(mix.right[i])) * 1.2f) + crackle * 0.8f + hiss;
    }
}

// The recipe's genre; a pinned tempo narrows its range to that one value (the draws stay the same).
GenreTemplate GenreOf(const SongRecipe& recipe) {
    const auto genres = GenreTemplates();
    GenreTemplate genre = genres[static_cast<size_t>(std::clamp(recipe.genre, 0, static_cast<int>(genres.size()) - 1))];
    if (recipe.bpm > 0) genre.bpmMin = genre.bpmMax = static_cast<float>(recipe.bpm);
    return genre;
}

void Describe(const Score& score, RenderedSong& out) {
    // Appends, so out must come in with empty tracks; events keep the order the score has them in.
    for (const NoteEvent& e : score.events) out.tracks[static_cast<size_t>(e.track)].push_back(e);
    const size_t frames = static_cast<size_t>(std::ceil(score.length * kSampleRate));
    out.sampleRate = kSampleRate;
    out.channels = 2;
    // Taken from the whole frames, not from score.length, so that the length Notes reports is the
    // length of the PCM Render makes.
    out.duration = static_cast<double>(frames) / kSampleRate;
    out.bpm = score.bpm;
    out.key = score.key;
    out.scale = ScaleName(score.scale);
    out.genre = score.genre->name;
}

}  // namespace

RenderedSong SongSynth::Notes() const {
    RenderedSong out;
    const GenreTemplate genre = GenreOf(recipe);  // the score points into it
    Describe(Compose(genre, recipe.seed, recipe.targetSeconds), out);
    return out;
}

RenderedSong SongSynth::Render() const {
    const GenreTemplate genre = GenreOf(recipe);
    const Score score = Compose(genre, recipe.seed, recipe.targetSeconds);
    Rng rng(recipe.seed ^ 0xA5A5F00Dull);

    const size_t frames = static_cast<size_t>(std::ceil(score.length * kSampleRate));
    std::vector<StereoBuffer> stems(kStemCount, StereoBuffer(frames));
    StereoBuffer drumSend(frames);

    const DrumKit kit(Vary(genre.drums, rng), rng.Next());
    const Patch bass = Vary(PatchOf(score.bassPatch), rng);
    const Patch chords = Vary(PatchOf(score.chordPatch), rng);
    const Patch pad = Vary(PatchOf(genre.padLayer), rng);
    // The arpeggio changes to Bell when the chords already use Pluck, so the two layers stay
    // apart.
    const Patch arp = Vary(PatchOf(score.chordPatch == PatchId::Pluck ? PatchId::Bell : PatchId::Pluck), rng);
    const Patch lead = Vary(PatchOf(score.leadPatch), rng);

    RenderedSong out;
    Describe(score, out);
    std::vector<double> kickTimes;
    int chordVoice = 0;
    for (const NoteEvent& e : score.events) {
        ToneNote note{e.time, e.duration, e.note, e.velocity, 0.0f, rng.Next()};
        switch (e.track) {
            case Track::Drums:
                if (e.note == kKick) kickTimes.push_back(e.time);
                MixDrum(kit.Sound(e.note), e, PlacementOf(e.note), stems[kDrums], drumSend);
                break;
            case Track::Bass: RenderTone(bass, note, stems[kBass]); break;
            case Track::Chords:
                note.pan = (chordVoice++ % 2 == 0) ? -0.25f : 0.25f;
                if (e.arp)
                    RenderTone(arp, note, stems[kArp]);
                else if (e.pad)
                    RenderTone(pad, note, stems[kPad]);
                else
                    RenderTone(chords, note, stems[kChords]);
                break;
            case Track::Melody: RenderTone(lead, note, stems[kLead]); break;
            case Track::Count: break;
        }
    }

    // Balance: every stem to its level relative to the drums.
    const float drumLevel = std::max(ActiveLevel(stems[kDrums]), 1e-4f);
    for (size_t s = 0; s < kStemCount; ++s) {
        const float level = ActiveLevel(stems[s]);
        // Skips unused stems, whose level would divide by zero.
        if (level <= 0) continue;
        // For example drums at 0.2 and bass at 0.1: -2.5 dB is a factor of 0.75, so the gain is
        // 0.2 x 0.75 / 0.1 = 1.5.
        const float gain = s == kDrums ? 1.0f : drumLevel * DbToGain(kStemLevels[s]) / level;
        ApplyGain(stems[s], gain);
        if (s == kDrums) ApplyGain(drumSend, gain);
    }
    // Ducking follows the balance, or the dips would lower the measured levels. It comes before
    // the sends, so what these stems feed into the reverb dips as well. The lead is left alone.
    for (size_t s : {kBass, kChords, kPad, kArp}) ApplyDucking(stems[s], kickTimes, genre.sidechain);

    StereoBuffer mix(frames);
    StereoBuffer room(frames);
    AddInto(room, drumSend, 0.6f);
    for (size_t s = 0; s < kStemCount; ++s) {
        AddInto(mix, stems[s], 1.0f);
        if (kReverbSends[s] > 0) AddInto(room, stems[s], kReverbSends[s]);
    }
    StereoBuffer echo = stems[kLead];
    AddInto(echo, stems[kArp], 0.5f);
    // Three quarters of a beat: 0.375 s at 120 bpm.
    ApplyEcho(echo, 0.75 * 60.0 / score.bpm, 0.38f);
    AddInto(mix, echo, genre.echo * 0.5f);
    AddInto(room, echo, 0.2f);
    ApplyReverb(room, 0.55f + 0.4f * genre.reverb, 0.5f);
    AddInto(mix, room, 0.5f + genre.reverb);

    OnePole rumbleL, rumbleR;  // nothing below 25 Hz reaches a phone speaker; take it out of the headroom
    rumbleL.SetCutoff(25, kSampleRate);
    rumbleR.SetCutoff(25, kSampleRate);
    for (size_t i = 0; i < frames; ++i) {
        mix.left[i] = rumbleL.High(mix.left[i]);
        mix.right[i] = rumbleR.High(mix.right[i]);
    }
    // Before the fade, so the hiss and crackle end in silence too.
    if (genre.lofi) LofiMaster(mix, rng);
    // Fade the last 1.5 s so the tail ends in silence.
    const size_t fade = std::min(frames, static_cast<size_t>(1.5 * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        // Counts from the end: the last frame gets 0 and the gain rises going back. A song shorter
        // than 1.5 s fades over its whole length.
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        mix.left[frames - 1 - i] *= g;
        mix.right[frames - 1 - i] *= g;
    }
    MasterLimit(mix);

    out.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        out.samples[2 * i] = mix.left[i];
        out.samples[2 * i + 1] = mix.right[i];
    }
    return out;
}

}  // namespace Demo
