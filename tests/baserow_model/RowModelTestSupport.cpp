#include "RowModelTestSupport.h"

#include <gtest/gtest.h>

#include "tests/support/TraceRead.h"

namespace row_test {

std::unique_ptr<CKySeqFrag> LoadRead(const std::string& relativePath) {
    auto fragment = test_support::LoadTraceRead(relativePath);
    fragment->m_key = 41;
    return fragment;
}

Row::Row(const std::string& read, std::int32_t flags) : host(LoadRead(read)) {
    host.fragment->SetEditFlags(static_cast<std::uint32_t>(flags));
    if ((flags & baserow::kEditGapMode) != 0) {
        // A row in gap mode shows its trace on the contig's grid of nine samples a base.
        host.fragment->SyncChromatogramToMap(kSamplesPerBase);
    }
    editor.SetEditContext(flags, 0);
}

void Row::Type(const std::string& letters) {
    for (const char c : letters) {
        editor.HandleKey(c == '-' ? baserow::kVkSpace : c, {});
    }
}

}  // namespace row_test
