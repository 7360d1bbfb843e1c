/*
 * Renders one chain of overlapping reads into a contig: a consensus string and, for each read that
 * shows a base, a placement with its start, end and gap positions. The reads form a tree in which
 * a row hangs on the row it was aligned to, and its script says how its bases and gaps pair with
 * that parent's. Each column goes through the same steps: rows that begin there enter, the tree is
 * walked to find which rows advance, symbols are written and counted, the advancing rows take
 * their next op, and the root is settled. Row lines and the consensus collect in a block that is
 * flushed into the contig when full or at the end. All the steps share the row array, reached by
 * index, and must keep this order within a column.
 */
#include "sequencing/assembly/CapRender.h"

#include <algorithm>
#include <cstdlib>

#include "sequencing/assembly/CapScoring.h"

CapRenderer::CapRenderer(const std::vector<CapFragment>& fragments,
                         const std::vector<CapLayout>& layouts,
                         const std::vector<std::int32_t>& scripts)
    : m_fragments(fragments), m_layouts(layouts), m_scripts(scripts), m_block() {}

// Returns length itself when the line is all blanks, which CapAppendBlock uses to tell that a row
// has shown nothing yet.
std::int32_t CapRenderer::CapCountLeadingSpaces(const char* line, std::int32_t length) {
    std::int32_t n = 0;
    while (n < length && line[n] == ' ') {
        ++n;
    }
    return n;
}

// --- Rows -------------------------------------------------------------------------------------

std::int32_t CapRenderer::CapEnterRow(std::int32_t fragment, std::int32_t parent) {
    // Rows are reused from one chain to the next: m_rowCount restarts at 0 while m_rows keeps its
    // size, so the slot has to be reset before it is filled.
    const std::int32_t index = m_rowCount++;
    if (static_cast<std::size_t>(index) == m_rows.size()) {
        m_rows.emplace_back();
    }
    Row& row = m_rows[static_cast<std::size_t>(index)];
    row = Row();
    const CapFragment& frag = m_fragments[static_cast<std::size_t>(fragment)];
    const CapLayout& layout = m_layouts[static_cast<std::size_t>(fragment)];
    // The blanks bring a row that enters in mid-block level with the others; from here on every
    // active row gets one symbol per column.
    std::fill_n(row.line, m_column, ' ');
    row.lineLength = m_column;
    row.fragment = fragment;
    row.orientation = layout.orientation;
    row.sequence = frag.Sequence(layout.orientation);
    row.length = frag.length;
    row.script = m_scripts.data() + layout.scriptStart;
    row.scriptLeft = layout.scriptLength;
    row.nextContained = layout.containedHead;
    row.parent = parent;
    if (parent >= 0) {
        Row& p = m_rows[static_cast<std::size_t>(parent)];
        row.nextSibling = p.firstChild;
        p.firstChild = index;
    }
    // Every column shows a base or takes a step of some script.
    m_budget += frag.length + 1;
    // Must run before CapNextRowOp, which moves row.script forward. A read of length 5 with the
    // script 0, -3, 2 adds 6 + 1 + 3 + 2 = 12 columns to the budget.
    for (std::int32_t k = 0; k < layout.scriptLength; ++k) {
        m_budget += std::max(1, std::abs(row.script[k]));
    }
    m_active.push_back(index);
    CapNextRowOp(index);
    return index;
}

