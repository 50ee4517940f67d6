#pragma once
// The sound-effects and music switches every settings screen offers, in one place: flipping one
// stores it and tells whoever plays (the sound controller, and the play scene's music).
namespace Tonvale::SoundSwitches {

inline constexpr int kTextOn = 60, kTextOff = 61;

// Flips the stored sound setting; the sound controller mutes or un-mutes the effects.
void FlipSound();
// Flips the stored music setting; the menu music fades in from silence or out over 0.3 s, and the
// play scene's music follows the setting.
void FlipMusic();
// Row 60 (on) or 61 (off) of the text table.
int CaptionRow(bool on);

}  // namespace Tonvale::SoundSwitches
