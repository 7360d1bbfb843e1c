/*
 * Turns a step into a line of C++ source, so that a road can be printed and pasted back as a list
 * of steps. The stream operator writes the fields in the order Step declares them, because the
 * line is read back as an aggregate initialiser, and it takes the action's name from ActName. A
 * field added to Step or moved within it must be added or moved here too.
 */
#include "tests/program/roads/RoadSteps.h"

namespace roads {

// Each text must be spelled exactly like its enumerator, since it is printed after "Act::" and has
// to compile. The switch has no default, which lets a compiler that checks enum switches point out
// an action without a case.
const char* ActName(Act act) {
    switch (act) {
        case Act::openRead:
            return "openRead";
        case Act::openContig:
            return "openContig";
        case Act::typeIntoRead:
            return "typeIntoRead";
        case Act::typeIntoReadRow:
            return "typeIntoReadRow";
        case Act::typeIntoConsensus:
            return "typeIntoConsensus";
        case Act::minimiseOrRestore:
            return "minimiseOrRestore";
        case Act::saveRead:
            return "saveRead";
        case Act::closeRead:
            return "closeRead";
        case Act::revertRead:
            return "revertRead";
        case Act::undoRedo:
            return "undoRedo";
        case Act::saveContig:
            return "saveContig";
        case Act::closeContig:
            return "closeContig";
        case Act::dismissAssembly:
            return "dismissAssembly";
        case Act::deleteRead:
            return "deleteRead";
        case Act::deleteContig:
            return "deleteContig";
        case Act::assemble:
            return "assemble";
        case Act::tool:
            return "tool";
        case Act::closeAndOpenProject:
            return "closeAndOpenProject";
        case Act::closeAll:
            return "closeAll";
        case Act::revertProject:
            return "revertProject";
        case Act::handedProject:
            return "handedProject";
        case Act::editObject:
            return "editObject";
        case Act::renameInList:
            return "renameInList";
        case Act::renameInTree:
            return "renameInTree";
        case Act::saveProject:
            return "saveProject";
        case Act::saveProjectAs:
            return "saveProjectAs";
        case Act::openOtherProject:
            return "openOtherProject";
        case Act::openRecent:
            return "openRecent";
        case Act::addFragments:
            return "addFragments";
        case Act::dropReads:
            return "dropReads";
        case Act::dropProject:
            return "dropProject";
        case Act::dropReadsOnRead:
            return "dropReadsOnRead";
        case Act::reverseComplementRead:
            return "reverseComplementRead";
        case Act::reverseRowInContig:
            return "reverseRowInContig";
        case Act::blockMoveInContig:
            return "blockMoveInContig";
        case Act::saveReadAs:
            return "saveReadAs";
        case Act::callPeaksInRead:
            return "callPeaksInRead";
        case Act::viewOptionInRead:
            return "viewOptionInRead";
        case Act::runUserTool:
            return "runUserTool";
        case Act::handedRead:
            return "handedRead";
        case Act::exitProgram:
            return "exitProgram";
        case Act::closeMainFrame:
            return "closeMainFrame";
        case Act::endSession:
            return "endSession";
        // The number of actions, not an action itself, so it shares the fallback with values
        // outside the enumeration.
        case Act::count:
            break;
    }
    return "?";
}

// A step opening reads 3 and 4 with variant 1 and the reply Y would print as {Act::openRead, {3,
// 4}, 0, 1, "Y"}, with the last comma separating it from the next step.
std::ostream& operator<<(std::ostream& out, const Step& step) {
    out << "{Act::" << ActName(step.act) << ", {";
    // The separator goes before each key but the first, so a step without keys prints an empty
    // pair of braces.
    for (std::size_t i = 0; i < step.keys.size(); ++i) {
        out << (i == 0 ? "" : ", ") << step.keys[i];
    }
    // The replies go out without escaping, which suits the plain letters used for them.
    return out << "}, " << step.at << ", " << step.variant << ", \"" << step.replies << "\"},";
}

}  // namespace roads
