#pragma once
// The recipes of every packaged sound, looked up by the name the game plays it under.
#include <memory>
#include <string>

#include "SoundSynth.h"

namespace Tonvale::AssetGen {

// Renders the sound called `name`; nothing for a name that no recipe makes.
std::unique_ptr<SoundBuffer> RenderNamed(const std::string& name);

// The looping menu track (stereo, seamless).
std::unique_ptr<SoundBuffer> RenderMenuMusic();

}  // namespace Tonvale::AssetGen
