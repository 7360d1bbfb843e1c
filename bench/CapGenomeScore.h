#pragma once

// Scores assembled contigs against the genome their reads were simulated from: each contig is
// anchored on the genome by the 16-base words it shares with one strand of it, cut where its
// anchors jump to another place or strand (a misjoin), and each piece is aligned to its place
// with unit costs (a substitution, an extra or a missing base, an N: one error each).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace cap_bench {

struct ContigScore {
    std::int64_t length = 0;  // bases of the consensus, gap columns left out
    std::int64_t errors = 0;
    std::int32_t misjoins = 0;  // places where the contig jumps to another part of the genome
    // The genome's bases that the contig's pieces cover, 0-based, end exclusive.
    std::vector<std::pair<std::int64_t, std::int64_t>> covered;
    // Where the errors are: the contig's base (gap columns left out, 0-based) that is wrong or
    // extra, or that follows a missing one.
    std::vector<std::int64_t> errorsAt;
};

class GenomeScorer {
public:
    explicit GenomeScorer(std::string genome) : m_genome(std::move(genome)) {
        for (std::size_t p = 0; p + kWord <= m_genome.size(); ++p) {
            std::uint32_t code = 0;
            if (!Encode(m_genome, p, code)) {
                continue;
            }
            auto [it, added] = m_words.emplace(code, static_cast<std::int64_t>(p));
            if (!added) {
                it->second = -1;  // a repeated word anchors nothing
            }
        }
    }

    // `consensus` may hold gap columns ("-"), which are left out.
    ContigScore Score(const std::string& consensus) const {
        ContigScore out;
        std::string contig;
        for (const char c : consensus) {
            if (c != '-') {
                contig.push_back(c);
            }
        }
        out.length = static_cast<std::int64_t>(contig.size());
        const std::string reverse = ReverseComplement(contig);
        std::vector<Cluster> clusters = Clusters(contig, false);
        for (Cluster& c : Clusters(reverse, true)) {
            clusters.push_back(c);
        }
        if (clusters.empty()) {
            out.errors = out.length;
            return out;
        }
        // The pieces in the contig's order; each takes the bases up to the next piece.
        std::sort(clusters.begin(), clusters.end(),
                  [](const Cluster& a, const Cluster& b) { return a.first < b.first; });
        // A piece that goes on from the one before on the same strand, a little off its
        // diagonals (a long insertion or deletion of the consensus), is no misjoin.
        for (std::size_t k = 1; k < clusters.size(); ++k) {
            const Cluster& p = clusters[k - 1];
            const Cluster& c = clusters[k];
            if (p.reversed != c.reversed || c.lowDiagonal > p.highDiagonal + kMisjoinShift ||
                c.highDiagonal < p.lowDiagonal - kMisjoinShift) {
                ++out.misjoins;
            }
        }
        const auto n = static_cast<std::int64_t>(contig.size());
        for (std::size_t k = 0; k < clusters.size(); ++k) {
            const std::int64_t from = k == 0 ? 0 : clusters[k].first;
            const std::int64_t to = k + 1 == clusters.size() ? n : clusters[k + 1].first;
            if (to <= from) {
                continue;
            }
            const Cluster& c = clusters[k];
            // In the cluster's own sequence (the reverse complement for the other strand).
            const std::string& seq = c.reversed ? reverse : contig;
            const std::int64_t a = c.reversed ? n - to : from;
            const std::int64_t b = c.reversed ? n - from : to;
            std::int64_t gStart = 0;
            std::int64_t gEnd = 0;
            std::vector<std::int64_t> at;
            out.errors += Align(seq, a, b, c, gStart, gEnd, at);
            for (const std::int64_t p : at) {
                out.errorsAt.push_back(c.reversed ? n - 1 - p : p);
            }
            out.covered.emplace_back(gStart, gEnd);
        }
        return out;
    }

    // The genome's bases covered by the union of the intervals.
    static std::int64_t CoveredBases(std::vector<std::pair<std::int64_t, std::int64_t>> parts) {
        std::sort(parts.begin(), parts.end());
        std::int64_t total = 0;
        std::int64_t reach = 0;
        for (const auto& [a, b] : parts) {
            const std::int64_t from = std::max(a, reach);
            if (b > from) {
                total += b - from;
            }
            reach = std::max(reach, b);
        }
        return total;
    }

