#pragma once

// An S-expression document in memory: parsed from a text file as a whole, written back with a
// fixed line width, and walked by a cursor (the current list and the next item in it, with a
// stack for nested lists). It also keeps the tables of numbered references that the object
// archive uses to keep shared objects shared.
//
// The text: blank and comment (";") lines, then one list, the root, whose first item is the tag
// SXF. Items are numbers, tags, "strings" with escapes, (lists) and references #n=(...) and #n#.
// Errors are thrown as platform::CArchiveException.

#include <memory>
#include <string>
#include <vector>

#include "app/model/SyntaxNodes.h"
#include "app/model/TextLines.h"

class CObject;

namespace app {

class CSyntaxTree {
public:
    CSyntaxTree();
    ~CSyntaxTree();
    CSyntaxTree(const CSyntaxTree&) = delete;
    CSyntaxTree& operator=(const CSyntaxTree&) = delete;

    // Empties the tree and parses the whole text into it; every line must begin with `prefix`.
    void Read(TextLineSource& file, const std::string& prefix, int width);
    // Writes the pending comments and the tree, each line beginning with `prefix`.
    void Write(TextLineSink& file, const std::string& prefix, int width);

    // Loading: enters the root, whose first item must be the tag SXF. Storing: a new root
    // holding SXF.
    void Begin(bool loading);
    // Leaves the root; every list entered since must have been left.
    void End();

    void EnterList(const CSynList& list);
    void LeaveList();
    // Loading: enters the next item, which must be a list. Storing: appends a new list and
    // enters it.
    void BeginList();
    void EndList();
    // Storing: appends to the current list.
    void Append(CSynNodePtr node);
    // Storing: a list of its own, entered but not yet in the tree; EndDetachedList leaves it and
    // hands it back (the object archive wraps it in a definition).
    void BeginDetachedList();
    std::unique_ptr<CSynList> EndDetachedList();

    bool IsLoading() const { return m_loading; }
    // Loading: the next item of the current list without taking it, or null at its end.
    const CSynNode* PeekNode() const;
    // Loading: takes the next item; past the end of the list fails.
    const CSynNode& NextNode();
    // The next item as the given class, which it must be (else badClass).
    const CSynNum& NextNumber();
    const CSynTag& NextTag();
    const CSynStr& NextString();
    const CSynList& NextList();
    // Storing: appends the tag. Loading: takes a tag that must equal `name` without regard to
    // case.
    void ExchangeTag(const std::string& name);

    // References. Loading: the list defined under a number (null when none) and the object made
    // for it. Storing: the number an object was stored under (-1 when none), and a new number
    // for an object.
    const CSynList* DefinedList(int number) const;
    std::shared_ptr<CObject> ObjectOf(int number) const;
    void SetObject(int number, std::shared_ptr<CObject> object);
    int NumberOfStored(const CObject* object) const;
    int RegisterStored(std::shared_ptr<CObject> object);

    // Adds a comment line written before the tree.
    void Comment(const std::string& text);

    // The writer's side, used by the nodes.
    std::string& Line() { return m_line; }
    int Width() const { return m_width; }
    // Writes out the current line; the next one begins with `indent` blanks.
    void BreakLine(int indent);

private:
    struct Cursor {
        const CSynList* list = nullptr;
        CSynList* storeList = nullptr;
        std::size_t next = 0;
    };
    class Reader;

    void Clear();
    CSynList& CurrentStoreList();
    void DefineNumber(int number, const CSynList* list);

    std::unique_ptr<CSynList> m_root;
    std::vector<const CSynList*> m_lists;             // by reference number
    std::vector<std::shared_ptr<CObject>> m_objects;  // by reference number
    bool m_loading = false;
    Cursor m_cursor;
    std::vector<Cursor> m_stack;
    std::vector<std::unique_ptr<CSynList>> m_detached;
    std::vector<std::string> m_comments;

    TextLineSink* m_sink = nullptr;
    std::string m_prefix;
    int m_width = 0;
    std::string m_line;
};

}  // namespace app
