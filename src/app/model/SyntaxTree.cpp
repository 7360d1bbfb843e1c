/*
 * Turns S-expression text into a tree of nodes, writes such a tree back as lines, and moves a
 * cursor through it to load or store items. Read hands the lines to a recursive-descent Reader,
 * which builds the root and records numbered lists in the tree's tables. To load, call Read, then
 * Begin(true), take items with the Next methods and finish with End; to store, call Begin(false),
 * append, call End and then Write. Both directions share one cursor and its stack, so a BeginList
 * needs its EndList.
 */
#include "app/model/SyntaxTree.h"

#include <cstring>

#include "platform/ArchiveException.h"
#include "platform/TextCase.h"

using platform::CArchiveException;

namespace app {

namespace {

// Every byte whose signed value is at most 32 separates items: controls, the blank and the
// bytes 128 to 255.
bool IsBlank(char c) {
    // The cast gives the same answer whether plain char is signed or unsigned on the platform.
    return static_cast<signed char>(c) <= 32;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsTagChar(char c) {
    // strchr also finds the terminating zero, so '\0', which Peek returns at a line's end, has to
    // be excluded first.
    return IsLetter(c) || IsDigit(c) || (c != '\0' && std::strchr("_$-+<>=/*!?:@%^.&", c));
}

bool IsNumberStart(char c) {
    return c != '\0' && std::strchr("+-0123456789.", c) != nullptr;
}

bool IsNumberChar(char c) {
    return c != '\0' && std::strchr("eE+-0123456789.", c) != nullptr;
}

// Longest tokens accepted, in characters; one character more is an error, not a cut.
constexpr std::size_t kMaxTag = 127;
constexpr std::size_t kMaxNumber = 63;
constexpr std::size_t kMaxReferenceDigits = 31;
constexpr int kMaxDepth = 1000;

}  // namespace

// Parses the text line by line into nodes.
class CSyntaxTree::Reader {
public:
    Reader(CSyntaxTree& tree, TextLineSource& file, const std::string& prefix)
        : m_tree(tree), m_file(file), m_prefix(prefix) {}

    std::unique_ptr<CSynList> ReadRoot() {
        // The reader starts with an empty line, so this first call also fetches the first line of
        // the text.
        if (!SkipBlanks())
            throw CArchiveException(CArchiveException::generic);  // nothing but blanks and comments
        CSynNodePtr first = ReadItem();
        auto* list = dynamic_cast<CSynList*>(first.get());
        if (list == nullptr)
            throw CArchiveException(CArchiveException::badClass);
        // Ownership is given up only after the cast has succeeded; on the throw above, the node is
        // still freed by its pointer. Lines after the root's closing parenthesis are not read.
        first.release();
        return std::unique_ptr<CSynList>(list);
    }

private:
    char Peek() const { return m_column < m_line.size() ? m_line[m_column] : '\0'; }
    bool AtLineEnd() const { return m_column >= m_line.size(); }

    bool NextLine() {
        if (!m_file.ReadLine(m_line))
            return false;
        // A line shorter than the prefix compares unequal too, so past this check the column never
        // lies beyond the line's end.
        if (m_line.compare(0, m_prefix.size(), m_prefix) != 0)
            throw CArchiveException(CArchiveException::generic);
        m_column = m_prefix.size();
        return true;
    }

    // Skips blanks and comments, reading further lines; false at the end of the text.
    bool SkipBlanks() {
        for (;;) {
            while (!AtLineEnd() && IsBlank(m_line[m_column]))
                ++m_column;
            // A ';' between items drops the rest of its line; inside a string it is plain text,
            // because ReadString does not come through here.
            if (!AtLineEnd() && m_line[m_column] != ';')
                return true;
            if (!NextLine())
                return false;
        }
    }

    CSynNodePtr ReadItem() {
        const char c = Peek();
        if (c == '"')
            return ReadString();
        if (c == '#')
            return ReadReference();
        if (c == '(')
            return CSynNodePtr(ReadList().release());
        // Numbers are tried before tags, so an item starting with '+', '-' or '.' is a number,
        // although '+', '-' and '.' may occur later in a tag.
        if (IsNumberStart(c))
            return ReadNumber();
        if (IsLetter(c))
            return ReadTag();
        throw CArchiveException(CArchiveException::generic);
    }

    std::unique_ptr<CSynList> ReadList() {
        auto list = std::make_unique<CSynList>();
        ReadListItems(*list);
        return list;
    }

