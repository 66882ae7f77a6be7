#pragma once
// A line of an end panel of the ball-drop level: each time its object is shown it writes, in Settings'
// language, `eng` or `rus` with "{best}" replaced by the best score and "{depth}" by the whole percent of
// the way down the tower the ball got (both from the ScoreController on "LevelManager"), into its object's
// labels. Without a ScoreController it leaves the label as it is, with a warning; a scene without Settings
// fails the step.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class LevelSummary : public engine::Component {
public:
    std::string eng;  // e.g. "Best score: {best}"
    std::string rus;

    void OnEnable() override;
    // `pattern` with every "{best}" and "{depth}" replaced.
    static std::string Fill(std::string pattern, int best, int depth);

    static void Describe(engine::TypeBuilder<LevelSummary>& t);
};
