#pragma once
// The scenes and templates the app knows, registered at start-up.
#include <string>

namespace Beatbound {

void RegisterScenes();
// The scene a launch without --scene or --play opens: "SplashScreen".
std::string FirstScene();

}  // namespace Beatbound
