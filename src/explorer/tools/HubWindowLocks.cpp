/*
 * Turns window lock calls into main frame notifications: the kind picks the notification code, and
 * the request carries the key with 1 to lock or 0 to release.
 */
#include "explorer/tools/HubWindowLocks.h"

#include "app/api/AppShell.h"

using explorer::LockedWindowKind;

namespace explorer {

namespace {

constexpr std::int32_t kLock = 1;
constexpr std::int32_t kRelease = 0;

app::AppNotify LockCode(LockedWindowKind kind) {
    return kind == LockedWindowKind::fragment ? app::AppNotify::lockFragment
                                              : app::AppNotify::lockContig;
}

}  // namespace

bool HubWindowLocks::Lock(LockedWindowKind kind, std::int32_t key) {
    // The hub's answer is a number; any nonzero value counts as locked.
    return m_hub.OnAppNotify(LockCode(kind), app::WindowLockRequest{kLock, key}) != 0;
}

void HubWindowLocks::Release(LockedWindowKind kind, std::int32_t key) {
    m_hub.OnAppNotify(LockCode(kind), app::WindowLockRequest{kRelease, key});
}

}  // namespace explorer