// Loads the pair of symbols the row wants next: parentOp for its parent and rowOp for itself. It
// is called once on entry and then only after a column in which the row advanced, so a row that
// had to wait keeps its op. A row finishes only when its script is used up and its position has
// passed its last base.
void CapRenderer::CapNextRowOp(std::int32_t index) {
    Row& row = m_rows[static_cast<std::size_t>(index)];
    if (row.scriptLeft == 0 && row.pending == 0) {
        if (row.position > row.length) {
            row.finished = true;
        } else if (row.parent >= 0 && m_rows[static_cast<std::size_t>(row.parent)].finished) {
            // Its script is done and the row it hangs on has shown all its bases: the rest
            // of its bases follow on their own.
            row.parentOp = 'L';
            row.rowOp = 'L';
        }
        return;
    }
    if (row.pending == 0) {
        const std::int32_t op = *row.script++;
        --row.scriptLeft;
        if (op == 0) {
            row.parentOp = 'L';
            row.rowOp = 'L';
            return;
        }
        // A nonzero op is spread over as many columns as its size: 2 gives '-' and 'L' in this
        // call and the next, and the call after that reads a new op.
        row.pending = op;
    }
    if (row.pending < 0) {
        // A base of the parent against a gap of this row.
        row.parentOp = 'L';
        row.rowOp = '-';
        ++row.pending;
    } else {
        // A base of this row against a gap of the parent.
        row.parentOp = '-';
        row.rowOp = 'L';
        --row.pending;
    }
}

void CapRenderer::RemoveChild(std::int32_t parent, std::int32_t child) {
    // The link points at whichever field holds the current index, the parent's firstChild or a
    // sibling's nextSibling, so the first child needs no case of its own.
    std::int32_t* link = &m_rows[static_cast<std::size_t>(parent)].firstChild;
    while (*link >= 0) {
        if (*link == child) {
            *link = m_rows[static_cast<std::size_t>(child)].nextSibling;
            m_rows[static_cast<std::size_t>(child)].nextSibling = -1;
            return;
        }
        link = &m_rows[static_cast<std::size_t>(*link)].nextSibling;
    }
}

// Lets children whose scripts have ended show their remaining bases side by side, now that the
// parent has none left to pair with. Children with script left keep following it.
void CapRenderer::FreeChildren(std::int32_t index) {
    for (std::int32_t c = m_rows[static_cast<std::size_t>(index)].firstChild; c >= 0;
         c = m_rows[static_cast<std::size_t>(c)].nextSibling) {
        Row& child = m_rows[static_cast<std::size_t>(c)];
        if (!child.finished && child.scriptLeft == 0 && child.pending == 0) {
            child.parentOp = 'L';
            child.rowOp = 'L';
        }
    }
}

// Expects the row to be marked finished already. It changes the tree links but not listNext, so
// CapRenderChain can go on walking the column's list while rows leave the tree.
void CapRenderer::RowFinished(std::int32_t index) {
    Row& row = m_rows[static_cast<std::size_t>(index)];
    if (row.firstChild >= 0) {
        // Rows still hang on it: it stays in the tree, finished, and what remains of the rows
        // below it is shown as an insertion at its place in its parent.
        row.hollow = true;
        row.parentOp = '-';
        row.rowOp = 'L';
        FreeChildren(index);
        return;
    }
    // It leaves its parent, and so does every finished parent it leaves without rows.
    std::int32_t child = index;
    std::int32_t parent = row.parent;
    while (parent >= 0) {
        RemoveChild(parent, child);
        const Row& p = m_rows[static_cast<std::size_t>(parent)];
        // The climb stops at a parent that still shows bases or still carries rows, and at the
        // root, whose fate is left to SettleRoot.
        if (!p.finished || p.firstChild >= 0 || parent == m_root) {
            break;
        }
        child = parent;
        parent = p.parent;
    }
}

// Runs after every column and returns true once no row is left to show. It loops because a child
// that takes over may itself be at its end: if A ends with B as its only child, B becomes the root
// and is tested in turn.
bool CapRenderer::SettleRoot() {
    for (;;) {
        Row& root = m_rows[static_cast<std::size_t>(m_root)];
        if (!root.finished && root.position <= root.length) {
            return false;
        }
        root.finished = true;
        if (root.firstChild < 0) {
            return true;
        }
        if (m_rows[static_cast<std::size_t>(root.firstChild)].nextSibling < 0) {
            // Its only child carries on as the root.
            m_root = root.firstChild;
            m_rows[static_cast<std::size_t>(m_root)].parent = -1;
            continue;
        }
        // Several rows still hang on it: it stays the root, finished, over all of them, so
        // that every one of them is shown to its end.
        if (!root.hollow) {
            root.hollow = true;
            FreeChildren(m_root);
        }
        return false;
    }
}

