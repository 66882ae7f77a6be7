#pragma once
// How many of the game's toys the player owns, on its object's label: `eng` or `rus` (as Settings'
// language says; English for any other value) with "{owned}" and "{all}" replaced. A toy counts as owned
// when its ownership entry ("Toy" + index) is stored; all is the number of Settings' toys. Counted at
// start and again on Refresh(), which the toy boxes call when they write an ownership entry (the count
// reads the save folder, so it is not redone every frame).
#include <string>

#include "engine/scene/Component.h"

class Settings;
namespace engine {
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

class ToyCount : public engine::Component {
public:
    std::string eng = "{owned} / {all} toys";
    std::string rus = "{owned} / {all}";

    void Start() override;
    void Refresh();
    int Owned() const { return owned_; }
    int All() const { return all_; }
    // Refreshes every count of the scene.
    static void RefreshIn(engine::Scene& scene);
    static void Describe(engine::TypeBuilder<ToyCount>& t);

private:
    int owned_ = 0;
    int all_ = 0;
};
