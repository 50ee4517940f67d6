#pragma once
namespace Engine {

// The two full-screen ad kinds; banners are handled apart.
enum class AdKind { RewardedVideo, Interstitial };

}  // namespace Engine
