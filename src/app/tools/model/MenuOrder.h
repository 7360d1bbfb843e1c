#pragma once

// The order record of one folder of the tools menu: a sort key per item that overrides the
// order by names, and the records of the items below. The root record is the file
// "MenuOrder.ini" in the tools folder, one object of the archive class "MenuOrder".

#include <memory>
#include <string>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhObject.h"
#include "platform/Result.h"

namespace app {

class CMenuOrder : public CObject {
    RH_OBJECT(CMenuOrder, CObject)

public:
    // The key (a string) and then the map of sub-records.
    void Exchange(CRhArchive& ar);

    // The key of the item (looked up in lower case) when its entry has one; otherwise the name
    // unchanged. An entry that was found is marked used.
    std::string KeyFor(const std::string& itemName);
    // The record of the item (in lower case), or null.
    CMenuOrder* GetSubOrder(const std::string& name) const;
    // The record of the item, made when missing.
    CMenuOrder& GetOrCreateSubOrder(const std::string& name);
    // Stores the key in lower case.
    void SetKey(const std::string& key);
    const std::string& GetKey() const { return m_key; }
    bool IsUsed() const { return m_used; }
    std::size_t SubOrderCount() const { return m_subOrders.size(); }

private:
    bool m_used = false;
    std::string m_key;                  // lower case; empty = sort by name
    CRhArchive::ObjectMap m_subOrders;  // lower-case item name to its CMenuOrder
};

// Registers "MenuOrder" with the archive (once, however often it is called).
void RegisterToolArchiveClasses();

// The record of the file; null when it is missing, damaged or holds another class.
std::unique_ptr<CMenuOrder> ReadMenuOrderFile(const std::string& path);
// Writes the record as the file, replacing it only once complete.
platform::Status WriteMenuOrderFile(const std::string& path, std::unique_ptr<CMenuOrder>& order);

}  // namespace app
