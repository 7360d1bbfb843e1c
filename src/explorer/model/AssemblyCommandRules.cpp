/*
 * Each rule reads one ObjectCommandContext, changes nothing and answers a flag or copies of the
 * objects to act on, with an empty optional meaning no target. The target rules differ in the
 * order they try their sources and in whether a source of the wrong type ends the search.
 */
#include "explorer/model/AssemblyCommandRules.h"

namespace explorer {

namespace {

std::optional<CObjInfo> SingleSelected(const ObjectCommandContext& scope) {
    if (scope.listActive && scope.selection.size() == 1) {
        return *scope.selection.front();
    }
    return std::nullopt;
}

std::optional<CObjInfo> Value(const CObjInfo* object) {
    return object != nullptr ? std::optional<CObjInfo>(*object) : std::nullopt;
}

// A caller that wants a single type passes it twice.
std::optional<CObjInfo> IfType(const std::optional<CObjInfo>& object, std::int32_t a,
                               std::int32_t b) {
    if (object && (object->m_type == a || object->m_type == b)) {
        return object;
    }
    return std::nullopt;
}

}  // namespace

bool CanAssembleSelection(const ObjectCommandContext& scope) {
    return scope.listActive && scope.selection.size() > 1;
}

bool CanCallPeaks(const ObjectCommandContext& scope) {
    // Building the very list the command receives keeps the enabling and the selection from
    // disagreeing.
    return scope.hasFrame && scope.listActive && !PeakCallSelection(scope).empty();
}

std::vector<CObjInfo> PeakCallSelection(const ObjectCommandContext& scope) {
    std::vector<CObjInfo> fragments;
    if (!scope.listActive) {
        return fragments;
    }
    for (const CObjInfo* object : scope.selection) {
        if (!IsContigType(object->m_type)) {
            fragments.push_back(*object);
        }
    }
    return fragments;
}

std::optional<CObjInfo> DismissTarget(const ObjectCommandContext& scope) {
    // A context item ends the search even when it is no assembly; the shown set is not tried then.
    if (scope.contextItem != nullptr) {
        return IfType(*scope.contextItem, objAssembly, objAssembly);
    }
    if (scope.listActive) {
        return std::nullopt;
    }
    return IfType(scope.shownSet, objAssembly, objAssembly);
}

std::optional<CObjInfo> ConvertTarget(const ObjectCommandContext& scope) {
    if (!scope.hasFrame) {
        return std::nullopt;
    }
    std::optional<CObjInfo> object = SingleSelected(scope);
    if (!object) {
        object = Value(scope.contextItem);
    }
    if (!object) {
        object = Value(scope.treeSelected);
    }
    if (!object) {
        object = scope.shownSet;
    }
    // The type is checked only on the first object found, so a single selected fragment gives no
    // target even while a contig is the shown set.
    return IfType(object, objContig, objContigItem);
}

std::optional<CObjInfo> SummaryTarget(const ObjectCommandContext& scope) {
    if (scope.contextItem != nullptr) {
        return IfType(*scope.contextItem, objAssembly, objAssembly);
    }
    // Here the type is checked before falling back, so with a single fragment selected the shown
    // assembly is still the target.
    if (const std::optional<CObjInfo> single =
            IfType(SingleSelected(scope), objAssembly, objAssembly)) {
        return single;
    }
    return IfType(scope.shownSet, objAssembly, objAssembly);
}

}  // namespace explorer
