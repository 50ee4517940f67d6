/*
 * Fills one row of the song list from a song's state and turns its taps into actions. Bind sets
 * the visible parts and clears what belonged to the previous song, so a row can be given another
 * one. Preview and play taps leave as static events that carry the cell, for Menu_TabMusic to act
 * on, while favourite and removal are handled here. In return Menu_TabMusic announces the song
 * that began to play, and each started cell compares that id with its own to spin or stop.
 */
#include "frontend/music/CellBaiHat.h"

#include <array>
#include <string>
#include <utility>

#include "frontend/music/Menu_TabMusic.h"
#include "frontend/popups/Notice.h"
#include "import/ImportTexts.h"
#include "import/SongImporter.h"
#include "music/OwnSongIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"

namespace Tonvale {

namespace {
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// The first flag that holds names the tag.
struct TagRule {
    bool BeatAudio::Data::SongInfor::*flag;
    int text;
};
// The order is the priority: a song that is both new and trending is tagged as new.
constexpr std::array<TagRule, 4> kTagRules{{
    {&BeatAudio::Data::SongInfor::IsNew, CellBaiHat::kTextNew},
    {&BeatAudio::Data::SongInfor::IsHot, CellBaiHat::kTextHot},
    {&BeatAudio::Data::SongInfor::IsTop, CellBaiHat::kTextTop},
    {&BeatAudio::Data::SongInfor::IsTrend, CellBaiHat::kTextTrend},
}};
}  // namespace

void CellBaiHat::Awake() {
    Engine::Handle<CellBaiHat> self(this);
    // Wraps an action so that a click reaching a destroyed cell does nothing.
    auto on = [self](void (*action)(CellBaiHat&)) {
        return [self, action] {
            if (CellBaiHat* cell = self.Get()) action(*cell);
        };
    };
    const std::pair<Engine::Handle<Engine::Button>*, void (*)(CellBaiHat&)> wiring[] = {
        {&previewButton, [](CellBaiHat& c) { PreviewTapped.Raise(c); }},
        {&playButton,
         [](CellBaiHat& c) {
             // Menu_TabMusic keeps isDownloading set from the tap until the file check ends, so
             // further taps in between are dropped.
             if (!c.isDownloading) PlayTapped.Raise(c);
         }},
        {&favoriteButton, [](CellBaiHat& c) { c.ToggleFavorite(); }},
        {&removeButton, [](CellBaiHat& c) { c.TapRemove(); }},
    };
    for (const auto& [button, action] : wiring)
        if (Engine::Button* b = button->Get()) b->onClick.Subscribe(on(action));
}

void CellBaiHat::Start() {
    Engine::Handle<CellBaiHat> self(this);
    // The subscription lasts from Start to OnDestroy, so a disabled cell still follows the preview
    // and is right when shown again.
    previewStartedToken_ = Menu_TabMusic::PreviewStarted.Subscribe([self](int id) {
        if (CellBaiHat* cell = self.Get()) cell->FollowPreview(id);
    });
}

void CellBaiHat::OnDestroy() {
    // A token of 0 means Start never ran and there is nothing to undo.
    if (previewStartedToken_ != 0) Menu_TabMusic::PreviewStarted.Unsubscribe(previewStartedToken_);
}

void CellBaiHat::OnEnable() {
    if (song) ChooseTag();
}

void CellBaiHat::ChooseTag() {
    // Both are hidden first, so at most one shows afterwards, and neither when the song has no
    // flag set. Callers must have checked that song is set.
    SetActive(tagObject, false);
    SetActive(masteredMark, false);
    if (PlayerStore::HasThreeStars(song->info.Id)) {
        SetActive(masteredMark, true);
        return;
    }
    for (const TagRule& rule : kTagRules) {
        if (!(song->info.*rule.flag)) continue;
        if (Engine::Text* text = tagText.Get()) text->SetText(Localization::Text(rule.text));
        SetActive(tagObject, true);
        return;
    }
}

void CellBaiHat::Bind(std::shared_ptr<SongUserState> state) {
    song = std::move(state);
    // Without a song the row keeps its last look; the tap handlers test song themselves.
    if (!song) return;
    ChooseTag();
    if (Engine::Text* text = nameText.Get()) text->SetText(song->info.Name);
    if (Engine::Text* text = artistText.Get()) text->SetText(song->info.Artist.str());
    ShowProgress(false, 0);
    // This also stops a spin left from the previous song. A row bound to the song now playing
    // spins again only through FollowPreview.
    SetPreviewing(false);
    const int stars = PlayerStore::GetStars(song->info.Id);
    // Two stars, for example, light star1 and star2 and leave star3 off.
    SetActive(star1, stars > 0);
    SetActive(star2, stars > 1);
    SetActive(star3, stars > 2);
    ShowFavorite();
    const bool own = BeatAudio::IsOwnSongId(song->info.Id);
    // A removal asked for on the previous song must not be confirmed on this one.
    removeArmedAt_ = -1;
    if (Engine::Button* remove = removeButton.Get()) remove->gameObject().SetActive(own);
    if (Engine::Image* disc = previewDisc.Get())
        disc->SetColor(own ? Engine::Color::Hex(song->coverBottom) : previewDiscColor);
    Refresh();
}

void CellBaiHat::TapRemove() {
    if (!song || !BeatAudio::IsOwnSongId(song->info.Id)) return;
    const double now = Engine::Time::unscaledTime();
    // A first tap at 10.0 s followed by one at 12.5 s removes the song; a second tap at 13.5 s is
    // 3.5 s late and only asks again. Unscaled time keeps the limit the same when the game's time
    // is slowed or stopped.
    if (removeArmedAt_ < 0 || now - removeArmedAt_ > kRemoveConfirmSeconds) {
        // The tag asks for the second tap.
        removeArmedAt_ = now;
        if (Engine::Text* text = tagText.Get()) text->SetText(Localization::Text(Import::ImportTexts::kRemoveConfirm));
        SetActive(masteredMark, false);
        SetActive(tagObject, true);
        return;
    }
    removeArmedAt_ = -1;
    // The name is copied before the removal, so the notice does not depend on what the song's
    // state holds afterwards.
    const std::string name = song->info.Name;
    Import::SongImporter* importer = Import::SongImporter::Instance();
    if (importer && importer->Remove(song->info.Id))
        if (Notice* notice = Notice::Existing())
            notice->Show(Localization::Text(Import::ImportTexts::kRemoved) + " " + name, 0);
}

void CellBaiHat::Refresh() {
    if (Engine::Button* b = playButton.Get()) b->gameObject().SetActive(true);
}

void CellBaiHat::ShowProgress(bool visible, int percent) {
    if (Engine::Image* image = progressImage.Get()) {
        image->gameObject().SetActive(visible);
        if (Engine::Text* text = progressText.Get()) text->gameObject().SetActive(visible);
        if (visible) {
            // A percent of 45 gives a fill of 0.45 and the text "45 %".
            image->SetFillAmount(static_cast<float>(percent) / 100.0f);
            if (Engine::Text* text = progressText.Get()) text->SetText(std::to_string(percent) + " %");
        }
    }
    // Set even when the optional image is absent, since the play button's guard depends on it.
    isDownloading = visible;
}

void CellBaiHat::SetPreviewing(bool on) {
    if (Engine::Button* button = previewButton.Get()) {
        Engine::Transform& spin = button->transform();
        // Only a spinning button turns back; a still one, as on most calls from Bind, gets no
        // tween.
        if (isPreviewing && !on) {
            Engine::Tween::Kill(spin);
            Engine::Tween::LocalRotate(spin, {0, 0, 0}, kUnspinSeconds);
        }
        if (on) {
            Engine::Tween::Kill(spin);
            // Starting from 0 makes each loop end in the pose it began with, so the restart is not
            // seen. An angle left by an interrupted turn back would otherwise stay in every loop.
            spin.SetLocalEulerAngles({0, 0, 0});
            Engine::Tween::LocalRotate(spin, {0, 0, 360}, kSpinSeconds)
                .SetRelative(true)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Restart);
        }
    }
    isPreviewing = on;
    SetActive(previewOffIcon, !on);
    SetActive(previewOnIcon, on);
}

void CellBaiHat::FollowPreview(int id) {
    if (!song) return;
    const bool mine = song->info.Id == id;
    // Acting only on a change keeps the spin from jumping back to 0 when the same song is
    // announced again.
    if (mine != isPreviewing) SetPreviewing(mine);
}

void CellBaiHat::ShowFavorite() {
    Engine::Text* icon = favoriteIcon.Get();
    if (!icon || !song) return;
    const bool favourite = song->IsFavorite();
    icon->SetText(favourite ? favoriteOnGlyph : favoriteOffGlyph);
    icon->SetColor(favourite ? favoriteOnColor : favoriteOffColor);
}

void CellBaiHat::ToggleFavorite() {
    if (!song) return;
    song->SetFavorite(!song->IsFavorite());
    // The icon and the notice both read the state after the change, so they agree with each other.
    ShowFavorite();
    if (Notice* notice = Notice::Existing())
        notice->Show(Localization::Text(song->IsFavorite() ? kTextFavoriteAdded : kTextFavoriteRemoved), 0);
}

}  // namespace Tonvale
