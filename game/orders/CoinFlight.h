#pragma once
// The coins of a payout flying from the result card to the purse. On the result display's object, next
// to its Price: while Price counts up a payout it has just made, `coins` copies of the template `coin`
// leave the point `from` one after another (coin k once the count-up has shown k / coins of the payout)
// and each flies for `flightTime` seconds along an arc bowed `arc` layout units to the purse's coin, the
// object at the scene path `purse`, where it is removed. A result shown again for an order paid before,
// a payout of 0, or a scene without the purse: no coins fly. The flying coins hang under the purse's
// parent (the HUD's coin group), in front of everything between the card and the purse; they go when the
// display does. Pure show: nothing here touches the balance.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Price;
namespace engine {
struct Prefab;
template <class T>
class TypeBuilder;
}  // namespace engine

class CoinFlight : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> coin;  // one flying coin
    engine::Ref<engine::GameObject> from;        // where the coins leave the card
    std::string purse = "HUD/Coins/Coin";        // scene path of the purse's coin
    int coins = 5;
    float flightTime = 0.45f;  // seconds, each
    float arc = -60.0f;        // layout units above the straight line at the middle (below when negative:
                               // the purse and the card sit at the window's top, so the arc dips)

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Coins in the air now.
    std::size_t Flying() const { return flying_.size(); }
    static void Describe(engine::TypeBuilder<CoinFlight>& t);

private:
    struct Flight {
        engine::Ref<engine::GameObject> coin;
        engine::Vec3 start;  // in the purse's parent's space
        float age = 0.0f;
    };
    void Launch();

    engine::Ref<Price> price_;
    engine::Ref<engine::GameObject> purse_;
    int total_ = 0;     // coins of the payout to show
    int launched_ = 0;  // coins sent so far
    std::vector<Flight> flying_;
};
