#include "game/common/Label.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"

namespace game {

bool SetLabel(engine::GameObject& object, const std::string& text) {
    auto* mesh = object.GetComponent<engine::TextMesh>();
    if (mesh) mesh->SetText(text);
    return mesh != nullptr;
}

}  // namespace game
