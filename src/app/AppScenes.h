#pragma once
// The scenes and templates the app knows, registered at start-up.
#include <string>

namespace Beatbound {

void RegisterScenes();
// "SplashScreen" when the front end is there, else "InGame".
std::string FirstScene();

}  // namespace Beatbound
