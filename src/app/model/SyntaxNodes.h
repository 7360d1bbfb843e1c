#pragma once

// The nodes of an S-expression document: numbers, tags, quoted strings, lists and numbered
// references. A list owns its children, except the shared nodes of the small integers 0 to 19,
// which every tree uses and nobody deletes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

class CSyntaxTree;

class CSynNode {
public:
    virtual ~CSynNode() = default;
    CSynNode(const CSynNode&) = delete;
    CSynNode& operator=(const CSynNode&) = delete;

    // The columns left when the node is written flat into `available` columns; negative when it
    // does not fit.
    virtual int FitWidth(int available) const;
    // Appends the node to the writer's current line (`flat`: on one line).
    virtual void Write(CSyntaxTree& writer, bool flat) const;
    // Appends the node's text (nothing for lists and references).
    virtual void AppendText(std::string& text) const;
    // False for the shared small-number nodes.
    virtual bool IsDeletable() const { return true; }

protected:
    CSynNode() = default;
};

// Frees a node unless it is one of the shared ones.
struct CSynNodeDeleter {
    void operator()(CSynNode* node) const {
        if (node != nullptr && node->IsDeletable())
            delete node;
    }
};
using CSynNodePtr = std::unique_ptr<CSynNode, CSynNodeDeleter>;

// The value a node fits into when it does not fit at all.
inline constexpr int kSynNoFit = -69;

class CSynList : public CSynNode {
public:
    CSynList() = default;

    int FitWidth(int available) const override;
    void Write(CSyntaxTree& writer, bool flat) const override;

    void Append(CSynNodePtr node) { m_items.push_back(std::move(node)); }
    const std::vector<CSynNodePtr>& Items() const { return m_items; }

private:
    std::vector<CSynNodePtr> m_items;
};

class CSynTag : public CSynNode {
public:
    explicit CSynTag(std::string name) : m_name(std::move(name)) {}
    void AppendText(std::string& text) const override { text += m_name; }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

class CSynStr : public CSynNode {
public:
    explicit CSynStr(std::string text) : m_text(std::move(text)) {}
    int FitWidth(int available) const override;
    void AppendText(std::string& text) const override;
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

class CSynNum : public CSynNode {
public:
    // Integers keep the value both as signed and unsigned 32 bits, as the source type says;
    // floating values keep the double and its value truncated toward zero.
    static CSynNodePtr FromSigned(std::int32_t value);
    static CSynNodePtr FromUnsigned(std::uint32_t value);
    static CSynNodePtr FromDouble(double value);
    // A number read from its text (the token is a valid number token).
    static CSynNodePtr FromToken(const std::string& token);
    // The shared node of the integer 0 to 19.
    static CSynNode* Shared(int value);

    void AppendText(std::string& text) const override;
    bool IsDeletable() const override { return !m_shared; }

    bool IsInteger() const { return m_integer; }
    bool IsSigned() const { return m_signed; }
    std::int32_t SignedValue() const { return m_signedValue; }
    std::uint32_t UnsignedValue() const { return m_unsignedValue; }
    double DoubleValue() const { return m_double; }

private:
    struct SharedNumbers;
    CSynNum() = default;

    bool m_integer = true;
    bool m_signed = true;
    bool m_shared = false;
    std::int32_t m_signedValue = 0;
    std::uint32_t m_unsignedValue = 0;
    double m_double = 0.0;
};

// "#n=(...)" (a definition, holding its list) or "#n#" (a use).
class CSynRef : public CSynNode {
public:
    CSynRef(int number, std::unique_ptr<CSynList> definition)
        : m_number(number), m_list(std::move(definition)) {}
    int FitWidth(int available) const override;
    void Write(CSyntaxTree& writer, bool flat) const override;

    int Number() const { return m_number; }
    // The defined list; null for a use.
    CSynList* List() const { return m_list.get(); }

private:
    int m_number;
    std::unique_ptr<CSynList> m_list;
};

}  // namespace app