    std::int64_t Length() const { return static_cast<std::int64_t>(m_genome.size()); }

private:
    static constexpr std::size_t kWord = 16;
    static constexpr std::int64_t kNearDiagonals = 60;  // anchors this close belong together
    static constexpr std::size_t kMinAnchors = 20;      // fewer are chance hits
    static constexpr std::int64_t kBand = 120;          // beyond the anchors' diagonals
    static constexpr std::int64_t kMisjoinShift = 500;  // diagonals apart that make a misjoin

    struct Anchor {
        std::int64_t diagonal;  // genome position less contig position
        std::int64_t position;  // in the contig's sequence of the cluster's strand
    };
    struct Cluster {
        bool reversed = false;
        std::int64_t first = 0;  // the contig positions (forward) it spans
        std::int64_t last = 0;
        std::int64_t lowDiagonal = 0;  // in its own strand's sequence
        std::int64_t highDiagonal = 0;
    };

    static bool Encode(const std::string& s, std::size_t p, std::uint32_t& code) {
        code = 0;
        for (std::size_t k = 0; k < kWord; ++k) {
            std::uint32_t v = 0;
            switch (s[p + k]) {
                case 'A':
                    v = 0;
                    break;
                case 'C':
                    v = 1;
                    break;
                case 'G':
                    v = 2;
                    break;
                case 'T':
                    v = 3;
                    break;
                default:
                    return false;
            }
            code = (code << 2) | v;
        }
        return true;
    }

    static std::string ReverseComplement(const std::string& s) {
        std::string out(s.rbegin(), s.rend());
        for (char& c : out) {
            c = c == 'A' ? 'T' : c == 'T' ? 'A' : c == 'C' ? 'G' : c == 'G' ? 'C' : c;
        }
        return out;
    }

    // Groups of anchors on nearby diagonals, large enough not to be chance.
    std::vector<Cluster> Clusters(const std::string& seq, bool reversed) const {
        std::vector<Anchor> anchors;
        for (std::size_t p = 0; p + kWord <= seq.size(); ++p) {
            std::uint32_t code = 0;
            if (!Encode(seq, p, code)) {
                continue;
            }
            const auto it = m_words.find(code);
            if (it != m_words.end() && it->second >= 0) {
                anchors.push_back(
                    {it->second - static_cast<std::int64_t>(p), static_cast<std::int64_t>(p)});
            }
        }
        std::sort(anchors.begin(), anchors.end(),
                  [](const Anchor& a, const Anchor& b) { return a.diagonal < b.diagonal; });
        std::vector<Cluster> out;
        const auto n = static_cast<std::int64_t>(seq.size());
        std::size_t begin = 0;
        for (std::size_t k = 1; k <= anchors.size(); ++k) {
            if (k < anchors.size() &&
                anchors[k].diagonal - anchors[k - 1].diagonal <= kNearDiagonals) {
                continue;
            }
            if (k - begin >= kMinAnchors) {
                Cluster c;
                c.reversed = reversed;
                c.lowDiagonal = anchors[begin].diagonal;
                c.highDiagonal = anchors[k - 1].diagonal;
                std::int64_t lo = std::numeric_limits<std::int64_t>::max();
                std::int64_t hi = 0;
                for (std::size_t i = begin; i < k; ++i) {
                    lo = std::min(lo, anchors[i].position);
                    hi = std::max(hi, anchors[i].position + static_cast<std::int64_t>(kWord));
                }
                c.first = reversed ? n - hi : lo;
                c.last = reversed ? n - lo : hi;
                out.push_back(c);
            }
            begin = k;
        }
        return out;
    }

