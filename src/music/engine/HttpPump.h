#pragma once
// HTTP requests move only when Http::Pump runs; the content store makes sure it runs once per
// frame (a before-update hook of the world, installed once per process).
namespace Tonvale::BeatAudio {

void EnsureHttpPump();

}  // namespace Tonvale::BeatAudio
