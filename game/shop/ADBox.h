#pragma once
// The video button of a toy box's note. A video box can be had once every four hours, a date shared by
// every box (the save "nextBoxDate"; a missing or unreadable one counts as due now).
// On creation (the first time its object is active), the free-box check: when a box is due the button
// stays only if a "getBox" video is ready (else it hides and its countdown label's text is switched
// off); while one is not due the button can be neither seen nor tapped, its first child hides, and the
// `countdown` label shows the wait in the player's language ("осталось H часов и M минут", "H h M min
// left"), rewritten every 60 seconds (on past the due time with zero and negative numbers; only a new
// creation offers the button again).
// ShowRewardedVideo(box) asks for a "getBox" video for the box; when it ends, whatever its result, the
// box opens without coins, the next box is due four hours from now, the countdown shows it, the
// reminder is scheduled and the button hides. The writes go in that order (the toy, then the wait, then
// the reminder), so that a kill between them never leaves a wait without the toy; a toy that cannot be
// saved throws before the wait is written, and the button stays. A "getBox" video that this button did not
// ask for (another box's) moves it to the same wait without touching any box; the ends of other placements'
// videos are none of its business.
#include <string>

#include "engine/platform/AdService.h"
#include "engine/scene/Component.h"
#include "game/state/Languages.h"

class LootBox;
namespace engine {
struct DateTime;
template <class T>
class TypeBuilder;
}  // namespace engine

class ADBox : public engine::Component, public engine::AdListener {
public:
    engine::Ref<engine::GameObject> countdown;  // world-space label

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The free-box check of its creation.
    void CheckFreeBox();
    void ShowRewardedVideo(LootBox* box);
    void DeleteListener();
    engine::Routine Timer();

    void OnAdFinished(const std::string& placement, engine::ShowResult result) override;
    void OnAdError(const std::string& message) override;

    // The wait until `next`: its whole hours H and the minutes M after them, each number from its own
    // reading of the clock. English: "H h M min left"; Russian, and any other language value: "осталось
    // H часов и M минут".
    static std::string CountdownText(const engine::DateTime& next, const engine::Services& services,
                                     Languages language);

    static void Describe(engine::TypeBuilder<ADBox>& t);

private:
    // In the language of the scene's Settings (Russian without one).
    std::string CountdownText(const engine::DateTime& next) const;
    void ShowWait();
    void Grant();

    engine::Ref<LootBox> box;
    std::string placementId = "getBox";
};