// --- The column rule --------------------------------------------------------------------------

void CapRenderer::Append(std::int32_t r, std::int32_t s) {
    Row& rr = m_rows[static_cast<std::size_t>(r)];
    m_rows[static_cast<std::size_t>(s)].listNext = -1;
    if (rr.listTail >= 0) {
        m_rows[static_cast<std::size_t>(rr.listTail)].listNext = s;
    } else {
        rr.listHead = s;
    }
    rr.listTail = s;
}

// Splices the whole list in without copying. Afterwards both rows reach the same links, which is
// sound because the walk has finished with s by then.
void CapRenderer::AppendList(std::int32_t r, std::int32_t s) {
    Row& rr = m_rows[static_cast<std::size_t>(r)];
    const Row& sr = m_rows[static_cast<std::size_t>(s)];
    if (sr.listHead < 0) {
        return;
    }
    if (rr.listTail >= 0) {
        m_rows[static_cast<std::size_t>(rr.listTail)].listNext = sr.listHead;
    } else {
        rr.listHead = sr.listHead;
    }
    rr.listTail = sr.listTail;
}

// Merges child s, whose subtree is already merged, into r. A mark is what the row shows in this
// column, and the list holds the rows below it that take their next op. An insertion anywhere wins
// over plain pairing: with child A wanting 'L' against 'L' and child B wanting 'L' against a gap,
// B's arrival empties the list of A and turns r's mark to '-'. B then shows a base, while r and A
// wait, whichever of the two children comes first.
void CapRenderer::Combine(std::int32_t r, std::int32_t s) {
    Row& rr = m_rows[static_cast<std::size_t>(r)];
    Row& sr = m_rows[static_cast<std::size_t>(s)];
    if (rr.mark == sr.parentOp) {
        if (sr.mark == sr.rowOp) {
            Append(r, s);
            AppendList(r, s);
        } else if (sr.mark == '-') {
            // Something below s inserts, so s must show a gap and keep its op for later. Only the
            // rows of that insertion advance, and those gathered for r so far wait.
            rr.listHead = sr.listHead;
            rr.listTail = sr.listTail;
            rr.mark = '-';
        } else {
            // The script gives s a gap here. It takes its next op but shows no base, so the rows
            // below it have nothing to pair with and their list is not passed on.
            sr.mark = '-';
            Append(r, s);
        }
    } else if (sr.mark == sr.rowOp) {
        if (rr.mark != '-') {
            // s shows a base against a gap of r: s and its list alone advance.
            rr.listHead = -1;
            rr.listTail = -1;
            Append(r, s);
            AppendList(r, s);
            rr.mark = '-';
        }
    } else if (rr.mark != '-') {
        // Here s wants to insert against r, but an insertion below s goes first: s stays off the
        // list and its op waits.
        rr.listHead = sr.listHead;
        rr.listTail = sr.listTail;
        rr.mark = '-';
    } else if (sr.mark == '-') {
        // Both r and s already stand at a gap, so the insertions below s can share this column
        // with those gathered for r.
        AppendList(r, s);
    }
}

// Visits children before their parent, so that a row's mark and list are final when Combine hands
// them up. The stack is explicit because each chain successor hangs on the row before it, which
// makes the tree as deep as a long chain. The result is left in the root's mark and list.
void CapRenderer::CapTraverseRows(std::int32_t root) {
    const auto start = [this](std::int32_t index) {
        Row& row = m_rows[static_cast<std::size_t>(index)];
        row.mark = 'L';
        row.listHead = -1;
        row.listTail = -1;
        row.visit = row.firstChild;
        m_stack.push_back(index);
    };
    m_stack.clear();
    start(root);
    while (!m_stack.empty()) {
        const std::int32_t r = m_stack.back();
        const std::int32_t s = m_rows[static_cast<std::size_t>(r)].visit;
        if (s >= 0) {
            start(s);
            continue;
        }
        m_stack.pop_back();
        if (!m_stack.empty()) {
            const std::int32_t p = m_stack.back();
            Combine(p, r);
            // The parent resumes at the next sibling; when there is none, visit turns negative and
            // the parent is popped in its turn.
            m_rows[static_cast<std::size_t>(p)].visit =
                m_rows[static_cast<std::size_t>(r)].nextSibling;
        }
    }
}

