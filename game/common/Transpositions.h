#pragma once
// The game's shuffle, as it has always drawn: n random transpositions of a list of n (each swaps the
// entries at two positions drawn independently from the shared generator, possibly the same one). Not a
// uniform shuffle: some orders come up more often than others, and the list may stay as it was.
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

template <class T>
void RandomTranspositions(std::vector<T>& list, engine::Random& random) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const int a = random.Range(0, n);
        const int b = random.Range(0, n);
        std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
    }
}

}  // namespace game
