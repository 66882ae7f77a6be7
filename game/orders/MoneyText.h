#pragma once
// Shows the player's coins on its object's label, refreshed every frame. While a result display counts
// up a payout it has just made, the label holds back what that count-up has not shown yet, so the purse
// rises with the card and lands on the stored balance when the card does (the balance itself is saved
// in full at once; leaving the card early shows the whole balance at once).
#include "engine/scene/Component.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class MoneyText : public engine::Component {
public:
    void Start() override;
    void Update() override;
    // The coins the label shows now.
    int Shown() const;
    static void Describe(engine::TypeBuilder<MoneyText>&) {}

private:
    engine::Ref<Settings> _settings;
};
