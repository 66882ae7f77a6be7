#pragma once
// A toy box in the shop, holding toy `index` of Settings' `toys`. A tap (Release(false), bound in the
// scene data on the box's own Buttons3d) brings it forward to its close-up and shows its note: the price
// `cost` and the buy, video and leave buttons, which Release binds. Buying with coins (BuyCurrentToy) or
// after a video (BuyCurrentToyAD, from the note's ADBox) marks the toy owned (the save "Toy" + index,
// written before anything else changes), hides the note, shows the hint `hand` and sends the box gliding
// to the opening spot (0.914, 3.366, -0.289); the next tap opens it (SetToy): the toy comes out at half
// size 0.2 lower, wearing its finished look, spins for five seconds and vanishes, and the box is gone.
// A box whose toy is owned hides itself at start. Not enough coins, or a toy already owned: nothing
// happens. Buying with coins follows game::BuyWithCoins (game/state/Purchase.h): the ownership entry is
// written before the coins are taken and saved, so a kill at any moment leaves the old state or the toy
// owned, never coins paid for nothing.
//
// What the player is shown around that: the crate's own price label `shelfPrice` (written from `cost` at
// start); while the note shows, `buyUnavailable` (a cover over the buy button) is shown whenever the
// coins are short of `cost`, and a press on Buy then flashes `refusal` (a FlashLine) and does nothing
// else; opening the box bursts the template `reveal` where the toy comes out and says `newToyEng` or
// `newToyRus` (as Settings' language says) on `newToyLine` (a FlashLine). Every one of them may be empty.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Settings;
namespace engine {
struct Prefab;
template <class T>
class TypeBuilder;
}  // namespace engine

class LootBox : public engine::Component {
public:
    static constexpr engine::Vec3 kOpeningSpot{0.914f, 3.366f, -0.289f};  // world
    static constexpr engine::Vec3 kToyOffset{0.914f, 3.166f, -0.289f};    // added to the toy's own position

    bool pressed = false;                   // in its close-up
    int index = 0;                          // toy index
    int cost = 200;                         // coins
    engine::Vec3 zoomingPosition{0, 0, 0};  // world, from the box's MoveObject target at start
    engine::Vec3 zoomingRotaton{0, 0, 0};   // Euler degrees
    engine::Vec3 startPosition{0, 0, 0};    // world, where it rests
    engine::Vec3 startRotaton{0, 0, 0};
    engine::Ref<engine::GameObject> note;
    engine::Ref<engine::GameObject> exitButton;  // Buttons3d
    engine::Ref<engine::GameObject> costText;    // world-space label
    engine::Ref<engine::GameObject> buyButton;   // Buttons3d
    engine::Ref<engine::GameObject> adButton;    // Buttons3d and ADBox
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> shelfPrice;      // world-space label on the crate
    engine::Ref<engine::GameObject> buyUnavailable;  // shown over Buy while the coins are short
    engine::Ref<engine::GameObject> refusal;         // FlashLine: not enough coins
    std::shared_ptr<const engine::Prefab> reveal;    // particle burst at the opened toy
    engine::Ref<engine::GameObject> newToyLine;      // FlashLine: the new toy's name
    std::string newToyEng;
    std::string newToyRus;

    void Start() override;
    void Update() override;
    // Opens (false: the box's own tap, ignored while the note shows) or closes (true: the leave button)
    // the close-up.
    void Release(bool _note);
    void BuyCurrentToy();
    // Takes the toy without paying (TakeToyFree), then schedules the free-box reminder four hours ahead
    // (ScheduleFreeBoxReminder); nothing when the toy is owned already.
    void BuyCurrentToyAD();
    // The two halves of BuyCurrentToyAD, for a grant that saves its wait between them (ADBox): the toy is
    // owned first, so that no kill leaves a wait or a reminder with no toy. TakeToyFree writes the
    // ownership entry before anything else changes and returns false, changing nothing, when the toy is
    // owned already; it throws SaveError when the entry cannot be written.
    bool TakeToyFree();
    void ScheduleFreeBoxReminder();
    void SetToy();

    static void Describe(engine::TypeBuilder<LootBox>& t);

private:
    Settings& settings();
    bool Owned() const;
    void HideNote();
    void GlideTo(const engine::Vec3& position, const engine::Vec3& rotation);
    void GlideToOpening();
    void Refuse();
    void Reveal(const engine::GameObject& toy);

    engine::Ref<Settings> _settings;
};
