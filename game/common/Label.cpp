/*
 * Writes the same text to both kinds of label when an object has both; one of them is enough for
 * success.
 */
#include "game/common/Label.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

bool SetLabel(engine::GameObject& object, const std::string& text) {
    auto* mesh = object.GetComponent<engine::TextMesh>();
    if (mesh) mesh->SetText(text);
    auto* ui = object.GetComponent<engine::Text>();
    if (ui) ui->SetText(text);
    return mesh || ui;
}

}  // namespace game
