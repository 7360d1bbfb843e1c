/*
 * Keeps a tree of sort keys for menu items and moves it to and from an archive file. Lookups and
 * insertions lower-case the item name, so spellings that differ only in case share one record.
 * Reading and writing both register the archive class first and turn exceptions into a null record
 * or a failure status.
 */
#include "app/tools/model/MenuOrder.h"

#include <exception>
#include <mutex>

#include "moldata/archive/RhClassRegistry.h"
#include "platform/DiskFile.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"

namespace app {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        c = platform::AsciiLower(c);
    }
    return text;
}

}  // namespace

void CMenuOrder::Exchange(CRhArchive& ar) {
    // Loading and storing share this sequence, so changing it changes the file format. The used
    // mark is not stored.
    ar.XMember(m_key);
    ar.XMapStringToOb(m_subOrders);
    if (ar.IsLoading()) {
        // Only order records belong below an order record.
        for (auto it = m_subOrders.begin(); it != m_subOrders.end();) {
            // The static casts in the lookups rely on this check; null entries fail it too and are
            // erased.
            if (dynamic_cast<CMenuOrder*>(it->second.get()) == nullptr) {
                it = m_subOrders.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// With key "01" stored for "blast", "BLAST" gives "01"; without an entry, or with an empty key, it
// gives "BLAST" as spelled.
std::string CMenuOrder::KeyFor(const std::string& itemName) {
    CMenuOrder* entry = GetSubOrder(itemName);
    if (entry == nullptr) {
        return itemName;
    }
    entry->m_used = true;
    return entry->m_key.empty() ? itemName : entry->m_key;
}

// The returned record stays owned by the map, so callers must not delete it.
CMenuOrder* CMenuOrder::GetSubOrder(const std::string& name) const {
    const auto it = m_subOrders.find(Lower(name));
    return it == m_subOrders.end() ? nullptr : static_cast<CMenuOrder*>(it->second.get());
}

CMenuOrder& CMenuOrder::GetOrCreateSubOrder(const std::string& name) {
    auto& slot = m_subOrders[Lower(name)];
    if (slot == nullptr) {
        slot = std::make_unique<CMenuOrder>();
    }
    return static_cast<CMenuOrder&>(*slot);
}

void CMenuOrder::SetKey(const std::string& key) {
    m_key = Lower(key);
}

void RegisterToolArchiveClasses() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterArchiveClass<CMenuOrder>("MenuOrder"); });
}

std::unique_ptr<CMenuOrder> ReadMenuOrderFile(const std::string& path) {
    RegisterToolArchiveClasses();
    try {
        platform::FileReader file(path);
        CRhArchive ar(file, CRhArchive::load);
        std::unique_ptr<CMenuOrder> order;
        ar.XObjectPtr(order);
        return order;
    } catch (const std::exception&) {
        // A missing file and an unreadable one look the same to the caller.
        return nullptr;
    }
}

platform::Status WriteMenuOrderFile(const std::string& path, std::unique_ptr<CMenuOrder>& order) {
    RegisterToolArchiveClasses();
    try {
        platform::SafeFileWriter file(path);
        {
            // The inner scope destroys the archive before the commit, so whatever it still writes
            // at its end goes into the file first. An exception skips the commit.
            CRhArchive ar(file, CRhArchive::store);
            ar.XObjectPtr(order);
        }
        file.Commit();
    } catch (const std::exception& error) {
        return platform::Failure{"The menu order cannot be written to " +
                                 platform::TextOfFileName(path) + ": " + error.what()};
    }
    return platform::Done{};
}

}  // namespace app
