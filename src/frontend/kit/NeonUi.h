#pragma once
// The menu's neon look in one place: the palette and small builders for panels, labels, icons and
// buttons, so every screen is laid out from the same few calls.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Engine {
struct UiSprite;
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Tonvale::NeonUi {

// Palette.
inline constexpr Engine::Color kBackdropTop = Engine::Color::Hex(0x1a0b3d);
inline constexpr Engine::Color kBackdropBottom = Engine::Color::Hex(0x07031a);
inline constexpr Engine::Color kPanel = Engine::Color::Hex(0x1c1240, 0.92f);
inline constexpr Engine::Color kCell = Engine::Color::Hex(0x24164f, 0.95f);
inline constexpr Engine::Color kPink = Engine::Color::Hex(0xff3fd8);
inline constexpr Engine::Color kCyan = Engine::Color::Hex(0x38e8ff);
inline constexpr Engine::Color kViolet = Engine::Color::Hex(0x8a5cff);
inline constexpr Engine::Color kGold = Engine::Color::Hex(0xffd23f);
inline constexpr Engine::Color kDim = Engine::Color::Hex(0x000000, 0.7f);
inline constexpr Engine::Color kMuted = Engine::Color::Hex(0xb9a8e6);
inline constexpr Engine::Color kGenreOff = Engine::Color::Hex(0xf062e4);  // unselected filter text, 4.5:1 on the bar
// The neon pink and violet are too bright under white text: fills that carry it take these deeper
// shades (at least 4.5:1), and violet text on the dark panels takes the lighter one.
inline constexpr int kMinTextSize = 22;  // canvas units: 11 points at the reference scale
inline constexpr Engine::Color kPinkFill = Engine::Color::Hex(0xc8179f);
inline constexpr Engine::Color kVioletFill = Engine::Color::Hex(0x6a3fdc);
inline constexpr Engine::Color kVioletText = Engine::Color::Hex(0xa585ff);

// Icon font code points (UTF-8).
inline constexpr const char* kIconMusic = "\xef\x80\x81";       // U+F001
inline constexpr const char* kIconSearch = "\xef\x80\x82";      // U+F002
inline constexpr const char* kIconHeart = "\xef\x80\x84";       // U+F004
inline constexpr const char* kIconStar = "\xef\x80\x85";        // U+F005
inline constexpr const char* kIconUser = "\xef\x80\x87";        // U+F007
inline constexpr const char* kIconClose = "\xef\x80\x8d";       // U+F00D
inline constexpr const char* kIconCog = "\xef\x80\x93";         // U+F013
inline constexpr const char* kIconPlay = "\xef\x81\x8b";        // U+F04B
inline constexpr const char* kIconPause = "\xef\x81\x8c";       // U+F04C
inline constexpr const char* kIconPlus = "\xef\x81\xa7";        // U+F067
inline constexpr const char* kIconGift = "\xef\x81\xab";        // U+F06B
inline constexpr const char* kIconCart = "\xef\x81\xba";        // U+F07A
inline constexpr const char* kIconHeartEmpty = "\xef\x82\x8a";  // U+F08A
inline constexpr const char* kIconHeadphones = "\xef\x80\xa5";  // U+F025
inline constexpr const char* kIconDiamond = "\xef\x88\x99";     // U+F219
// The coin is the game's coin picture (art/ui/coin.png), not a font glyph: Icon() draws it for
// this marker, so every coin in the menus, shops and popups is the same one.
inline constexpr const char* kIconCoin = "coin";
inline constexpr const char* kIconSpinner = "\xef\x84\x90";       // U+F110
inline constexpr const char* kIconCircle = "\xef\x84\x91";        // U+F111
inline constexpr const char* kIconBall = "\xef\x86\x92";          // U+F192 (dot in circle)
inline constexpr const char* kIconCheck = "\xef\x80\x8c";         // U+F00C
inline constexpr const char* kIconClock = "\xef\x80\x97";         // U+F017
inline constexpr const char* kIconVolumeOff = "\xef\x80\xa6";     // U+F026
inline constexpr const char* kIconVolumeUp = "\xef\x80\xa8";      // U+F028
inline constexpr const char* kIconLock = "\xef\x80\xa3";          // U+F023
inline constexpr const char* kIconAdjust = "\xef\x81\x82";        // U+F042 (half-filled circle)
inline constexpr const char* kIconChevronLeft = "\xef\x81\x93";   // U+F053
inline constexpr const char* kIconChevronRight = "\xef\x81\x94";  // U+F054
inline constexpr const char* kIconQuestion = "\xef\x81\x99";      // U+F059
inline constexpr const char* kIconBan = "\xef\x81\x9e";           // U+F05E
inline constexpr const char* kIconArrowLeft = "\xef\x81\xa0";     // U+F060
inline constexpr const char* kIconArrowRight = "\xef\x81\xa1";    // U+F061
inline constexpr const char* kIconBarChart = "\xef\x82\x80";      // U+F080
inline constexpr const char* kIconSignIn = "\xef\x82\x90";        // U+F090
inline constexpr const char* kIconTrophy = "\xef\x82\x91";        // U+F091
inline constexpr const char* kIconGlobe = "\xef\x82\xac";         // U+F0AC
inline constexpr const char* kIconCaretLeft = "\xef\x83\x99";     // U+F0D9
inline constexpr const char* kIconCaretRight = "\xef\x83\x9a";    // U+F0DA
inline constexpr const char* kIconBolt = "\xef\x83\xa7";          // U+F0E7
inline constexpr const char* kIconFileText = "\xef\x83\xb6";      // U+F0F6
inline constexpr const char* kIconAngleLeft = "\xef\x84\x84";     // U+F104
inline constexpr const char* kIconAngleRight = "\xef\x84\x85";    // U+F105
inline constexpr const char* kIconMobile = "\xef\x84\x8b";        // U+F10B
inline constexpr const char* kIconGamepad = "\xef\x84\x9b";       // U+F11B
inline constexpr const char* kIconPlayCircle = "\xef\x85\x84";    // U+F144
inline constexpr const char* kIconThumbsUp = "\xef\x85\xa4";      // U+F164
inline constexpr const char* kIconCard = "\xef\x8a\xbb";          // U+F2BB (address card)
inline constexpr const char* kIconTrash = "\xef\x87\xb8";         // U+F1F8

// A full-screen canvas on its own root object.
Engine::Canvas& MakeCanvas(std::string name, int sortOrder);
// An element under parent: a fixed box at an anchor point; offset is its centre from the anchor.
Engine::RectTransform& Box(std::string name, Engine::Transform& parent, Engine::Vector2 at, Engine::Vector2 size,
                           Engine::Vector2 offset = {});
// An element stretched over its parent with insets.
Engine::RectTransform& Fill(std::string name, Engine::Transform& parent, float left = 0, float bottom = 0,
                            float right = 0, float top = 0);
// A rounded panel image (radius 0: a plain rectangle).
Engine::Image& Panel(Engine::RectTransform& rect, Engine::Color color, int radius = 24);
// A soft glow behind a rounded rectangle.
Engine::Image& Glow(Engine::RectTransform& rect, Engine::Color color, int radius = 24);
// A neon stroke along a rounded rectangle's edge; it catches no touches.
Engine::Image& NeonEdge(Engine::RectTransform& rect, Engine::Color color, int radius = 24, int width = 4);
// A menu screen: a canvas with the backdrop gradient, the safe-area panel and, on it, a stretched
// root object for the screen's behaviour.
Engine::GameObject& MakeScreen(std::string canvasName, std::string rootName);
// A label in the current interface language (language tag set so CJK picks its face).
Engine::Text& Label(Engine::RectTransform& rect, std::string_view text, int size, Engine::Color color,
                    bool centred = true);
// A label from the text table (row), kept localised by AutoTranslate.
Engine::Text& Localised(Engine::RectTransform& rect, int row, int size, Engine::Color color, bool centred = true);
// An icon-font glyph; kIconCoin: the coin picture, size units square (the label stays empty).
Engine::Text& Icon(Engine::RectTransform& rect, const char* glyph, int size, Engine::Color color);
// The coin picture as a sprite (a gold disc when the picture is missing), loaded once.
const Engine::UiSprite& CoinSprite();
// An image of the coin filling rect.
Engine::Image& CoinImage(Engine::RectTransform& rect);
// A rounded button with a neon outline.
Engine::Button& MakeButton(Engine::RectTransform& rect, Engine::Color fill, Engine::Color outline, int radius = 24);
// Sets the text's language tag to the interface language.
void ApplyLanguage(Engine::Text& text);
// The interface language reads right to left (Persian).
bool IsRightToLeft();

}  // namespace Tonvale::NeonUi
