/*
 * Opens at most one client at a time for each source and supplies the messages for adding and
 * editing one. Client pointers are borrowed, so DetachClient must be called before a client is
 * destroyed, or the next Open would activate a dead one.
 */
#include "explorer/model/DataSources.h"

namespace explorer {

namespace {
constexpr const char* kAddSourceMessage = "Add Source Wizard";
constexpr const char* kEditSourceMessage = "Edit Source Wizard";
}  // namespace

DataSourceClient* CDataSource::Open(const ClientFactory& make) {
    if (m_client != nullptr) {
        m_client->Activate();
        return m_client;
    }
    // An empty factory or a null answer leaves no client, so the next Open tries again.
    m_client = make ? make(m_kind == kindLocal ? 1 : 2) : nullptr;
    return m_client;
}

bool CDataSource::DetachClient(const DataSourceClient* client) {
    // Null is refused first, as it would otherwise match a source that has no client.
    if (client == nullptr || client != m_client) {
        return false;
    }
    m_client = nullptr;
    return true;
}

DataSourceList DataSourceList::MakeDefault() {
    DataSourceList list;
    list.entries_.emplace_back();
    list.entries_.emplace_back(CDataSource::kindLocal, "Database 1");
    list.entries_.emplace_back(CDataSource::kindShared, "Database 2");
    return list;
}

std::string DataSourceList::Open(std::size_t index, const CDataSource::ClientFactory& make) {
    if (index >= entries_.size()) {
        return {};
    }
    CDataSource& source = entries_[index];
    if (source.m_kind == CDataSource::kindAddSource) {
        return kAddSourceMessage;
    }
    source.Open(make);
    return {};
}

std::string DataSourceList::Edit(std::size_t index) const {
    if (index >= entries_.size()) {
        return {};
    }
    return entries_[index].m_kind == CDataSource::kindAddSource ? kAddSourceMessage
                                                                : kEditSourceMessage;
}

}  // namespace explorer
