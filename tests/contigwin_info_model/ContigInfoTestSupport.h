#pragma once

// A contig Info pane's host for the tests of its model and of its window: the answers the test
// sets, what it was asked and the notices it heard; the reads named by the contig's own placed
// copies unless a project is given; two reads laid out by hand; and one shown line as a test
// compares it.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "contigwin/info/model/ContigInfoHost.h"
#include "seqdialogs/model/FragmentProperties.h"
#include "sequencing/contig/ContigSources.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/project/KySeqProject.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"
#include "tests/support/NoticeLog.h"

namespace contig_info_test {

// Names the reads by the contig's own placed copies, as a project names them by its fragments.
class PlacedCopies final : public ContigSources {
public:
    explicit PlacedCopies(const CKyContig*& contig) : contig_(contig) {}
    CKySeqFrag* FindFragmentForPlacement(const CKySeqFragPos& placement) const override {
        return contig_->FindPlacedFragment(placement);
    }
    CKySeqFrag* FindFragmentById(const std::string&, bool) const override { return nullptr; }
    CKyContig* FindContigById(const std::string&) const override { return nullptr; }
    float GetVersion() const override { return 0; }

private:
    const CKyContig*& contig_;
};

class FakeContigHost final : public contigwin::ContigInfoHost {
public:
    CKyContig* GetContig() const override { return contig; }
    const ContigSources& GetSources() const override {
        return project != nullptr ? *project : static_cast<const ContigSources&>(copies);
    }
    bool IsEditable() const override { return editable; }
    std::optional<seqdialogs::FragmentProperties> AskProperties(
        const seqdialogs::FragmentProperties& current) override {
        asked.push_back(current);
        return answer;
    }
    void PropertiesEdited() override { ++propertiesEdited; }
    platform::MessageSink* GetFrame() const override { return &frame; }

    // Shows the contig, its reads named by its placed copies.
    void Show(CKyContig& shown) {
        contig = &shown;
        named = &shown;
    }

    CKyContig* contig = nullptr;
    const CKySeqProject* project = nullptr;
    const CKyContig* named = nullptr;
    PlacedCopies copies{named};
    bool editable = true;
    std::optional<seqdialogs::FragmentProperties> answer;
    std::vector<seqdialogs::FragmentProperties> asked;
    int propertiesEdited = 0;
    mutable test_support::NoticeLog frame;
};

// One shown line: its text (a folder's caption) and item data.
struct Line {
    std::string text;
    std::intptr_t item = 0;
    bool operator==(const Line&) const = default;
};

inline void PrintTo(const Line& line, std::ostream* out) {
    *out << '"' << line.text << "\" " << line.item;
}

// Two reads over twelve columns, the first with a gap; their placements' item ids 101, 102.
inline std::unique_ptr<CKyContig> TwoReads() {
    auto contig = contig_test::HandContig({"AC-GTACGTA", "   GTACGGACG"});
    for (const auto& p : contig->m_placements)
        p->m_item_id = 100 + p->m_key;
    contig->m_placements[1]->m_reversed = 1;
    return contig;
}

}  // namespace contig_info_test
