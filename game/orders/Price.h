#pragma once
// The result display of a finished order. On creation it grades the recorded painted texture against the
// current order's full texture, pays (the price scaled by the match from 20 % up, 5 to 9 coins below),
// saves the coins at once and lights the stars; then its label counts the payout up from zero.
// An order pays once (Settings): shown again for an order already paid, it lights the same stars and counts
// up the same payout without paying. Without a current order, for an order whose toy left the workbench
// unpaid, or without a recorded texture it pays nothing, shows nothing and logs a warning.
// Around the grading: `percentText` (optional) shows the match ("92 %"), and Landing() tells the purse
// how much of a payout made by this display has not yet been counted up, so that the purse's label can
// count up with the card while the stored balance already holds the whole payout.
#include <vector>

#include "engine/scene/Component.h"
#include "game/orders/CountUp.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class Price : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> stars;  // in display order, inactive at creation
    int count = 0;                                       // the payout, coins
    float smoothTime = 0.05f;                            // seconds between two steps of one incrementer
    engine::Ref<engine::GameObject> percentText;         // optional label of the match percentage

    void Awake() override;
    void Update() override;
    float ShownValue() const { return _coin; }
    // Coins this display paid into the stored balance that its count-up has not shown yet; 0 when it paid
    // nothing (a result shown again, or nothing graded) or once the count-up is through.
    int Landing() const;
    // The match percentage graded or shown again; -1 before any.
    int Percent() const { return percent_; }

    static void Describe(engine::TypeBuilder<Price>& t);

private:
    int GetPercent() const;
    void SetStars(int percent);
    void Show(int percent, int coins);
    engine::Routine StepIncrementers();

    float _coin = 0.0f;
    engine::Ref<Settings> _settings;
    CountUp countUp_;
    bool graded_ = false;
    bool paidHere_ = false;
    int percent_ = -1;
};
