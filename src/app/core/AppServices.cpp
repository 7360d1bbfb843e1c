/*
 * Keeps one program-wide pointer to the shell's services, which is not owned here; the convenience
 * functions at the end forward through it.
 */
#include "app/core/AppServices.h"

#include <stdexcept>

namespace {

AppServices* g_services = nullptr;

}  // namespace

void SetAppServices(AppServices* services) {
    g_services = services;
}

AppServices& GetAppServices() {
    if (g_services == nullptr) {
        throw std::logic_error("The application services are used before the shell set them");
    }
    return *g_services;
}

bool HasAppServices() {
    return g_services != nullptr;
}

std::int32_t NextObjectId() {
    // Tests the pointer directly, because GetAppServices would throw where a 0 is wanted.
    return g_services != nullptr ? g_services->GetNextObjectId() : 0;
}

CKySeqProject* OpenProject() {
    return g_services != nullptr ? g_services->GetProject() : nullptr;
}
