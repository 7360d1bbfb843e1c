/*
 * Gives six collection classes their exchange functions and registers them by name. Elements are
 * stored one after another without a count, and loading reads until the current list ends. This
 * relies on the archive having opened the collection's own list, with the class tag already taken,
 * before it calls WyvExchange.
 */
#include "app/model/WyvCollections.h"

#include "app/model/WyvArchive.h"

// Loading appends what is read to what a collection already holds.

namespace app {

void CStringList::WyvExchange(CWyvArchive& ar) {
    if (!ar.IsLoading()) {
        for (std::string& item : m_items)
            ar.Exchange(item);
        return;
    }
    while (!ar.IsEndOfList()) {
        std::string item;
        ar.Exchange(item);
        m_items.push_back(std::move(item));
    }
}

namespace {

void ExchangeObjects(std::vector<std::shared_ptr<CObject>>& items, CWyvArchive& ar) {
    if (!ar.IsLoading()) {
        for (std::shared_ptr<CObject>& item : items)
            ar.Exchange(item);
        return;
    }
    while (!ar.IsEndOfList()) {
        std::shared_ptr<CObject> item;
        ar.Exchange(item);
        items.push_back(std::move(item));
    }
}

// Exchange takes a reference, so each value passes through a local of type Wide, which also
// selects the overload; a 32-bit element uses the one for unsigned long.
template <class Value, class Wide>
void ExchangeValues(std::vector<Value>& items, CWyvArchive& ar) {
    if (!ar.IsLoading()) {
        for (const Value item : items) {
            Wide wide = item;
            ar.Exchange(wide);
        }
        return;
    }
    while (!ar.IsEndOfList()) {
        Wide wide = 0;
        ar.Exchange(wide);
        items.push_back(static_cast<Value>(wide));
    }
}

}  // namespace

void CObList::WyvExchange(CWyvArchive& ar) {
    ExchangeObjects(m_items, ar);
}

void CObArray::WyvExchange(CWyvArchive& ar) {
    ExchangeObjects(m_items, ar);
}

void CWordArray::WyvExchange(CWyvArchive& ar) {
    ExchangeValues<std::uint16_t, unsigned short>(m_items, ar);
}

void CDWordArray::WyvExchange(CWyvArchive& ar) {
    ExchangeValues<std::uint32_t, unsigned long>(m_items, ar);
}

void CMapStringToOb::WyvExchange(CWyvArchive& ar) {
    if (!ar.IsLoading()) {
        // Map keys are const, and Exchange needs a string it could change, hence the copy.
        for (auto& [key, value] : m_items) {
            std::string keyCopy = key;
            ar.Exchange(keyCopy);
            ar.Exchange(value);
        }
        return;
    }
    while (!ar.IsEndOfList()) {
        std::string key;
        std::shared_ptr<CObject> value;
        ar.Exchange(key);
        // A key with no item after it makes LoadObject throw, so a half pair is not added.
        ar.Exchange(value);
        // A repeated key replaces the earlier value, including one held before loading.
        m_items[key] = std::move(value);
    }
}

void RegisterWyvCollections() {
    RegisterWyvClass<CStringList>("CStringList");
    RegisterWyvClass<CObList>("CObList");
    RegisterWyvClass<CObArray>("CObArray");
    RegisterWyvClass<CWordArray>("CWordArray");
    RegisterWyvClass<CDWordArray>("CDWordArray");
    RegisterWyvClass<CMapStringToOb>("CMapStringToOb");
}

}  // namespace app
