#pragma once
// The scene "UI Gallery": every part of the UI kit on one screen (a line in each of the game's
// sixteen languages, icons, button, toggle, slider, text input, radial fill and a scrolling
// recycling list), at the 1080×1920 reference.
namespace Engine {

void RegisterUiGalleryScene();
// Builds the gallery into the active scene (the scene builder calls this).
void BuildUiGallery();

}  // namespace Engine
