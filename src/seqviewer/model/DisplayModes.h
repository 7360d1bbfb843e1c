#pragma once

// How a sequence viewer shows its sequence: one strand or both, how many symbols make a group,
// the code of the amino acids its translations show (one or three letters) and how its
// positions wrap. Each setter answers whether the mode changed; a value the viewer does not take
// leaves the mode as it was. The viewer owns one and lays its ribbons out again after a change.

namespace SequenceViewer {

class DisplayModes {
public:
    // How positions wrap: on a circular sequence the position after the last symbol is the
    // first; the linear variants 2 and 3 keep a selection's caret off the end position and show
    // the last symbol's number in the tool tip there.
    enum Topology { linear = 0, circular = 1, linearNoEnd = 2, linearNoEndLastNumber = 3 };
    // The codes of the amino acids.
    static constexpr int kOneLetter = 1;
    static constexpr int kThreeLetters = 3;

    // Both strands, or the direct one alone.
    bool IsTwoLines() const { return twoLines_; }
    bool SetTwoLines(bool on);
    // Symbols a group; 0: no groups.
    int GroupBy() const { return groupBy_; }
    // A count below 0 is taken as 0; a change is any count other than the one held.
    bool SetGroupBy(int symbols);
    int TranslateMode() const { return translateMode_; }
    // Takes kOneLetter or kThreeLetters only.
    bool SetTranslateMode(int mode);
    int GetTopology() const { return topology_; }
    bool SetTopology(int topology);
    bool IsCircular() const { return topology_ == circular; }
    // One strand, no groups: how a new sequence is shown.
    void ResetStrandsAndGroups();

private:
    bool twoLines_ = false;
    int groupBy_ = 0;
    int translateMode_ = kThreeLetters;
    int topology_ = circular;
};

}  // namespace SequenceViewer
