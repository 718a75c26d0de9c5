/*
 * Keeps the run's one product in a function-local static; SetProduct stores it before the log
 * level is read, which depends on its prefix.
 */
#include "engine/platform/product.h"

#include "engine/platform/log.h"

namespace engine {

namespace {
Product& Stored() {
    static Product product;
    return product;
}
}  // namespace

std::string Product::EnvironmentName(std::string_view what) const {
    return environmentPrefix + "_" + std::string(what);
}

void SetProduct(Product product) {
    Stored() = std::move(product);
    log::ReadLevelFromEnvironment();
}

const Product& CurrentProduct() {
    return Stored();
}

}  // namespace engine
