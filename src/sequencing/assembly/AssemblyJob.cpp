#include "sequencing/assembly/AssemblyJob.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace {

// Until the engine's contig construction is in place, a run ends as one that made no contig.
bool EngineWithoutContigConstruction(const std::vector<std::unique_ptr<CKySeqFrag>>&,
                                     const CAssemblySettings&,
                                     std::vector<std::unique_ptr<CKyContig>>&, CapProgress&,
                                     CapCancelEvent&, CapListener* listener) {
    if (listener != nullptr) {
        listener->OnCapFailure();
    }
    return false;
}

}  // namespace

AssemblyEngine DefaultAssemblyEngine() {
    return EngineWithoutContigConstruction;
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