    void ReadListItems(CSynList& list) {
        // Lists nest as deep as any document needs; a text nested deeper than that is refused
        // before it can exhaust the stack.
        if (++m_depth > kMaxDepth)
            throw CArchiveException(CArchiveException::generic);
        ++m_column;  // "("
        for (;;) {
            if (!SkipBlanks())
                throw CArchiveException(
                    CArchiveException::generic);  // the text ends inside the list
            if (Peek() == ')') {
                ++m_column;
                --m_depth;
                return;
            }
            list.Append(ReadItem());
        }
    }

    CSynNodePtr ReadString() {
        std::string text;
        ++m_column;
        for (;;) {
            // A string must close on the line where it began; a line break inside it has to be
            // written as an escape.
            if (AtLineEnd())
                throw CArchiveException(CArchiveException::generic);
            const char c = m_line[m_column++];
            if (c == '"')
                break;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (AtLineEnd())
                throw CArchiveException(CArchiveException::generic);
            const char e = m_line[m_column++];
            switch (e) {
                case '"':
                case '\\':
                    text += e;
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
                    break;
                default: {
                    unsigned value = 0;
                    // The character just taken is already the first octal digit, so step back and
                    // read exactly three: \101 gives 64 + 1 = 65, an 'A'. Fewer digits, or the
                    // line's end, throw.
                    --m_column;
                    for (int i = 0; i < 3; ++i) {
                        const char d = Peek();
                        if (d < '0' || d > '7')
                            throw CArchiveException(CArchiveException::generic);
                        value = value * 8 + static_cast<unsigned>(d - '0');
                        ++m_column;
                    }
                    // Three octal digits reach 511, so the value wraps to a byte: \777 becomes
                    // 255.
                    text += static_cast<char>(value % 256);
                }
            }
        }
        return CSynNodePtr(new CSynStr(std::move(text)));
    }

    CSynNodePtr ReadReference() {
        ++m_column;  // "#"
        std::string digits;
        while (IsDigit(Peek())) {
            if (digits.size() == kMaxReferenceDigits)
                throw CArchiveException(CArchiveException::generic);
            digits += m_line[m_column++];
        }
        if (digits.empty())
            throw CArchiveException(CArchiveException::generic);
        const int number = ReferenceNumber(digits);
        if (Peek() == '#') {
            ++m_column;
            // A use is valid only after its definition has begun, so forward references are
            // refused.
            if (m_tree.DefinedList(number) == nullptr)
                throw CArchiveException(CArchiveException::badIndex);
            return CSynNodePtr(new CSynRef(number, nullptr));
        }
        if (Peek() != '=')
            throw CArchiveException(CArchiveException::generic);
        ++m_column;
        if (Peek() != '(')
            throw CArchiveException(CArchiveException::generic);
        if (m_tree.DefinedList(number) != nullptr)
            throw CArchiveException(CArchiveException::badIndex);
        // The number is defined before the list's items are read, so they may refer to it.
        auto list = std::make_unique<CSynList>();
        // The table holds a plain pointer. It stays valid when the list moves into its CSynRef, as
        // only the ownership moves; if an item fails to parse, the Clear in Read drops the entry.
        m_tree.DefineNumber(number, list.get());
        ReadListItems(*list);
        return CSynNodePtr(new CSynRef(number, std::move(list)));
    }

    // A reference number beyond what a document can hold is refused as an index error rather
    // than growing the tables without bound.
    static int ReferenceNumber(const std::string& digits) {
        constexpr long long kMaxReference = 1 << 20;
        long long value = 0;
        for (const char d : digits) {
            value = value * 10 + (d - '0');
            // Checking after each digit keeps the value small, so even 31 digits cannot overflow
            // it. 1048576 is the largest number accepted; leading zeros do no harm.
            if (value > kMaxReference)
                throw CArchiveException(CArchiveException::badIndex);
        }
        return static_cast<int>(value);
    }

    CSynNodePtr ReadNumber() {
        std::string token;
        while (IsNumberChar(Peek())) {
            if (token.size() == kMaxNumber)
                throw CArchiveException(CArchiveException::generic);
            token += m_line[m_column++];
        }
        // The characters are only collected here, so "1-2" arrives as one token; FromToken decides
        // the value.
        return CSynNum::FromToken(token);
    }

    CSynNodePtr ReadTag() {
        std::string name;
        while (IsTagChar(Peek())) {
            if (name.size() == kMaxTag)
                throw CArchiveException(CArchiveException::generic);
            name += m_line[m_column++];
        }
        return CSynNodePtr(new CSynTag(std::move(name)));
    }

