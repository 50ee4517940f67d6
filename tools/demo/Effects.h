#pragma once
// Whole-stem effects of the mix: room reverb, tempo echo, kick ducking, master limiting.
#include <vector>

#include "demo/StereoBuffer.h"

namespace Demo {

// Replaces the send signal by its reverb (a Schroeder-Moorer room: eight damped combs and four
// all-passes per side, the right side slightly longer for width). roomSize and damping are 0..1.
void ApplyReverb(StereoBuffer& send, float roomSize, float damping);

// Replaces the send signal by its ping-pong echo, each repeat darker than the last.
void ApplyEcho(StereoBuffer& send, double delaySeconds, float feedback);

// Multiplies the stem by a gain that dips after every kick (the pumping of dance music).
void ApplyDucking(StereoBuffer& stem, const std::vector<double>& kickTimes, float depth);

// Level of the loud passages (RMS of the upper windows), so quiet parts do not skew the balance.
float ActiveLevel(const StereoBuffer& stem);

// Brings the mix to a steady loudness and soft-limits the peaks below full scale.
void MasterLimit(StereoBuffer& mix);

}  // namespace Demo
