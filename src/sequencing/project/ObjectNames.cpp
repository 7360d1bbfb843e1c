/*
 * Decides whether a name may be given to a project object and finds the tree entry that an
 * object's name leads to. The two syntax checks test a name in a fixed order and return the first
 * refusal, or Done when no rule is broken. The uniqueness check is separate from them: it looks
 * the new name up with FindExplorerObject and turns a hit into a refusal. No state is kept between
 * calls.
 */
#include "sequencing/project/ObjectNames.h"

#include <cctype>

#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/project/Assembly.h"
#include "sequencing/project/AssemblyTree.h"
#include "sequencing/project/KySeqProject.h"

namespace {

bool HasForbiddenCharacter(const std::string& name) {
    return name.find_first_of("|\"\\$") != std::string::npos;
}

bool HasOuterWhiteSpace(const std::string& name) {
    // std::isspace is undefined for negative values, so a char above 127 has to pass through
    // unsigned char first.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // front() and back() are undefined on an empty string; both callers refuse the empty name
    // before they get here.
    return blank(name.front()) || blank(name.back());
}

}  // namespace

NameStatus CheckNewObjectName(const std::string& name) {
    if (name.empty())
        return NameRefusal{"Name cannot be empty", kNewObjectNameCaption};
    if (HasForbiddenCharacter(name))
        return NameRefusal{"Name cannot contain any of the following characters:\n   | \" \\ $",
                           kNewObjectNameCaption};
    if (HasOuterWhiteSpace(name))
        return NameRefusal{"Name cannot start or end with whitespace characters",
                           kNewObjectNameCaption};
    return platform::Done{};
}

NameStatus CheckNewItemName(const std::string& name) {
    if (name.empty())
        return NameRefusal{"Name cannot be empty.", kNewItemNameCaption};
    if (HasForbiddenCharacter(name))
        return NameRefusal{
            "Regular item name cannot contain any of the following characters:\n   | \" \\ $",
            kNewItemNameCaption};
    if (HasOuterWhiteSpace(name))
        return NameRefusal{"Name cannot start or end with whitespace characters",
                           kNewItemNameCaption};
    if (name == kReservedItemName)
        return NameRefusal{name + "is a reserved name.", kNewItemNameCaption};
    return platform::Done{};
}

const CObjInfo* AssemblyEntryOf(const CAssemblyTree* node) {
    if (node == nullptr || node->GetAssembly() == nullptr || node->GetParentNode() == nullptr)
        return nullptr;
    // An assembly is listed by the parent of the node that holds it, so the search runs in the
    // parent's entries by the assembly's id.
    return node->GetParentNode()->FindEntryById(node->GetAssembly()->m_id);
}

const CObjInfo* FindExplorerObject(const CKySeqProject* project, std::int32_t type,
                                   const std::string& name) {
    CAssemblyTree* root = project != nullptr ? project->GetAssemblyTree() : nullptr;
    if (root == nullptr)
        return nullptr;
    if (type == objMainSet)
        return root->FindEntryByName(name);
    if (type == objAssembly)
        return AssemblyEntryOf(root->FindNodeByName(name));
    if (IsContigType(type)) {
        const CKyContig* contig = root->FindContigByName(name);
        // A contig that was not found leaves node null too, so the one test below also guards the
        // use of contig.
        const CAssemblyTree* node = contig != nullptr ? contig->GetAssembly() : nullptr;
        return node != nullptr ? node->FindEntryById(contig->m_id) : nullptr;
    }
    if (IsFragmentType(type)) {
        const CKySeqFrag* fragment = project->FindFragmentByName(name, true);
        const CAssemblyTree* node = fragment != nullptr ? fragment->GetAssemblyTree() : nullptr;
        return node != nullptr ? node->FindEntryById(fragment->m_key) : nullptr;
    }
    return nullptr;
}

NameStatus CheckUniqueItemName(const CKySeqProject* project, std::int32_t type,
                               const std::string& oldName, const std::string& newName) {
    // A null project or a type the lookup does not handle also yields null, and the name is then
    // accepted.
    if (FindExplorerObject(project, type, newName) == nullptr) {
        return platform::Done{};
    }
    const std::string noun = GetItemTypeNoun(type, false, false);
    // Only lower-case first letters count: a noun starting with 'a' gets "an ", while "fragment"
    // or an empty noun gets "a ".
    const bool vowel =
        !noun.empty() && std::string("aouie").find(noun.front()) != std::string::npos;
    return NameRefusal{"Cannot rename " + oldName + ": " + (vowel ? "an " : "a ") + noun +
                           " named " + newName + " already exists.\nSpecify a different name.",
                       "Rename"};
}
