/*
 * Converts product types and three-way answers to text, and product types back from it.
 */
#include "engine/platform/PurchaseStore.h"

namespace engine::platform {

// The match is case-sensitive and takes no surrounding blanks: "Consumable" gives nullopt. The
// accepted words must stay equal to those ProductTypeText returns, so that a type survives the
// round trip.
std::optional<ProductType> ProductTypeFromText(std::string_view text) {
    if (text == "consumable") return ProductType::Consumable;
    if (text == "non_consumable") return ProductType::NonConsumable;
    if (text == "subscription") return ProductType::Subscription;
    return std::nullopt;
}

const char* ProductTypeText(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "consumable";
        case ProductType::NonConsumable:
            return "non_consumable";
        case ProductType::Subscription:
            return "subscription";
    }
    return "?";
}

const char* TristateText(Tristate value) {
    switch (value) {
        case Tristate::False:
            return "False";
        case Tristate::True:
            return "True";
        case Tristate::Unsupported:
            return "Unsupported";
    }
    return "?";
}

}  // namespace engine::platform
