#include "game/balldrop/LevelSummary.h"

#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/balldrop/ScoreController.h"
#include "game/common/Label.h"
#include "game/state/Settings.h"

namespace {

void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

}  // namespace

std::string LevelSummary::Fill(std::string pattern, int best, int depth) {
    ReplaceAll(pattern, "{best}", std::to_string(best));
    ReplaceAll(pattern, "{depth}", std::to_string(depth));
    return pattern;
}

void LevelSummary::OnEnable() {
    const engine::GameObject* manager = scene().Find("LevelManager");
    const auto* score = manager ? manager->GetComponent<ScoreController>() : nullptr;
    if (!score) {
        services().log.Warning("LevelSummary on '" + gameObject().Path() +
                               "' needs a ScoreController on \"LevelManager\"; the line stays as it is");
        return;
    }
    const bool russian = Settings::Of(scene()).language == Languages::Russian;
    game::SetLabel(gameObject(), Fill(russian ? rus : eng, score->BestScore(), score->DepthPercent()));
}

void LevelSummary::Describe(engine::TypeBuilder<LevelSummary>& t) {
    t.Field("eng", &LevelSummary::eng).Field("rus", &LevelSummary::rus);
}
