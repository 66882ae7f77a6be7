/*
 * Registers the label's fields and its SetText operation with the type builder under string names,
 * which stay as they are when a C++ member is renamed.
 */
#include "engine/render/TextMesh.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("font", &TextMesh::font)
        .Operation("SetText", &TextMesh::SetText);
}

}  // namespace engine
