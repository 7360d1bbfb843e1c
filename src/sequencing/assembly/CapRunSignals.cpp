/*
 * Text and percentage change together under one lock, but separate Text and Percent calls may
 * return values from two different reports.
 */
#include "sequencing/assembly/CapRunSignals.h"

void CapProgress::Store(std::string_view text, std::int32_t percent) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_text.assign(text);
    m_percent = percent;
}

std::string CapProgress::Text() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_text;
}

std::int32_t CapProgress::Percent() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_percent;
}
