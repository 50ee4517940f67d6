/*
 * Checks the tween shortcuts for UI components against small local types instead of the real UI
 * kit. The shortcuts work through accessors such as alpha() and SetAlpha(), so a type with the
 * same member shapes is enough. One test plays them to their end values, the other destroys the
 * target half-way.
 */
#include "TweenFixture.h"

using namespace Engine;

namespace {

// Stand-ins with the member shapes of the UI kit's components.
struct Group final : Component {
    float a = 1;
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
};
struct Image final : Component {
    Color c{1, 0.5f, 0.25f, 1};
    float fill = 0;
    Vector2 anchored{};
    const Color& color() const { return c; }
    void SetColor(Color v) { c = v; }
    float fillAmount() const { return fill; }
    void SetFillAmount(float v) { fill = v; }
    Vector2 anchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 v) { anchored = v; }
};

}  // namespace

TEST_F(TweenTest, UiShortcutsReachTheirEndValues) {
    GameObject& o = GameObject::Create("ui");
    Group& group = o.AddComponent<Group>();
    Image& image = o.AddComponent<Image>();
    Image& tinted = o.AddComponent<Image>();
    // Linear easing makes the value at half time easy to predict; the default curve would be
    // further along.
    Tween::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
    Tween::Fade(image, 0.5f, 0.5f);
    Tween::ColorTo(tinted, Color(0, 0, 1, 0), 0.5f).SetEase(Ease::Linear);
    Tween::AnchoredPosition(image, {10, -20}, 0.5f);
    Tween::FillAmount(image, 1, 0.5f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(group.a, 0.5f);
    // Half-way from 0.25 to 1 is 0.625.
    EXPECT_FLOAT_EQ(tinted.c.b, 0.625f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(group.a, 0);
    // Group fades through alpha(), while Image has only a colour, so there the fade changes its
    // alpha alone.
    EXPECT_EQ(image.c, Color(1, 0.5f, 0.25f, 0.5f)) << "a fade through color() keeps the colour";
    EXPECT_EQ(tinted.c, Color(0, 0, 1, 0));
    EXPECT_EQ(image.anchored, Vector2(10, -20));
    EXPECT_FLOAT_EQ(image.fill, 1);
}

TEST_F(TweenTest, UiShortcutsDieWithTheirComponentsObject) {
    GameObject& o = GameObject::Create("ui");
    Group& group = o.AddComponent<Group>();
    bool killed = false;
    Tween::Fade(group, 0, 1.0f).OnKill([&] { killed = true; });
    Play(0.25f);
    GameObject::Destroy(o);
    Play(0.125f);
    EXPECT_TRUE(killed);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}
