#pragma once

// The collections that the object archive writes and reads through object pointers like any
// registered class, under their own class names.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"

namespace app {

class CWyvArchive;

// Strings, one quoted string each.
class CStringList : public CObject {
    RH_OBJECT(CStringList, CObject)
public:
    void WyvExchange(CWyvArchive& ar);
    std::vector<std::string> m_items;
};

// Object pointers, each with sharing.
class CObList : public CObject {
    RH_OBJECT(CObList, CObject)
public:
    void WyvExchange(CWyvArchive& ar);
    std::vector<std::shared_ptr<CObject>> m_items;
};

class CObArray : public CObject {
    RH_OBJECT(CObArray, CObject)
public:
    void WyvExchange(CWyvArchive& ar);
    std::vector<std::shared_ptr<CObject>> m_items;
};

// 16-bit unsigned values.
class CWordArray : public CObject {
    RH_OBJECT(CWordArray, CObject)
public:
    void WyvExchange(CWyvArchive& ar);
    std::vector<std::uint16_t> m_items;
};

// 32-bit unsigned values.
class CDWordArray : public CObject {
    RH_OBJECT(CDWordArray, CObject)
public:
    void WyvExchange(CWyvArchive& ar);
    std::vector<std::uint32_t> m_items;
};

// String keys to object pointers (with sharing), each written as the key and then the value.
class CMapStringToOb : public CObject {
    RH_OBJECT(CMapStringToOb, CObject)
public:
    void WyvExchange(CWyvArchive& ar);
    std::map<std::string, std::shared_ptr<CObject>> m_items;
};

// Registers the six collections; the registry does it before its first lookup.
void RegisterWyvCollections();

}  // namespace app
