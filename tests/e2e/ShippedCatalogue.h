#pragma once
// What the content kit's catalogue of a content folder (assets/catalogue.json, written by the build from
// content/assets) holds, for tests whose cases follow it: the orders (one for every toy) and the toys the
// shop sells (those with a box price). Throws when the file is missing or is no catalogue.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace e2e {

inline nlohmann::json ReadCatalogue(const std::filesystem::path& content) {
    const auto file = content / "assets/catalogue.json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + " cannot be read: build the content first");
    return nlohmann::json::parse(in);
}

inline int CatalogueOrders(const std::filesystem::path& content) {
    return static_cast<int>(ReadCatalogue(content).at("orders").size());
}

inline int CatalogueToys(const std::filesystem::path& content) {
    const auto catalogue = ReadCatalogue(content);
    int toys = 0;
    for (const auto& o : catalogue.at("orders")) toys = std::max(toys, o.at("toyIndex").get<int>() + 1);
    return toys;
}

inline int ToysForSale(const std::filesystem::path& content) {
    const auto orders = ReadCatalogue(content).at("orders");
    return static_cast<int>(
        std::count_if(orders.begin(), orders.end(), [](const auto& o) { return o.value("boxCost", 0) > 0; }));
}

}  // namespace e2e
