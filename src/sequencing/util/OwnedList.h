#pragma once

// Copies of lists of owned objects.

#include <memory>
#include <vector>

// A list of new copies of the objects, in order.
template <class T>
std::vector<std::unique_ptr<T>> DeepCopy(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(list.size());
    for (const auto& item : list) {
        copy.push_back(std::make_unique<T>(*item));
    }
    return copy;
}
