/*
 * Searches the catalogue in order; the first matching row wins.
 */
#include "ui/ScreenRow.h"

namespace Zalvo {

const ScreenRow* FindRow(ScreenCatalogue catalogue, std::string_view id) {
    for (const ScreenRow& row : catalogue)
        if (id == row.id) return &row;
    return nullptr;
}

}  // namespace Zalvo
