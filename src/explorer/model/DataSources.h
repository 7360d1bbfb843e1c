#pragma once

// Named data sources of the generic database explorer the explorer is built on: the "add a
// source" entry and the sources of data kind 1 ("Local") and 2 ("Shared"), each of which opens
// an explorer window of its own. No window of the program lists them; the classes are kept for
// the explorer's data model.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace explorer {

// The explorer window a source opened, as the sources see it.
class DataSourceClient {
public:
    virtual ~DataSourceClient() = default;
    virtual void Activate() = 0;
};

class CDataSource {
public:
    enum Kind : std::int32_t { kindAddSource = 0, kindLocal = 1, kindShared = 2 };

    CDataSource() = default;
    CDataSource(std::int32_t kind, std::string name) : m_kind(kind), m_name(std::move(name)) {}

    // What opens an explorer for a data kind (1 or 2), set type 1 and the set "MAIN"; null
    // when it cannot be made.
    using ClientFactory = std::function<DataSourceClient*(int dataKind)>;
    // Activates the client when there is one, else makes it (kind 1 for a local source, 2
    // otherwise); the client, or null.
    DataSourceClient* Open(const ClientFactory& make);
    // Forgets the client when it is this source's; true then.
    bool DetachClient(const DataSourceClient* client);

    std::int32_t m_kind = kindAddSource;
    std::string m_name = "Add Source";
    DataSourceClient* m_client = nullptr;  // not owned
};

// What the sources' list shows and does.
class DataSourceList {
public:
    // The "add a source" entry, "Database 1" (local) and "Database 2" (shared).
    static DataSourceList MakeDefault();

    std::vector<CDataSource>& Entries() { return entries_; }
    // The image of an entry: 1 for a real source, 0 for the "add" entry.
    static int ImageOf(const CDataSource& source) { return source.m_kind == 0 ? 0 : 1; }
    // "&Open" (and a double click): a real source opens; the "add" entry answers the message
    // of adding a source. The message to show, or empty.
    std::string Open(std::size_t index, const CDataSource::ClientFactory& make);
    // "&Edit...": the message to show.
    std::string Edit(std::size_t index) const;
    // A label edit of the list is always refused.
    static bool AcceptLabelEdit(const std::string&) { return false; }

private:
    std::vector<CDataSource> entries_;
};

}  // namespace explorer