    // Unit-cost alignment of seq[a, b) over its whole length against the genome near the
    // cluster's diagonals, the genome's ends free; the errors, and the genome span in gStart,
    // gEnd (the genome forward: for the other strand seq is the contig's reverse complement).
    std::int64_t Align(const std::string& seq, std::int64_t a, std::int64_t b, const Cluster& c,
                       std::int64_t& gStart, std::int64_t& gEnd,
                       std::vector<std::int64_t>& errorsAt) const {
        const auto g = static_cast<std::int64_t>(m_genome.size());
        const std::int64_t lo = c.lowDiagonal - kBand;
        const std::int64_t width = c.highDiagonal - c.lowDiagonal + 2 * kBand + 1;
        const std::int64_t rows = b - a;
        constexpr std::int64_t kInf = std::numeric_limits<std::int32_t>::max() / 2;
        // Row i (bases a ... a + i - 1 aligned), column t: genome position a + i + lo + t.
        std::vector<std::int64_t> prev(static_cast<std::size_t>(width), 0);
        std::vector<std::int64_t> prevStart(static_cast<std::size_t>(width), 0);
        std::vector<std::int64_t> cur(static_cast<std::size_t>(width));
        std::vector<std::int64_t> curStart(static_cast<std::size_t>(width));
        // The move into each cell: 0 diagonal, 1 an extra contig base, 2 a missing one.
        std::vector<std::uint8_t> moves(static_cast<std::size_t>((rows + 1) * width), 0);
        for (std::int64_t t = 0; t < width; ++t) {
            const std::int64_t gp = a + lo + t;
            prev[static_cast<std::size_t>(t)] = gp < 0 || gp > g ? kInf : 0;  // free start
            prevStart[static_cast<std::size_t>(t)] = gp;
        }
        for (std::int64_t i = 1; i <= rows; ++i) {
            const char ch = seq[static_cast<std::size_t>(a + i - 1)];
            for (std::int64_t t = 0; t < width; ++t) {
                const std::int64_t gp = a + i + lo + t;  // genome bases before this cell
                const auto ut = static_cast<std::size_t>(t);
                if (gp < 0 || gp > g) {
                    cur[ut] = kInf;
                    curStart[ut] = 0;
                    continue;
                }
                // Diagonal: the cell above in the same column of the band (previous row, one
                // genome base less).
                std::int64_t best = kInf;
                std::int64_t start = 0;
                std::uint8_t move = 0;
                if (gp >= 1) {
                    const std::int64_t d =
                        prev[ut] + (m_genome[static_cast<std::size_t>(gp - 1)] == ch ? 0 : 1);
                    if (d < best) {
                        best = d;
                        start = prevStart[ut];
                    }
                }
                // A contig base against no genome base: previous row, same genome position.
                if (t + 1 < width && prev[ut + 1] + 1 < best) {
                    best = prev[ut + 1] + 1;
                    start = prevStart[ut + 1];
                    move = 1;
                }
                // A genome base against no contig base: this row, one genome base less.
                if (t > 0 && cur[ut - 1] + 1 < best) {
                    best = cur[ut - 1] + 1;
                    start = curStart[ut - 1];
                    move = 2;
                }
                moves[static_cast<std::size_t>(i * width + t)] = move;
                cur[ut] = best;
                curStart[ut] = start;
            }
            cur.swap(prev);
            curStart.swap(prevStart);
        }
        std::int64_t best = kInf;
        std::int64_t bestT = 0;
        for (std::int64_t t = 0; t < width; ++t) {
            if (prev[static_cast<std::size_t>(t)] < best) {
                best = prev[static_cast<std::size_t>(t)];
                gStart = prevStart[static_cast<std::size_t>(t)];
                gEnd = a + rows + lo + t;
                bestT = t;
            }
        }
        // Back from the best cell to row 0.
        for (std::int64_t i = rows, t = bestT; i > 0;) {
            const std::uint8_t move = moves[static_cast<std::size_t>(i * width + t)];
            const std::int64_t gp = a + i + lo + t;
            if (move == 0) {
                if (m_genome[static_cast<std::size_t>(gp - 1)] !=
                    seq[static_cast<std::size_t>(a + i - 1)]) {
                    errorsAt.push_back(a + i - 1);
                }
                --i;
            } else if (move == 1) {
                errorsAt.push_back(a + i - 1);
                --i;
                ++t;
            } else {
                errorsAt.push_back(std::min(a + i, b - 1));
                --t;
            }
        }
        return best;
    }

    std::string m_genome;
    std::unordered_map<std::uint32_t, std::int64_t> m_words;
};

}  // namespace cap_bench