// --- Blocks -----------------------------------------------------------------------------------

void CapRenderer::CapAppendBlock(CapContigLayout& contig) {
    // The contig's length before this block, so the consensus may be appended only after the
    // placements have been worked out.
    const auto columns = static_cast<std::int32_t>(contig.consensus.size());
    for (const std::int32_t index : m_active) {
        Row& row = m_rows[static_cast<std::size_t>(index)];
        const std::int32_t lead = CapCountLeadingSpaces(row.line, row.lineLength);
        if (row.placement < 0) {
            if (lead == row.lineLength) {
                continue;  // nothing shown yet: its placement starts where its first base does
            }
            row.placement = static_cast<std::int32_t>(contig.placements.size());
            CapPlacement& placement = contig.placements.emplace_back();
            placement.fragment = row.fragment;
            placement.reversed = row.orientation == 0 ? 1 : 0;
            placement.start = columns + lead;
            row.written = 0;
        }
        CapPlacement& placement = contig.placements[static_cast<std::size_t>(row.placement)];
        std::int32_t spaces = 0;
        for (std::int32_t i = 0; i < row.lineLength; ++i) {
            if (row.line[i] == ' ') {
                ++spaces;
            } else if (row.line[i] == '-') {
                // Gives the gap's offset from the start of the placement, counting earlier gaps.
                // With nothing written before, the line "  LL-L" has its gap at i = 4 after 2
                // spaces, so 2 is stored.
                placement.gaps.push_back(i - spaces + row.written);
            }
        }
        // The position is one past the last base shown, so position - 1 is the number of bases so
        // far. For "  LL-L" in the first block, start is 2 with 3 bases and 1 gap, so end is 5 and
        // written becomes 4.
        placement.end = placement.start + (row.position - 1) +
                        static_cast<std::int32_t>(placement.gaps.size()) - 1;
        row.written = placement.end - placement.start + 1;
    }
    contig.consensus.append(m_block, static_cast<std::size_t>(m_column));
    // The next block starts new lines; finished rows leave the array, the others keep their
    // order.
    std::size_t kept = 0;
    for (const std::int32_t index : m_active) {
        Row& row = m_rows[static_cast<std::size_t>(index)];
        row.lineLength = 0;
        if (!row.finished) {
            m_active[kept++] = index;
        }
    }
    m_active.resize(kept);
}

