#pragma once
// A view of one of the scene's per-query component lists (Scene::ComponentsOf), in creation order.
// It holds the components that were live when the view was made: components added while a caller
// walks it are not visited and never invalidate the walk; destroyed ones leave the lists at the end of
// the frame, as they leave the scene. Inactive objects' and disabled components are in the lists too;
// callers test IsActiveAndEnabled as they need.
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

class Component;

template <class T>
class ComponentList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator() = default;
        Iterator(const std::vector<Component*>* items, std::size_t at) : items_(items), at_(at) {}
        T* operator*() const { return static_cast<T*>((*items_)[at_]); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& o) const { return at_ == o.at_; }

    private:
        const std::vector<Component*>* items_ = nullptr;
        std::size_t at_ = 0;
    };

    explicit ComponentList(const std::vector<Component*>& items) : items_(&items), count_(items.size()) {}
    Iterator begin() const { return {items_, 0}; }
    Iterator end() const { return {items_, count_}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T* operator[](std::size_t i) const { return static_cast<T*>((*items_)[i]); }

private:
    const std::vector<Component*>* items_;
    std::size_t count_;
};

}  // namespace engine
