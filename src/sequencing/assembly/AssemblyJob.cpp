#include "sequencing/assembly/AssemblyJob.h"

#include <algorithm>
#include <exception>
#include <iostream>

#include "sequencing/assembly/CapEngine.h"

namespace {

// The engine's entry, with a fresh engine for each run.
bool RunCapAssemble(const std::vector<std::unique_ptr<CKySeqFrag>>& fragments,
                    const CAssemblySettings& settings,
                    std::vector<std::unique_ptr<CKyContig>>& contigs, CapProgress& progress,
                    CapCancelEvent& cancel, CapListener* listener) {
    CapEngine engine(progress, cancel, listener);
    return engine.CapAssemble(fragments, settings, contigs);
}

}  // namespace

AssemblyEngine DefaultAssemblyEngine() {
    return RunCapAssemble;
}

CAssemblyJob::CAssemblyJob() : m_base("", 0, 0, -1), m_engine(DefaultAssemblyEngine()) {}

CAssemblyJob::~CAssemblyJob() {
    if (m_worker.joinable()) {
        m_cancel.Set();
        m_worker.join();
    }
}

bool CAssemblyJob::AddFragment(const CKySeqFrag& fragment) {
    const bool held = std::any_of(m_fragments.begin(), m_fragments.end(),
                                  [&](const auto& f) { return f->m_key == fragment.m_key; });
    if (held) {
        return false;
    }
    m_fragments.push_back(std::make_unique<CKySeqFrag>(fragment));
    return true;
}

std::int32_t AssemblyThreadProc(CAssemblyJob* job) {
    if (job == nullptr) {
        return 0;
    }
    bool result = false;
    try {
        if (job->m_engine) {
            result = job->m_engine(job->m_fragments, job->m_settings, job->m_results,
                                   job->m_progress, job->m_cancel, job->m_listener);
        } else if (job->m_listener != nullptr) {
            job->m_listener->OnCapFailure();
        }
    } catch (...) {
        // The engine never got to say how it ended.
        try {
            throw;
        } catch (const std::exception& e) {
            std::cerr << "Assembly failed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "Assembly failed\n";
        }
        job->m_results.clear();
        if (job->m_listener != nullptr) {
            job->m_listener->OnCapFailure();
        }
        result = false;
    }
    job->m_exit_code = result ? 1 : 0;
    return job->m_exit_code;
}