// Renders the chain that starts at the given read. When it returns false, the contig may already
// hold blocks flushed before the failure, so the caller must not take it for a whole one.
bool CapRenderer::CapRenderChain(std::int32_t first, CapContigLayout& contig) {
    contig.Clear();
    m_rowCount = 0;
    m_active.clear();
    m_column = 0;
    m_columnCount = 0;
    m_budget = 0;
    if (m_fragments[static_cast<std::size_t>(first)].length <= 0) {
        return true;  // nothing to show
    }
    m_root = CapEnterRow(first, -1);
    for (;;) {
        // Rows that begin at this column: the chain successor, then the reads placed on a row.
        for (std::size_t i = 0; i < m_active.size(); ++i) {
            const std::int32_t x = m_active[i];
            const std::int32_t next =
                m_layouts[static_cast<std::size_t>(m_rows[static_cast<std::size_t>(x)].fragment)]
                    .chainNext;
            // The position stands still while a row shows gaps, so the offset can match in several
            // columns; chainEntered keeps the successor from entering twice.
            if (!m_rows[static_cast<std::size_t>(x)].chainEntered && next >= 0 &&
                m_layouts[static_cast<std::size_t>(next)].offset ==
                    m_rows[static_cast<std::size_t>(x)].position) {
                m_rows[static_cast<std::size_t>(x)].chainEntered = true;
                CapEnterRow(next, x);
            }
            for (;;) {
                const std::int32_t d = m_rows[static_cast<std::size_t>(x)].nextContained;
                // Only the head of the list is tested, so contained reads have to be linked in
                // ascending order of offset; one whose offset had already been passed would hold
                // back all those behind it.
                if (d < 0 || m_layouts[static_cast<std::size_t>(d)].offset !=
                                 m_rows[static_cast<std::size_t>(x)].position) {
                    break;
                }
                m_rows[static_cast<std::size_t>(x)].nextContained =
                    m_layouts[static_cast<std::size_t>(d)].containedNext;
                CapEnterRow(d, x);
            }
        }
        // Which rows advance in this column.
        CapTraverseRows(m_root);
        // Stamping with the column number marks the advancing rows without having to clear a flag
        // on all the others afterwards.
        const std::int64_t stamp = m_columnCount;
        m_rows[static_cast<std::size_t>(m_root)].advancing = stamp;
        for (std::int32_t s = m_rows[static_cast<std::size_t>(m_root)].listHead; s >= 0;
             s = m_rows[static_cast<std::size_t>(s)].listNext) {
            m_rows[static_cast<std::size_t>(s)].advancing = stamp;
        }
        // Every row writes its symbol; the consensus counts them.
        std::int32_t counts[5] = {0, 0, 0, 0, 0};
        std::int32_t gaps = 0;
        for (const std::int32_t index : m_active) {
            Row& row = m_rows[static_cast<std::size_t>(index)];
            char symbol = ' ';
            if (row.finished) {
                symbol = ' ';
            } else if (row.advancing == stamp && row.mark == 'L') {
                if (row.position > row.length) {
                    return false;  // a script that claims more bases than the read has
                }
                const unsigned char base = row.sequence[row.position];
                ++row.position;
                // The line only tells bases from gaps and blanks; the consensus counts the base
                // itself (a read's own "-" as a gap).
                symbol = 'L';
                if (base == '-') {
                    ++gaps;
                } else {
                    ++counts[kCapBaseCode[base]];
                }
            } else if (row.position > 1) {
                symbol = '-';
                ++gaps;
            }
            row.line[row.lineLength++] = symbol;
        }
        const std::int32_t letters = counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
        char consensus = '-';
        // A tie goes to the letters: 2 letters against 2 gaps still give a base. Code 4 adds to
        // the letters but cannot be chosen, and equal counts of the other four, all zero included,
        // give 'N'.
        if (letters >= gaps) {
            if (counts[0] == counts[1] && counts[1] == counts[2] && counts[2] == counts[3]) {
                consensus = 'N';
            } else {
                int best = 0;
                for (int k = 1; k < 4; ++k) {
                    // The strict comparison lets the earlier base win a tie, so 2 A and 2 C give
                    // 'A'.
                    if (counts[k] > counts[best]) {
                        best = k;
                    }
                }
                consensus = "ACGT"[best];
            }
        }
        m_block[m_column++] = consensus;
        ++m_columnCount;
        // The advancing rows take their next op.
        for (std::int32_t s = m_rows[static_cast<std::size_t>(m_root)].listHead; s >= 0;
             s = m_rows[static_cast<std::size_t>(s)].listNext) {
            // A finished row can be on the list when it only carries the rows below it; it has no
            // op left to take.
            if (m_rows[static_cast<std::size_t>(s)].finished) {
                continue;
            }
            CapNextRowOp(s);
            if (m_rows[static_cast<std::size_t>(s)].finished) {
                RowFinished(s);
            }
        }
        const bool complete = SettleRoot();
        // The last block may be short. Restarting m_column here keeps the lines and the block
        // within kBlockColumns symbols.
        if (m_column == kBlockColumns || complete) {
            CapAppendBlock(contig);
            m_column = 0;
        }
        if (complete) {
            return true;
        }
        if (m_columnCount > m_budget) {
            return false;  // no progress: the layout cannot be rendered
        }
    }
}