    CSyntaxTree& m_tree;
    TextLineSource& m_file;
    // Refers to the tree's own copy, which Clear leaves alone.
    const std::string& m_prefix;
    std::string m_line;
    std::size_t m_column = 0;
    int m_depth = 0;
};

CSyntaxTree::CSyntaxTree() = default;
CSyntaxTree::~CSyntaxTree() = default;

// Drops the nodes together with the table entries and cursors that point into them. Pending
// comments stay, so they can be added before Begin(false).
void CSyntaxTree::Clear() {
    m_root.reset();
    m_lists.clear();
    m_objects.clear();
    m_cursor = {};
    m_stack.clear();
    m_detached.clear();
}

void CSyntaxTree::Read(TextLineSource& file, const std::string& prefix, int width) {
    Clear();
    m_prefix = prefix;
    m_width = width;
    try {
        Reader reader(*this, file, m_prefix);
        m_root = reader.ReadRoot();
    } catch (...) {
        // No half-built tree survives an error: the root is null again, and a later Begin(true)
        // throws.
        Clear();
        throw;
    }
}

void CSyntaxTree::Write(TextLineSink& file, const std::string& prefix, int width) {
    m_sink = &file;
    m_prefix = prefix;
    m_width = width;
    m_line.clear();
    // Only the first line of a comment is written, since a line break in it would start a line
    // without prefix and ";;". The comments go out once and are then forgotten.
    for (const std::string& comment : m_comments)
        file.WriteLine(m_prefix + ";; " + comment.substr(0, comment.find('\n')));
    m_comments.clear();
    if (m_root != nullptr) {
        // The nodes fill m_line and call BreakLine when a list does not fit. They measure m_line
        // alone, so the prefix comes on top of the width.
        m_root->Write(*this, false);
        // BreakLine writes only finished lines; the last one is still pending here.
        file.WriteLine(m_prefix + m_line);
    }
    m_line.clear();
    m_sink = nullptr;
}

void CSyntaxTree::BreakLine(int indent) {
    if (m_sink != nullptr)
        m_sink->WriteLine(m_prefix + m_line);
    // The indent is the column after the list's "(", so items line up: a list opened at column 0
    // continues at column 1.
    m_line.assign(static_cast<std::size_t>(indent), ' ');
}

void CSyntaxTree::Begin(bool loading) {
    // Must be set first, because PeekNode and ExchangeTag below act on it.
    m_loading = loading;
    if (loading) {
        if (!m_stack.empty() || m_root == nullptr)
            throw CArchiveException(CArchiveException::generic);
        EnterList(*m_root);
        const CSynNode* first = PeekNode();
        const auto* tag = dynamic_cast<const CSynTag*>(first);
        // An empty root gives a null first item, which ends here as badSchema as well.
        if (tag == nullptr || !platform::EqualsIgnoringCase(tag->Name(), "SXF"))
            throw CArchiveException(CArchiveException::badSchema);
        ++m_cursor.next;
        return;
    }
    Clear();
    m_root = std::make_unique<CSynList>();
    m_stack.push_back(m_cursor);
    m_cursor = Cursor{m_root.get(), m_root.get(), 0};
    ExchangeTag("SXF");
}

void CSyntaxTree::End() {
    LeaveList();
    // A detached list closed with EndList instead of EndDetachedList leaves the stack empty but is
    // still held in m_detached, so both are checked.
    if (!m_stack.empty() || !m_detached.empty())
        throw CArchiveException(CArchiveException::generic);
}

void CSyntaxTree::EnterList(const CSynList& list) {
    m_stack.push_back(m_cursor);
    // Without a store list the cursor can only read; CurrentStoreList throws on it.
    m_cursor = Cursor{&list, nullptr, 0};
}

void CSyntaxTree::LeaveList() {
    if (m_stack.empty())
        throw CArchiveException(CArchiveException::generic);
    // Items not yet read in the list are skipped without an error.
    m_cursor = m_stack.back();
    m_stack.pop_back();
}

void CSyntaxTree::BeginList() {
    if (m_loading) {
        // NextList moves the parent's cursor past the list before EnterList saves it, so loading
        // resumes at the item after the list.
        EnterList(NextList());
        return;
    }
    auto list = std::make_unique<CSynList>();
    CSynList* raw = list.get();
    CurrentStoreList().Append(CSynNodePtr(list.release()));
    m_stack.push_back(m_cursor);
    m_cursor = Cursor{raw, raw, 0};
}

void CSyntaxTree::EndList() {
    LeaveList();
}

void CSyntaxTree::BeginDetachedList() {
    if (m_loading)
        throw CArchiveException(CArchiveException::writeOnly);
    // Detached lists may nest; the last one begun must be the first one ended.
    m_detached.push_back(std::make_unique<CSynList>());
    CSynList* raw = m_detached.back().get();
    m_stack.push_back(m_cursor);
    m_cursor = Cursor{raw, raw, 0};
}

std::unique_ptr<CSynList> CSyntaxTree::EndDetachedList() {
    // The cursor must stand directly in the innermost detached list: a BeginList inside it that
    // has not been ended throws here.
    if (m_detached.empty() || m_cursor.storeList != m_detached.back().get())
        throw CArchiveException(CArchiveException::generic);
    LeaveList();
    std::unique_ptr<CSynList> list = std::move(m_detached.back());
    m_detached.pop_back();
    return list;
}

CSynList& CSyntaxTree::CurrentStoreList() {
    if (m_loading)
        throw CArchiveException(CArchiveException::writeOnly);
    if (m_cursor.storeList == nullptr)
        throw CArchiveException(CArchiveException::generic);
    return *m_cursor.storeList;
}

void CSyntaxTree::Append(CSynNodePtr node) {
    CurrentStoreList().Append(std::move(node));
}

const CSynNode* CSyntaxTree::PeekNode() const {
    if (!m_loading)
        throw CArchiveException(CArchiveException::writeOnly);
    // Before Begin(true) there is no current list, which reads as the end of one.
    if (m_cursor.list == nullptr || m_cursor.next >= m_cursor.list->Items().size())
        return nullptr;
    return m_cursor.list->Items()[m_cursor.next].get();
}

const CSynNode& CSyntaxTree::NextNode() {
    const CSynNode* node = PeekNode();
    if (node == nullptr)
        throw CArchiveException(CArchiveException::generic);
    ++m_cursor.next;
    return *node;
}

namespace {

// Checks the class of an item already taken: after badClass the cursor stands behind the item, so
// the caller cannot retry it as another class.
template <class T>
const T& NodeAs(const CSynNode& node) {
    const auto* typed = dynamic_cast<const T*>(&node);
    if (typed == nullptr)
        throw CArchiveException(CArchiveException::badClass);
    return *typed;
}

}  // namespace

const CSynNum& CSyntaxTree::NextNumber() {
    return NodeAs<CSynNum>(NextNode());
}

const CSynTag& CSyntaxTree::NextTag() {
    return NodeAs<CSynTag>(NextNode());
}

const CSynStr& CSyntaxTree::NextString() {
    return NodeAs<CSynStr>(NextNode());
}

const CSynList& CSyntaxTree::NextList() {
    return NodeAs<CSynList>(NextNode());
}

// Serves both directions, so the same calling code can store a tag and later check it.
void CSyntaxTree::ExchangeTag(const std::string& name) {
    if (!m_loading) {
        Append(CSynNodePtr(new CSynTag(name)));
        return;
    }
    if (!platform::EqualsIgnoringCase(NextTag().Name(), name))
        throw CArchiveException(CArchiveException::badClass);
}

void CSyntaxTree::DefineNumber(int number, const CSynList* list) {
    const auto index = static_cast<std::size_t>(number);
    // Grows both tables together, keeping them the same length; numbers skipped stay null.
    // Defining 5 in empty tables gives six entries, 0 to 4 null. The number must not be negative.
    if (m_lists.size() <= index) {
        m_lists.resize(index + 1, nullptr);
        m_objects.resize(index + 1);
    }
    m_lists[index] = list;
}

const CSynList* CSyntaxTree::DefinedList(int number) const {
    const auto index = static_cast<std::size_t>(number);
    return number >= 0 && index < m_lists.size() ? m_lists[index] : nullptr;
}

// Null also when the number is defined but its object has not been set yet.
std::shared_ptr<CObject> CSyntaxTree::ObjectOf(int number) const {
    const auto index = static_cast<std::size_t>(number);
    return number >= 0 && index < m_objects.size() ? m_objects[index] : nullptr;
}

void CSyntaxTree::SetObject(int number, std::shared_ptr<CObject> object) {
    // Besides refusing unknown numbers, this keeps the index below within m_objects. Numbers from
    // RegisterStored have no list and are refused too.
    if (DefinedList(number) == nullptr)
        throw CArchiveException(CArchiveException::badIndex);
    m_objects[static_cast<std::size_t>(number)] = std::move(object);
}

// Compares addresses in a linear search, so each lookup costs more as more objects are stored.
int CSyntaxTree::NumberOfStored(const CObject* object) const {
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].get() == object)
            return static_cast<int>(i);
    }
    return -1;
}

// After Begin(false) the numbers run from 0 in order of registration. The shared pointer keeps the
// object alive until Clear, so no other object can take its address and be mistaken for it in
// NumberOfStored.
int CSyntaxTree::RegisterStored(std::shared_ptr<CObject> object) {
    m_objects.push_back(std::move(object));
    m_lists.push_back(nullptr);
    return static_cast<int>(m_objects.size() - 1);
}

void CSyntaxTree::Comment(const std::string& text) {
    m_comments.push_back(text);
}

}  // namespace app
